// The performance counter and the millisecond timer.

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Takes 200000 back-to-back readings of both clocks. The counter may only stay level or rise. Each
// millisecond step, taken as an unsigned difference, must stay under one second.
TEST(Clocks, ReadingsNeverDecrease) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_GT(frequency.QuadPart, 0);
    LARGE_INTEGER previous{};
    ASSERT_TRUE(QueryPerformanceCounter(&previous));
    DWORD previousMs = timeGetTime();
    for (int i = 0; i < 200000; ++i) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        ASSERT_GE(now.QuadPart, previous.QuadPart);
        previous = now;
        // Differences, as callers take them, so a wrap of the count is fine.
        const DWORD nowMs = timeGetTime();
        ASSERT_LT(static_cast<DWORD>(nowMs - previousMs), 1000u);
        previousMs = nowMs;
    }
}

// Sleeps 120 ms between two readings of each clock. Counter ticks become milliseconds as ticks *
// 1000 / frequency: for example, 1200000 ticks at 10000000 per second is 120 ms. Each clock must
// show at least 119 ms, the counter under a second, and the two must agree within 2 ms.
TEST(Clocks, BothClocksMeasureTheSameTime) {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const DWORD startMs = timeGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    QueryPerformanceCounter(&end);
    const DWORD elapsedMs = timeGetTime() - startMs;
    const double counterMs =
        double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
    EXPECT_GE(counterMs, 119.0);
    EXPECT_LT(counterMs, 1000.0);
    EXPECT_GE(elapsedMs, 119u);
    EXPECT_NEAR(double(elapsedMs), counterMs, 2.0);
}

}  // namespace
