// Opening, closing and switching the window, with every failure report.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;
using basetest::kTitle;
using basetest::ReleasesAndBoxes;
using fake::Op;

// The box type that every open-failure row expects, for each of its boxes.
constexpr UINT kWarning = MB_OK | MB_ICONWARNING;

// One message box as the fake records it; rows compare text, caption and type field by field.
struct BoxExpectation {
    const char* text;
    const char* caption;
    UINT type;
};

// One way OpenGlWindow can fail. Each row either sets `failing` or names a `missingPicture`, never
// both. The nine platform rows use the first; the MissingPicture row uses the second.
struct OpenFailureCase {
    const char* name;
    bool fullscreen;
    // Armed with fake::FailNext, so only the next call of this operation fails.
    std::optional<Op> failing;   // the platform operation that fails
    const char* missingPicture;  // or a picture that is missing
    // The boxes in the order they must appear; the count must match exactly.
    std::vector<BoxExpectation> boxes;
    // Release operations and boxes, in order, from the start of OpenGlWindow.
    std::vector<std::string> releasesAndBoxes;
};

// Each later failure point adds the release of what was acquired before it. A CreateWindowExA
// failure only unregisters the class, GetDC adds DestroyWindow, and the pixel format and context
// steps add ReleaseDC. A wglMakeCurrent failure adds the context release. Fullscreen rows restore
// the display mode and cursor before all of these. In the MissingPicture row, the texture box
// comes first, before any release, and the second box comes after the full teardown.
const std::vector<OpenFailureCase>& OpenFailureCases() {
    static const std::vector<OpenFailureCase> cases = {
        {"RegisterClass",
         false,
         Op::RegisterClassA,
         nullptr,
         {{"Failed To Register The Window Class.", "ERROR", kWarning}},
         {"MessageBoxA"}},
        {"CreateWindow",
         false,
         Op::CreateWindowExA,
         nullptr,
         {{"Window Creation Error.", "ERROR", kWarning}},
         {"UnregisterClassA", "MessageBoxA"}},
        {"CreateWindowFullscreen",
         true,
         Op::CreateWindowExA,
         nullptr,
         {{"Window Creation Error.", "ERROR", kWarning}},
         {"ChangeDisplaySettingsA(null)", "ShowCursor(1)", "UnregisterClassA", "MessageBoxA"}},
        {"GetDC",
         false,
         Op::GetDC,
         nullptr,
         {{"Can't Create A GL Device Context.", "ERROR", kWarning}},
         {"DestroyWindow", "UnregisterClassA", "MessageBoxA"}},
        {"ChoosePixelFormat",
         false,
         Op::ChoosePixelFormat,
         nullptr,
         {{"Can't Find A Suitable PixelFormat.", "ERROR", kWarning}},
         {"ReleaseDC", "DestroyWindow", "UnregisterClassA", "MessageBoxA"}},
        {"SetPixelFormat",
         false,
         Op::SetPixelFormat,
         nullptr,
         {{"Can't Set The PixelFormat.", "ERROR", kWarning}},
         {"ReleaseDC", "DestroyWindow", "UnregisterClassA", "MessageBoxA"}},
        {"CreateContext",
         false,
         Op::wglCreateContext,
         nullptr,
         {{"Can't Create A GL Rendering Context.", "ERROR", kWarning}},
         {"ReleaseDC", "DestroyWindow", "UnregisterClassA", "MessageBoxA"}},
        {"MakeCurrent",
         false,
         Op::wglMakeCurrent,
         nullptr,
         {{"Can't Activate The GL Rendering Context.", "ERROR", kWarning}},
         {"wglMakeCurrent(null)",
          "wglDeleteContext",
          "ReleaseDC",
          "DestroyWindow",
          "UnregisterClassA",
          "MessageBoxA"}},
        {"MakeCurrentFullscreen",
         true,
         Op::wglMakeCurrent,
         nullptr,
         {{"Can't Activate The GL Rendering Context.", "ERROR", kWarning}},
         {"ChangeDisplaySettingsA(null)",
          "ShowCursor(1)",
          "wglMakeCurrent(null)",
          "wglDeleteContext",
          "ReleaseDC",
          "DestroyWindow",
          "UnregisterClassA",
          "MessageBoxA"}},
        {"MissingPicture",
         false,
         std::nullopt,
         basetest::kPictures[1],
         {{"Loading Textures failed.", "ERROR", kWarning},
          {"Initialization Failed.", "ERROR", kWarning}},
         {"MessageBoxA",
          "wglMakeCurrent(null)",
          "wglDeleteContext",
          "ReleaseDC",
          "DestroyWindow",
          "UnregisterClassA",
          "MessageBoxA"}},
    };
    return cases;
}

