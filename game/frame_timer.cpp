/*
 * Keeps one global clock. StartFrameTimer uses the performance counter when it reports a positive
 * frequency and the millisecond timer otherwise, storing the start reading and the seconds per
 * count. ReadFrameTimer subtracts that start reading and turns the counts into milliseconds.
 */
#include "game/frame_timer.h"

#include "platform/platform.h"

namespace game {

FrameTimer frameTimer;

void StartFrameTimer() {
    // Reset first, so nothing from an earlier start remains in the other source's fields.
    frameTimer = FrameTimer{};
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        frameTimer.frequency = frequency.QuadPart;
        LARGE_INTEGER start{};
        QueryPerformanceCounter(&start);
        frameTimer.performanceStart = start.QuadPart;
        frameTimer.performanceCounterInUse = true;
        frameTimer.resolution = static_cast<float>(1.0 / static_cast<double>(frequency.QuadPart));
    } else {
        frameTimer.performanceCounterInUse = false;
        frameTimer.multimediaStart = timeGetTime();
        frameTimer.resolution = 0.001f;
    }
}

double ReadFrameTimer() {
    double elapsed = 0.0;
    if (frameTimer.performanceCounterInUse) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        elapsed = static_cast<double>(now.QuadPart - frameTimer.performanceStart);
    } else {
        // Unsigned subtraction keeps the count right across one wrap of the
        // 32-bit millisecond timer.
        const std::uint32_t ms = timeGetTime() - frameTimer.multimediaStart;
        elapsed = static_cast<double>(ms);
    }
    // At 10,000,000 counts per second, 25,000 counts give about 25,000 × 1e-7 × 1000 = 2.5 ms; on
    // the fallback, 0.001 × 1000 leaves milliseconds unchanged.
    return elapsed * static_cast<double>(frameTimer.resolution) * 1000.0;
}

}  // namespace game
