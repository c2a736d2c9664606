// The shared loop's pacing on the fake: after a frame whose swap returned at
// once, or that swapped nothing, the loop waits out the rest of one refresh;
// a message or the program's timed event ends the wait; a minimized window
// is not swapped and waits for messages.
#include <optional>

#include "base/frame_pacing.h"
#include "base/message_loop.h"
#include "base/print_text.h"
#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;
using basetest::kTitle;

// The program under the loop: each frame shows a scene that costs drawMs of
// the fake clock, and optionally runs a timed event due at dueAtMs.
struct Program {
    bool quit = false;
    bool show = true;  // frames show their scene (else they swap nothing)
    double drawMs = 0;
    double dueAtMs = kNothingDue;
    int frames = 0;
    std::vector<double> frameClocks;  // fake clock at each frame's start
};

Program program;

bool DrawScene() {
    fake::AdvanceClockMs(program.drawMs);
    // A text new in every frame, so that every frame is drawn and swapped.
    glRasterPos2d(10, 20);
    PrintText("frame %d", program.frames);
    return true;
}

bool RunFrame() {
    ++program.frames;
    program.frameClocks.push_back(fake::ClockMs());
    // The event runs in the first frame at or after its time, once.
    if (fake::ClockMs() >= program.dueAtMs) program.dueAtMs = kNothingDue;
    if (program.show) ShowFrame(DrawScene, program.quit);
    return true;
}

double MsUntilDue() { return program.dueAtMs - fake::ClockMs(); }

class LoopTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        program = Program{};
    }

    // Opens the window and runs the loop through the script.
    void Run() {
        ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
        MSG last{};
        EXPECT_TRUE(RunMessageLoop(program.quit, RunFrame, last, MsUntilDue));
        CloseGlWindow();
    }
};

struct RefreshCase {
    const char* name;
    int refreshHz;
    double swapMs;
    double drawMs;
    bool performanceCounter;
    std::optional<DWORD> waitMs;  // after the first frame; none: no wait
};

const std::vector<RefreshCase>& RefreshCases() {
    static const std::vector<RefreshCase> cases = {
        {"SixtyHertz", 60, 0, 0, true, 17},
        {"RateUnknown", 0, 0, 0, true, 17},
        {"RateOneIsTheDefault", 1, 0, 0, true, 17},
        {"FiftyHertz", 50, 0, 0, true, 20},
        {"HundredFortyFourHertz", 144, 0, 0, true, 7},
        {"DrawingTakesPartOfTheRefresh", 60, 0, 4, true, 13},
        {"SwapReturnsSoon", 60, 5, 0, true, 12},
        {"NoPerformanceCounter", 60, 0, 0, false, 17},
        {"SwapWaitedHalfARefresh", 60, 8.5, 0, true, std::nullopt},
        {"SwapWaitedARefresh", 60, 16.7, 0, true, std::nullopt},
        {"FrameLongerThanARefresh", 60, 0, 20, true, std::nullopt},
    };
    return cases;
}

TEST_F(LoopTest, AfterASwapThatDidNotWaitTheLoopWaitsTheRestOfARefresh) {
    for (const RefreshCase& c : RefreshCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        fake::SetRefreshRate(c.refreshHz);
        fake::SetSwapLengthMs(c.swapMs);
        if (!c.performanceCounter) fake::FailNext(fake::Op::QueryPerformanceFrequency, -1);
        program.drawMs = c.drawMs;
        fake::PushFrames(2);
        Run();
        ASSERT_EQ(program.frames, 2);
        const double frameMs = c.drawMs + c.swapMs;
        if (c.waitMs) {
            ASSERT_EQ(fake::Waits().size(), 2u);
            EXPECT_EQ(fake::Waits()[0].timeoutMs, *c.waitMs);
            EXPECT_FALSE(fake::Waits()[0].byMessage);
            EXPECT_DOUBLE_EQ(program.frameClocks[1], frameMs + *c.waitMs);
        } else {
            EXPECT_TRUE(fake::Waits().empty());
            EXPECT_DOUBLE_EQ(program.frameClocks[1], frameMs);
        }
    }
}

// Once the draw path leaves an unchanged picture unswapped, its frames wait
// just the same.
TEST_F(LoopTest, AFrameThatSwapsNothingWaitsTheRestOfARefresh) {
    program.show = false;
    fake::PushFrames(3);
    Run();
    EXPECT_EQ(fake::SwapCount(), 0);
    ASSERT_EQ(program.frameClocks, (std::vector<double>{0, 17, 34}));
    EXPECT_EQ(fake::Waits()[0].timeoutMs, 17u);
}

// A key pressed during the wait is taken at once and seen by the next frame.
TEST_F(LoopTest, AMessageEndsTheWaitAtOnce) {
    fake::PushFrames(1);
    fake::PushKeyDown('A');
    fake::PushFrames(1);
    bool keySeen = false;
    fake::RunAtEveryWait([&] {
        if (program.frames == 2) keySeen = IsKeyDown('A');
    });
    Run();
    ASSERT_GE(fake::Waits().size(), 1u);
    EXPECT_TRUE(fake::Waits()[0].byMessage);
    EXPECT_EQ(fake::Waits()[0].timeoutMs, 17u) << "asked for the rest of the refresh";
    EXPECT_EQ(program.frameClocks, (std::vector<double>{0, 0})) << "no time passed";
    EXPECT_TRUE(keySeen);
}

struct DueCase {
    const char* name;
    double dueAtMs;
    bool minimized;
    std::vector<DWORD> waits;         // timeouts of the first waits
    std::vector<double> frameClocks;  // of the first three frames
};

// The wait for the timed event rounds up, so the event's frame comes at or
// after its time, never before; a frame that ran the event is followed at
// once by one that shows it.
TEST_F(LoopTest, TheTimedEventEndsTheWait) {
    const std::vector<DueCase> cases = {
        {"DueWithinTheRefresh", 5.2, false, {6, 17}, {0, 6, 6}},
        {"DueAfterTheRefresh", 30, false, {17, 13}, {0, 17, 30}},
        {"DueOnAWholeMillisecond", 16, false, {16, 17}, {0, 16, 16}},
        {"DueAtOnce", 0, false, {17, 17}, {0, 0, 17}},
        {"MinimizedWithoutEvent", kNothingDue, true, {100, 100}, {0, 100, 200}},
        {"MinimizedWithEvent", 40, true, {40, 100}, {0, 40, 40}},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.minimized) fake::PushMessage(WM_ACTIVATE, WPARAM{1} << 16);
        fake::PushFrames(3);
        program.dueAtMs = c.dueAtMs;
        Run();
        ASSERT_GE(fake::Waits().size(), c.waits.size());
        std::vector<DWORD> waits;
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            waits.push_back(fake::Waits()[i].timeoutMs);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(program.frameClocks, c.frameClocks);
        if (c.minimized) {
            EXPECT_EQ(fake::SwapCount(), 0) << "nothing is swapped while minimized";
        }
    }
}

TEST_F(LoopTest, AFrameThatEndsTheLoopDoesNotWait) {
    fake::PushFrames(2);
    fake::RunAtEveryWait([] { ADD_FAILURE() << "waited"; });
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
    MSG last{};
    EXPECT_TRUE(RunMessageLoop(
        program.quit,
        [] {
            program.quit = true;
            return true;
        },
        last,
        nullptr));
    CloseGlWindow();
}

}  // namespace