// BaseTest supplies the fresh fake, window state and staged pictures; the parameter supplies the
// row.
class OpenFailureTest : public BaseTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, ReportsReleasesAndFails) {
    const OpenFailureCase& c = GetParam();
    if (c.failing) fake::FailNext(*c.failing);
    // Deletes one of the pictures BaseTest staged in the temporary working directory, so loading
    // textures fails after the context is already current.
    if (c.missingPicture != nullptr) std::remove(c.missingPicture);

    EXPECT_FALSE(OpenGlWindow(kTitle, 640, 480, 16, c.fullscreen));

    const auto& boxes = fake::Boxes();
    // ASSERT rather than EXPECT, so the loop below never indexes past either list.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, c.boxes[i].text);
        EXPECT_EQ(boxes[i].caption, c.boxes[i].caption);
        EXPECT_EQ(boxes[i].type, c.boxes[i].type);
        // The fake records whether a box had an owner window; every failure box here must have
        // none.
        EXPECT_FALSE(boxes[i].owned);
    }
    // No mark is given, so the whole log since fake::Reset is checked, including any releases done
    // before the failure.
    EXPECT_EQ(ReleasesAndBoxes(), c.releasesAndBoxes);

    // Nothing is left held: no window, no context, no changed mode, no hidden cursor.
    EXPECT_EQ(glWindow.window, nullptr);
    EXPECT_EQ(glWindow.deviceContext, nullptr);
    EXPECT_EQ(glWindow.glContext, nullptr);
    EXPECT_FALSE(fake::WindowExists());
    EXPECT_FALSE(fake::ClassRegistered());
    EXPECT_FALSE(fake::DisplayModeChanged());
    // Zero means every hide of the cursor was matched by a show.
    EXPECT_EQ(fake::CursorCounter(), 0);
    // The flag keeps the requested mode even though no window exists.
    EXPECT_EQ(glWindow.fullscreen, c.fullscreen) << "a failure leaves the flag as requested";
}

INSTANTIATE_TEST_SUITE_P(Rows,
                         OpenFailureTest,
                         ::testing::ValuesIn(OpenFailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// `failingCall` is the logged name after which the shutdown box must appear; `text` is that box's
// message.
struct ShutdownCase {
    const char* name;
    Op failing;
    const char* failingCall;
    const char* text;
};

class ShutdownFailureTest : public BaseTest, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownFailureTest, ReportsAndGoesOn) {
    const ShutdownCase& c = GetParam();
    // Fullscreen, so the close also has a display mode and a cursor to restore, and all seven
    // release steps appear in the log.
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, true));
    // Log entries before this index belong to the open and are left out of the comparison.
    const size_t mark = fake::CallLog().size();
    fake::FailNext(c.failing);

    CloseGlWindow();

    ASSERT_EQ(fake::Boxes().size(), 1u);
    EXPECT_EQ(fake::Boxes()[0].text, c.text);
    EXPECT_EQ(fake::Boxes()[0].caption, "SHUTDOWN ERROR");
    EXPECT_EQ(fake::Boxes()[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(fake::Boxes()[0].owned);

    // The full release sequence for a fullscreen close. The loop below inserts the box right after
    // the failing step. For the ReleaseDC row, for example, this gives ReleaseDC, MessageBoxA,
    // DestroyWindow, UnregisterClassA. Closing thus goes on after a failure instead of stopping.
    std::vector<std::string> expected = {"ChangeDisplaySettingsA(null)",
                                         "ShowCursor(1)",
                                         "wglMakeCurrent(null)",
                                         "wglDeleteContext",
                                         "ReleaseDC",
                                         "DestroyWindow",
                                         "UnregisterClassA"};
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (*it == c.failingCall) {
            // The break is needed because insert invalidates `it`.
            expected.insert(it + 1, "MessageBoxA");
            break;
        }
    }
    EXPECT_EQ(ReleasesAndBoxes(mark), expected);
    // The handles are cleared even when releasing them reported a failure.
    EXPECT_EQ(glWindow.window, nullptr);
    EXPECT_EQ(glWindow.deviceContext, nullptr);
    EXPECT_EQ(glWindow.glContext, nullptr);
    EXPECT_TRUE(glWindow.fullscreen) << "closing does not change the flag";
}

