// The window procedure: activation, system commands, close, keys and size.
#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;

// Packs low into bits 0 to 15 and high into bits 16 to 31, as a message's wParam or lParam carries
// two words. For example, Words(WA_INACTIVE, 1) gives 0x10000, which is inactive and minimized.
WPARAM Words(WORD low, WORD high) { return (static_cast<WPARAM>(high) << 16) | low; }

// One message and what the window procedure is expected to do with it: whether it hands the
// message to DefWindowProcA and whether it posts the quit message.
struct ProcCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool defaultProcessing;  // handed to DefWindowProcA
    bool quits;              // posts the quit message
};

class WindowProcRouting : public BaseTest, public ::testing::WithParamInterface<ProcCase> {};

// A return of 0 is expected in every case, including the cases handed on to DefWindowProcA. The
// call counts show whether the procedure passed the message on and whether it asked to quit.
TEST_P(WindowProcRouting, HandlesOrPassesOn) {
    const ProcCase& c = GetParam();
    EXPECT_EQ(GlWindowProc(nullptr, c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(fake::CallCount("DefWindowProcA"), c.defaultProcessing ? 1 : 0);
    EXPECT_EQ(fake::CallCount("PostQuitMessage"), c.quits ? 1 : 0);
    // None of these messages may mark the key table, not even the system key messages for F10 and
    // Alt.
    for (unsigned char k : KeyState) ASSERT_EQ(k, 0) << "no key state from " << c.name;
}

// Each case's test takes its name from the case. NearScreenSaverDefault differs from SC_SCREENSAVE
// in one bit and must still be handed on, so the procedure has to compare the whole wParam.
INSTANTIATE_TEST_SUITE_P(
    Messages,
    WindowProcRouting,
    ::testing::Values(
        ProcCase{"ScreenSaverSwallowed", WM_SYSCOMMAND, SC_SCREENSAVE, 0, false, false},
        ProcCase{"MonitorPowerSwallowed", WM_SYSCOMMAND, SC_MONITORPOWER, 2, false, false},
        ProcCase{"OtherSysCommandDefault", WM_SYSCOMMAND, SC_CLOSE, 0, true, false},
        ProcCase{"NearScreenSaverDefault", WM_SYSCOMMAND, SC_SCREENSAVE | 1, 0, true, false},
        ProcCase{"CloseQuits", WM_CLOSE, 0, 0, false, true},
        ProcCase{"SysKeyDownDefault", WM_SYSKEYDOWN, VK_F10, 0, true, false},
        ProcCase{"AltKeyDefault", WM_SYSKEYDOWN, VK_MENU, 0, true, false},
        ProcCase{"SysKeyUpDefault", WM_SYSKEYUP, VK_MENU, 0, true, false},
        ProcCase{"PaintDefault", WM_PAINT, 0, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The quit message is read back from the queue, and its wParam is the exit code that GlWindowProc
// passed to PostQuitMessage.
TEST_F(BaseTest, CloseRequestPostsQuitWithCodeZero) {
    GlWindowProc(nullptr, WM_CLOSE, 0, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

// windowActive must depend only on the high word of wParam (minimized), whatever the low-word
// state is. Each row runs from both earlier values, so a value that was merely left unchanged
// cannot pass. For example, Words(WA_ACTIVE, 1) gives 0x10001 and must make the window inactive.
TEST_F(BaseTest, ActivationFollowsOnlyTheMinimizedFlag) {
    struct Row {
        WORD state;
        WORD minimized;
        bool active;
    };
    const Row rows[] = {
        {WA_ACTIVE, 0, true},
        {WA_INACTIVE, 0, true},  // losing the focus is not minimizing
        {WA_ACTIVE, 1, false},
        {WA_INACTIVE, 1, false},
        {2, 0, true},  // click activation
    };
    for (const Row& r : rows) {
        for (bool before : {false, true}) {
            windowActive = before;
            EXPECT_EQ(GlWindowProc(nullptr, WM_ACTIVATE, Words(r.state, r.minimized), 0), 0);
            EXPECT_EQ(windowActive, r.active)
                << "state " << r.state << " minimized " << r.minimized << " before " << before;
        }
    }
    // WM_ACTIVATE is never passed on to DefWindowProcA.
    EXPECT_EQ(fake::CallCount("DefWindowProcA"), 0);
}

// An auto-repeat key-down (bit 30 of lParam) still leaves its entry at 1. A key-up clears only its
// own key. A sum of 1 over the whole table proves that no other entry was touched.
TEST_F(BaseTest, KeysSetAndClearTheirEntriesOnly) {
    EXPECT_EQ(GlWindowProc(nullptr, WM_KEYDOWN, VK_LEFT, 1), 0);
    EXPECT_EQ(GlWindowProc(nullptr, WM_KEYDOWN, 'W', 1), 0);
    EXPECT_EQ(GlWindowProc(nullptr, WM_KEYDOWN, VK_LEFT, 0x40000001), 0);  // auto-repeat
    EXPECT_EQ(KeyState[VK_LEFT], 1);
    EXPECT_EQ(KeyState['W'], 1);
    EXPECT_EQ(GlWindowProc(nullptr, WM_KEYUP, VK_LEFT, static_cast<LPARAM>(0xC0000001u)), 0);
    EXPECT_EQ(KeyState[VK_LEFT], 0);
    EXPECT_EQ(KeyState['W'], 1);
    int down = 0;
    for (unsigned char k : KeyState) down += k;
    EXPECT_EQ(down, 1);
    EXPECT_EQ(fake::CallCount("DefWindowProcA"), 0);
}

// Codes of 256 and above must leave the table alone. 0x10000 + VK_LEFT shows that the code is not
// cut down to its low byte or word, which would set the VK_LEFT entry. The value -1 becomes the
// largest WPARAM.
TEST_F(BaseTest, KeyCodesBeyondTheTableAreIgnored) {
    GlWindowProc(nullptr, WM_KEYDOWN, 256, 0);
    GlWindowProc(nullptr, WM_KEYDOWN, 0x10000 + VK_LEFT, 0);
    GlWindowProc(nullptr, WM_KEYUP, static_cast<WPARAM>(-1), 0);
    for (unsigned char k : KeyState) EXPECT_EQ(k, 0);
}

// The viewport follows the client size, and a height of 0 becomes 1. The projection is always the
// same 640 by 480 view with y running downward, so drawing keeps its coordinates and is stretched
// to the window.
TEST_F(BaseTest, SizeEventSetsTheStretchedViewWithHeightZeroAsOne) {
    struct Row {
        WORD width, height;
        std::array<int, 4> viewport;
    };
    const Row rows[] = {
        {800, 600, {0, 0, 800, 600}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {640, 0, {0, 0, 640, 1}},
    };
    for (const Row& r : rows) {
        // Resets the fake so that the viewport and the GL log hold only this row's size event.
        fake::Reset();
        EXPECT_EQ(
            GlWindowProc(
                nullptr, WM_SIZE, SIZE_RESTORED, static_cast<LPARAM>(Words(r.width, r.height))),
            0);
        EXPECT_EQ(fake::Viewport(), r.viewport);
        EXPECT_EQ(fake::GlLog(),
                  (std::vector<std::string>{
                      "glViewport(0,0," + std::to_string(r.viewport[2]) + "," +
                          std::to_string(r.viewport[3]) + ")",
                      "glMatrixMode(GL_PROJECTION)",
                      "glLoadIdentity()",
                      "glOrtho(0,640,480,0,-1,1)",
                      "glMatrixMode(GL_MODELVIEW)",
                      "glLoadIdentity()",
                  }));
    }
}

// Opening the window must leave it active with a 640 by 480 viewport. The pushed message is
// minimized and inactive, and it reaches GlWindowProc through the pump's DispatchMessageA.
TEST_F(BaseTest, ShownWindowReportsActiveAndItsClientSize) {
    windowActive = false;
    ASSERT_TRUE(OpenGlWindow("Trevla_edit - SnAkE", 640, 480, 16, false));
    EXPECT_TRUE(windowActive);
    EXPECT_EQ(fake::Viewport(), (std::array<int, 4>{0, 0, 640, 480}));

    // Minimized, then restored through the message pump.
    fake::PushMessage(WM_ACTIVATE, Words(WA_INACTIVE, 1));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_FALSE(windowActive);
}

}  // namespace
