// The game on the paced loop: the waits between frames move the fake clock
// on as time passes, and the ticks and the end of the loading picture still
// come in the first frame at or after their time, whether the window is shown
// or minimised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/game_session.h"

namespace {

using namespace session;

// Player 1 starts at the bottom of column 30, heading up with 57 free cells.
MapGrid OpenColumnMap() {
    MapGrid grid = WalledMap();
    grid.at(30, 58) = Snake1;
    return grid;
}

void Minimise() { fake::PushMessage(WM_ACTIVATE, WPARAM{1} << 16); }

// Whether the picture on screen shows player 1's head.
bool ShowsPlayer1Head() {
    const float left = 8.0f * static_cast<float>(player1.x);
    const float top = 8.0f * static_cast<float>(player1.y);
    const std::vector<std::string> quads = Describe(fake::LastFrame().quads);
    return std::find(quads.begin(),
                     quads.end(),
                     Picture(Snake1Texture, left, top, left + 8.0f, top + 8.0f)) != quads.end();
}

struct TickCase {
    int speed;
    bool minimised;
    int refreshHz;
};

// Two seconds of play: each tick comes within the millisecond after its due
// time (the waits are whole milliseconds), so the snakes keep the speed the
// clock gives them, not one rounded to whole refreshes (66.7 ms at speed 3).
// While shown, the picture on screen never lags a tick behind during a wait.
TEST(PacedGame, TicksComeAtTheirClockTimesAtEverySpeed) {
    // At 45 Hz no tick interval is a whole number of the 22 ms refresh waits.
    for (const TickCase c : {TickCase{1, false, 60},
                             TickCase{2, false, 60},
                             TickCase{3, false, 60},
                             TickCase{3, false, 45},
                             TickCase{1, true, 60},
                             TickCase{3, true, 60}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.minimised ? ", minimised" : "") +
                     ", " + std::to_string(c.refreshHz) + " Hz");
        Fresh();
        fake::SetRefreshRate(c.refreshHz);
        WriteMap(1, OpenColumnMap());
        Do([&] { speedLevel = c.speed; });
        StartGame();
        if (c.minimised) Minimise();
        int swapsBefore = 0;
        std::vector<float> ticks;
        int staleWaits = 0;
        Do([&] {
            swapsBefore = fake::SwapCount();
            ticks = {lastTickTime};
            const double start = fake::ClockMs();
            fake::RunAtEveryWait([&, start] {
                if (lastTickTime != ticks.back()) ticks.push_back(lastTickTime);
                if (!c.minimised && !ShowsPlayer1Head()) ++staleWaits;
                if (fake::ClockMs() >= start + 2000) PostQuitMessage(0);
            });
        });
        Frames(100000);
        EXPECT_EQ(RunGame(), 0);

        const float interval = TickInterval(c.speed);
        const auto count = static_cast<float>(ticks.size() - 1);
        EXPECT_GE(count, std::floor(2000 / (interval + 1)));
        EXPECT_LE(count, 2000 / interval);
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i));
            EXPECT_GE(ticks[i] - ticks[i - 1], interval);
            EXPECT_LE(ticks[i] - ticks[i - 1], interval + 1);
        }
        EXPECT_FALSE(roundOver);
        EXPECT_EQ(staleWaits, 0);
        if (c.minimised) {
            EXPECT_EQ(fake::SwapCount(), swapsBefore) << "nothing is swapped while minimised";
            for (const fake::Wait& wait : fake::Waits()) EXPECT_LE(wait.timeoutMs, 100u);
        }
    }
}

// Enter at 1000 ms: the new game starts in the first frame at or after
// 3000 ms, shown or minimised, and not a frame before.
TEST(PacedGame, TheLoadingPictureEndsAtTwoSeconds) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        Fresh();
        WriteMap(1, OpenColumnMap());
        fake::PushClockMs(1000);
        Tap(VK_RETURN);
        if (minimised) Minimise();
        double endedAt = 0;
        Do([&] {
            fake::RunAtEveryWait([&] {
                if (!isLoading && endedAt == 0) endedAt = lastTickTime;
                if (fake::ClockMs() >= 3100) PostQuitMessage(0);
            });
        });
        Frames(100000);
        EXPECT_EQ(RunGame(), 0);
        EXPECT_NEAR(loadingStartTime, 1000, 0.01);
        EXPECT_GE(endedAt, 3000);
        EXPECT_LE(endedAt, 3001);
        EXPECT_EQ(player1.lives, 3);
    }
}

}  // namespace