// Each row's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    ShutdownFailureTest,
    ::testing::Values(
        ShutdownCase{
            "MakeCurrentNone",
            Op::wglMakeCurrentNone,
            "wglMakeCurrent(null)",
            "Release Of DC And RC Failed.",
        },
        ShutdownCase{
            "DeleteContext",
            Op::wglDeleteContext,
            "wglDeleteContext",
            "Release Rendering Context Failed.",
        },
        ShutdownCase{"ReleaseDC", Op::ReleaseDC, "ReleaseDC", "Release Device Context Failed."},
        ShutdownCase{
            "DestroyWindow",
            Op::DestroyWindow,
            "DestroyWindow",
            "Could Not Release hWnd.",
        },
        ShutdownCase{
            "UnregisterClass",
            Op::UnregisterClassA,
            "UnregisterClassA",
            "Could Not Unregister Class.",
        }),
    [](const auto& info) { return std::string(info.param.name); });

using GlWindowTest = BaseTest;

// A windowed open must produce a window sized for a 640 by 480 client area, placed at 0,0, with no
// display change and no hidden cursor.
TEST_F(GlWindowTest, WindowedOpensA640By480ClientAtTheOrigin) {
    ASSERT_TRUE(OpenGlWindow("Trevla_edit - SnAkE", 640, 480, 16, false));

    // The outer size is derived from the same styles the window is expected to have, so borders
    // and title bar are counted.
    RECT outer{0, 0, 640, 480};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    EXPECT_EQ(fake::WindowX(), 0);
    EXPECT_EQ(fake::WindowY(), 0);
    EXPECT_EQ(fake::WindowWidth(), outer.right - outer.left);
    EXPECT_EQ(fake::WindowHeight(), outer.bottom - outer.top);
    EXPECT_EQ(fake::WindowStyle(), WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(fake::WindowExStyle(), WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    EXPECT_EQ(fake::WindowTitle(), "Trevla_edit - SnAkE");
    EXPECT_TRUE(fake::WindowVisible());
    EXPECT_TRUE(fake::WindowFocused());
    EXPECT_TRUE(fake::ContextCurrent());
    EXPECT_EQ(fake::CallCount("ChangeDisplaySettingsA"), 0);
    EXPECT_EQ(fake::CursorCounter(), 0);
    EXPECT_TRUE(fake::Boxes().empty());

    // The fixed view, set last by OpenGlWindow itself.
    EXPECT_EQ(fake::Viewport(), (std::array<int, 4>{0, 0, 640, 480}));
    // The left edge is 0, right 640, bottom 480 and top 0. Y therefore grows downward from the
    // top-left corner, with depth from -1 to 1.
    EXPECT_EQ(fake::Ortho(), (std::array<double, 6>{0, 640, 480, 0, -1, 1}));
    EXPECT_EQ(fake::MatrixMode(), static_cast<GLenum>(GL_MODELVIEW));
}

TEST_F(GlWindowTest, PixelFormatRequestIsFilledAtTheFirstCallOnly) {
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
    // Zero-initialised so the byte comparison also requires every field not set here, and any
    // padding, to be zero.
    PIXELFORMATDESCRIPTOR expected{};
    expected.nSize = 40;
    expected.nVersion = 1;
    expected.dwFlags = 0x25;
    expected.iPixelType = PFD_TYPE_RGBA;
    expected.cColorBits = 16;
    expected.cDepthBits = 16;
    expected.iLayerType = PFD_MAIN_PLANE;
    PIXELFORMATDESCRIPTOR seen = fake::LastPixelFormatRequest();
    EXPECT_EQ(std::memcmp(&seen, &expected, sizeof expected), 0);

    CloseGlWindow();
    // The second open asks for 32 bits, yet the expected request still holds 16 colour bits. The
    // descriptor is filled only at the first call.
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 32, false));
    seen = fake::LastPixelFormatRequest();
    EXPECT_EQ(std::memcmp(&seen, &expected, sizeof expected), 0);
}

TEST_F(GlWindowTest, FullscreenHidesTheCursorAndCloseRestoresModeAndCursor) {
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, true));

    // The mode asked for matches the window: 640 by 480 at 16 bits, with exactly these three
    // fields marked as set.
    const DEVMODEA mode = fake::LastDisplayMode();
    EXPECT_EQ(mode.dmPelsWidth, 640u);
    EXPECT_EQ(mode.dmPelsHeight, 480u);
    EXPECT_EQ(mode.dmBitsPerPel, 16u);
    EXPECT_EQ(mode.dmFields, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT);
    EXPECT_EQ(mode.dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(fake::LastDisplayModeFlags(), CDS_FULLSCREEN);
    EXPECT_TRUE(fake::WindowFullscreen());
    EXPECT_EQ(fake::WindowStyle(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(fake::WindowExStyle(), WS_EX_APPWINDOW);
    EXPECT_EQ(fake::WindowWidth(), 640);
    EXPECT_EQ(fake::WindowHeight(), 480);
    // Minus one is a single hide of the cursor.
    EXPECT_EQ(fake::CursorCounter(), -1);

    const size_t mark = fake::CallLog().size();
    // Font lists are deleted first; the texture count is checked after the close below.
    DeleteFontLists();
    CloseGlWindow();
    EXPECT_EQ(ReleasesAndBoxes(mark),
              (std::vector<std::string>{"ChangeDisplaySettingsA(null)",
                                        "ShowCursor(1)",
                                        "wglMakeCurrent(null)",
                                        "wglDeleteContext",
                                        "ReleaseDC",
                                        "DestroyWindow",
                                        "UnregisterClassA"}));
    EXPECT_FALSE(fake::DisplayModeChanged());
    EXPECT_EQ(fake::CursorCounter(), 0);
    // The close frees every texture the open created.
    EXPECT_EQ(fake::TexturesAlive(), 0);
    EXPECT_TRUE(fake::Boxes().empty());
}

// The loop resets the fake and the window state itself, because the fixture's SetUp runs only once
// per test.
TEST_F(GlWindowTest, ClosingTwiceReleasesNothingTwice) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "fullscreen" : "windowed");
        fake::Reset();
        ResetGlWindowState();
        ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, fullscreen));
        CloseGlWindow();
        const size_t mark = fake::CallLog().size();

        CloseGlWindow();

        EXPECT_TRUE(ReleasesAndBoxes(mark).empty());
        // Counted over the whole log since the reset: the cursor is shown once by the first close
        // and never by the second.
        EXPECT_EQ(fake::CallCount("ShowCursor(1)"), fullscreen ? 1 : 0);
        EXPECT_EQ(fake::CursorCounter(), 0);
        EXPECT_TRUE(fake::Boxes().empty());
        EXPECT_EQ(glWindow.fullscreen, fullscreen);
    }
}

// The refused mode change brings up a yes/no box. The fake's default answer lets the open go on
// windowed, with the flag cleared.
TEST_F(GlWindowTest, RefusedFullscreenAnsweredYesOpensWindowedAndTheNextToggleTriesAgain) {
    fake::FailNext(Op::ChangeDisplaySettingsA);
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, true));

    ASSERT_EQ(fake::Boxes().size(), 1u);
    EXPECT_EQ(fake::Boxes()[0].text,
              "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
              "Mode Instead?");
    EXPECT_EQ(fake::Boxes()[0].caption, "Vemo GL");
    EXPECT_EQ(fake::Boxes()[0].type, MB_YESNO | MB_ICONWARNING);
    EXPECT_FALSE(glWindow.fullscreen);
    EXPECT_EQ(fake::CursorCounter(), 0);
    EXPECT_FALSE(fake::WindowFullscreen());
    EXPECT_EQ(fake::WindowStyle() & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    ASSERT_TRUE(ToggleFullscreen());
    // Two calls: the refused one during the open, and the successful one during this toggle.
    EXPECT_EQ(fake::CallCount("ChangeDisplaySettingsA"), 2);
    EXPECT_TRUE(glWindow.fullscreen);
    EXPECT_TRUE(fake::WindowFullscreen());
    EXPECT_EQ(fake::CursorCounter(), -1);
}

// With the answer No, a second error box follows, and no window is ever created.
TEST_F(GlWindowTest, RefusedFullscreenAnsweredNoClosesTheProgramWithTheClassRegistered) {
    fake::FailNext(Op::ChangeDisplaySettingsA);
    fake::AnswerNextBox(IDNO);

    EXPECT_FALSE(OpenGlWindow(kTitle, 640, 480, 16, true));

    ASSERT_EQ(fake::Boxes().size(), 2u);
    EXPECT_EQ(fake::Boxes()[0].caption, "Vemo GL");
    EXPECT_EQ(fake::Boxes()[1].text, "Program Will Now Close.");
    EXPECT_EQ(fake::Boxes()[1].caption, "ERROR");
    EXPECT_EQ(fake::Boxes()[1].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(fake::CallCount("CreateWindowExA"), 0);
    // Only the two boxes are logged; nothing is released, so the class registered before the mode
    // change stays registered.
    EXPECT_EQ(ReleasesAndBoxes(), (std::vector<std::string>{"MessageBoxA", "MessageBoxA"}));
    EXPECT_TRUE(fake::ClassRegistered());
    EXPECT_EQ(fake::CursorCounter(), 0);
}

// A toggle closes the window and reopens it in the other mode, reloading everything that lived in
// the old context.
TEST_F(GlWindowTest, ToggleRebuildsTexturesAndFontListsInTheOtherMode) {
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
    // Both keys are set so the test can check that only F1 is cleared.
    KeyState[VK_F1] = 1;
    KeyState[VK_LEFT] = 1;

    ASSERT_TRUE(ToggleFullscreen());

    EXPECT_EQ(KeyState[VK_F1], 0);
    EXPECT_EQ(KeyState[VK_LEFT], 1) << "only F1 is consumed";
    EXPECT_TRUE(glWindow.fullscreen);
    EXPECT_TRUE(fake::WindowFullscreen());
    EXPECT_EQ(fake::WindowTitle(), kTitle);
    // Counts the recorded texture uploads in one pixel format. The pictures are RGB and the font
    // is alpha.
    const auto uploadsOf = [](GLenum format) {
        return std::count_if(fake::Uploads().begin(),
                             fake::Uploads().end(),
                             [format](const fake::Upload& u) { return u.format == format; });
    };
    // The pictures and the font, once per window.
    EXPECT_EQ(uploadsOf(GL_RGB), static_cast<long>(2 * basetest::kPictures.size()));
    // Three pictures and one font texture per window. Over two windows this gives 6 RGB uploads, 2
    // alpha uploads and 8 textures generated. Only 4 are still alive, so the first window's
    // textures were freed.
    EXPECT_EQ(uploadsOf(GL_ALPHA), 2);
    EXPECT_EQ(fake::TexturesGenerated(), 2 * (3 + 1));
    EXPECT_EQ(fake::TexturesAlive(), 3 + 1);
    EXPECT_EQ(fake::CallCount("CreateFontA"), 2);
    EXPECT_TRUE(fake::GlEnabled(GL_TEXTURE_2D));

    ASSERT_TRUE(ToggleFullscreen());
    EXPECT_FALSE(glWindow.fullscreen);
    // Toggling back to windowed restores the display mode and shows the cursor again.
    EXPECT_FALSE(fake::DisplayModeChanged());
    EXPECT_EQ(fake::CursorCounter(), 0);
    EXPECT_TRUE(fake::Boxes().empty());
}

// The creation failure is tried in both directions; each pass resets the fake and the window state
// itself.
TEST_F(GlWindowTest, WindowCreationFailureDuringAToggleShowsOneBoxAfterTheDesktopIsBack) {
    for (bool fromFullscreen : {false, true}) {
        SCOPED_TRACE(fromFullscreen ? "from fullscreen" : "from windowed");
        fake::Reset();
        ResetGlWindowState();
        ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, fromFullscreen));
        fake::FailNext(Op::CreateWindowExA);

        EXPECT_FALSE(ToggleFullscreen());

        ASSERT_EQ(fake::Boxes().size(), 1u);
        EXPECT_EQ(fake::Boxes()[0].text, "Window Creation Error.");
        const auto seq = ReleasesAndBoxes();
        ASSERT_FALSE(seq.empty());
        // The box is the last logged entry, shown only after every release.
        EXPECT_EQ(seq.back(), "MessageBoxA");
        // A single restore: from fullscreen it comes from closing the old window, and from
        // windowed it undoes the mode just set for the new one.
        EXPECT_EQ(fake::CallCount("ChangeDisplaySettingsA(null)"), 1);
        EXPECT_FALSE(fake::DisplayModeChanged());
        EXPECT_EQ(fake::CursorCounter(), 0);
        EXPECT_FALSE(fake::ClassRegistered());
    }
}

}  // namespace
