// Both Windows programs under Wine with the shipped data tree, against their
// Linux builds: the first screens show the same pictures, a missing or broken
// picture shows the same boxes in the same order with the same exit code, F1
// switches both ways, a screen without a 640 by 480 mode asks the same
// question, and a close request ends with exit code 0.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "box_pictures.h"
#include "manifest/pictures.h"
#include "wine_kit.h"

namespace {

namespace fs = std::filesystem;
using boxes::Box;
using wine::Programs;
using wine::System;
using wine::WineTest;
using xkit::Millis;
using xkit::Program;
using xkit::Rgb;
using xkit::Screenshot;
using xkit::XServer;

constexpr Rgb kWhite{255, 255, 255};

// Closes the program's window like its close button; it ends with 0.
void CloseAndExpectZero(XServer& x, Program& program, const std::string& title) {
    const XWindowId window = x.FindWindow(title);
    ASSERT_NE(window, 0u);
    x.RequestClose(window);
    EXPECT_EQ(program.WaitExit(Millis(20000)), 0);
}

// The first screen of the program of `system`, from a copy of the tree.
std::optional<Screenshot> FirstScreen(System system,
                                      const Programs& programs,
                                      int screenWidth,
                                      int screenHeight) {
    SCOPED_TRACE(wine::NameOf(system));
    wine::TreeCopy dir;
    XServer x(screenWidth, screenHeight);
    if (!x.Ok()) return std::nullopt;
    Program program = wine::Start(x, system, programs, dir.Path().string());
    auto shot = wine::SettledClientArea(x, programs.title);
    CloseAndExpectZero(x, program, programs.title);
    return shot;
}

// Where two pictures of the same size differ within a region.
int DifferingPixels(
    const Screenshot& a, const Screenshot& b, int left, int top, int right, int bottom) {
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) differing += !(a.At(x, y) == b.At(x, y));
    return differing;
}

bool AnyWhite(const Screenshot& s, int left, int top, int right, int bottom) {
    return !xkit::ExtentOf(s, kWhite, left, top, right, bottom).Empty();
}

TEST_F(WineTest, TheMenuShowsTheLinuxPictures) {
    const auto onLinux = FirstScreen(System::Linux, wine::Game(), 640, 480);
    const auto onWindows = FirstScreen(System::Windows, wine::Game(), 640, 480);
    ASSERT_TRUE(onLinux && onWindows);
    ASSERT_EQ(onLinux->width, 640);
    ASSERT_EQ(onLinux->height, 480);
    ASSERT_EQ(onWindows->width, 640) << "fullscreen";
    ASSERT_EQ(onWindows->height, 480);
    // The menu is pictures only: every pixel is the same.
    EXPECT_EQ(DifferingPixels(*onLinux, *onWindows, 0, 0, 640, 480), 0);
}

// The editor's texts are drawn with the system's "Courier New": they may
// differ in their font, but not in where they stand.
TEST_F(WineTest, TheEditorShowsTheLinuxPicturesAndItsTextsOnTheSameLines) {
    const auto onLinux = FirstScreen(System::Linux, wine::Editor(), 800, 600);
    const auto onWindows = FirstScreen(System::Windows, wine::Editor(), 800, 600);
    ASSERT_TRUE(onLinux && onWindows);
    ASSERT_EQ(onLinux->width, 640);
    ASSERT_EQ(onLinux->height, 480);
    ASSERT_EQ(onWindows->width, 640) << "a 640 by 480 client area";
    ASSERT_EQ(onWindows->height, 480);
    EXPECT_EQ(DifferingPixels(*onLinux, *onWindows, 0, 0, 480, 480), 0) << "the field";
    EXPECT_EQ(DifferingPixels(*onLinux, *onWindows, 480, 0, 640, 82), 0) << "the panel's picture";
    for (int baseline : {100, 120, 160, 180, 200, 465}) {
        SCOPED_TRACE("text on base line " + std::to_string(baseline));
        EXPECT_TRUE(AnyWhite(*onLinux, 481, baseline - 16, 640, baseline + 3));
        EXPECT_TRUE(AnyWhite(*onWindows, 481, baseline - 16, 640, baseline + 3));
    }
    // Between "Y-Pos" and "(N)ew", and where no prompt is open.
    for (auto [top, bottom] : {std::pair{128, 142}, std::pair{220, 440}}) {
        EXPECT_FALSE(AnyWhite(*onLinux, 481, top, 640, bottom)) << top;
        EXPECT_FALSE(AnyWhite(*onWindows, 481, top, 640, bottom)) << top;
    }
}

// ---------------------------------------------------------------------------
// Message boxes

struct PictureCase {
    const char* name;
    Programs programs;
    int screenWidth;      // 640 by 480 for the game, which then starts fullscreen
    const char* picture;  // from the program's list
    bool broken;          // false: missing
    std::vector<Box> boxes;
};

std::vector<PictureCase> PictureCases() {
    const Box loading{"ERROR", "warning", "Loading Textures failed."};
    const Box init{"ERROR", "warning", "Initialization Failed."};
    return {
        {"missing menu picture",
         wine::Game(),
         640,
         game::kGameTextureFiles[game::ButtonTexture(5, true)],
         false,
         {loading, init}},
        {"broken panel picture",
         wine::Editor(),
         800,
         editor::kEditorTextureFiles[editor::PanelTexture],
         true,
         {{"Error", "plain", "Image file conversion error."}, loading, init}},
    };
}

// A copy of the tree with the picture removed, or cut after its headers.
struct DamagedTree : wine::TreeCopy {
    explicit DamagedTree(const PictureCase& c) {
        const fs::path picture = Path() / c.picture;
        if (!c.broken) {
            fs::remove(picture);
            return;
        }
        fs::resize_file(picture, 200);
    }
};

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// Checks that box `index` of the case is the window `box` on the server.
using BoxCheck = std::function<void(XServer& x, XWindowId box, std::size_t index)>;

// Starts the program of `system` in the damaged tree and answers its boxes
// in the case's order, each checked; the exit code, or nothing when a box
// does not show.
std::optional<int> AnswerBoxes(System system, const PictureCase& c, const BoxCheck& check) {
    DamagedTree dir(c);
    XServer x(c.screenWidth, c.screenWidth * 3 / 4);
    Program program = wine::Start(x, system, c.programs, dir.Path().string());
    XWindowId previous = 0;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        SCOPED_TRACE(std::string(wine::NameOf(system)) + " box " + std::to_string(i + 1) + ": " +
                     c.boxes[i].text);
        const XWindowId box = boxes::NextBox(x, c.boxes[i].caption, previous);
        EXPECT_NE(box, 0u);
        if (box == 0) return std::nullopt;
        check(x, box, i);
        boxes::Answer(x, box);
        previous = box;
    }
    return program.WaitExit(Millis(20000));
}

// On Linux each box is told by its picture beside the one the base probe
// draws of the expected box (on a server of its own, before the program
// starts), since X cannot read an SDL box's text.
std::optional<int> LinuxBoxes(const PictureCase& c) {
    XServer references(800, 600);
    xkit::TempDir probeDir("trevla-wine-probe");
    std::vector<Screenshot> expected;
    for (const Box& box : c.boxes) {
        auto picture = boxes::ReferencePicture(references, BASE_PROBE, probeDir.Path(), box);
        if (!picture) return std::nullopt;
        expected.push_back(*picture);
    }
    return AnswerBoxes(System::Linux, c, [&](XServer& x, XWindowId box, std::size_t i) {
        const auto seen = boxes::WaitForPicture(x, box, expected[i]);
        EXPECT_TRUE(seen && boxes::SamePicture(*seen, expected[i])) << "another text";
    });
}

// Under Wine each box's text is read through Windows.
std::optional<int> WindowsBoxes(const PictureCase& c) {
    return AnswerBoxes(System::Windows, c, [&](XServer& x, XWindowId, std::size_t i) {
        EXPECT_EQ(wine::BoxText(x, c.boxes[i].caption), Escaped(c.boxes[i].text));
    });
}

TEST_F(WineTest, AMissingOrBrokenPictureShowsTheLinuxBoxesInOrder) {
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        const auto linuxExit = LinuxBoxes(c);
        const auto windowsExit = WindowsBoxes(c);
        wine::StopWine();
        EXPECT_EQ(linuxExit, 0);
        EXPECT_EQ(windowsExit, linuxExit);
    }
}

// ---------------------------------------------------------------------------
// The window

// Fullscreen the window covers the 640 by 480 screen; in a window its client
// area lies inside the frame (and is cut to the screen).
bool Fullscreen(const xkit::Geometry& g) {
    return g.x == 0 && g.y == 0 && g.width == 640 && g.height == 480;
}

// Waits until the program's window is fullscreen or not.
bool WaitForMode(XServer& x, const std::string& title, bool fullscreen) {
    const auto end = std::chrono::steady_clock::now() + Millis(20000);
    while (std::chrono::steady_clock::now() < end) {
        const XWindowId window = x.FindWindow(title, Millis(500));
        const auto g = window != 0 ? x.WindowGeometry(window) : std::nullopt;
        if (g && g->viewable && Fullscreen(*g) == fullscreen) return true;
        std::this_thread::sleep_for(Millis(100));
    }
    return false;
}

TEST_F(WineTest, F1SwitchesBothWaysInBothPrograms) {
    struct Case {
        Programs programs;
        bool startsFullscreen;
    };
    for (const Case& c : {Case{wine::Game(), true}, Case{wine::Editor(), false}}) {
        SCOPED_TRACE(c.programs.title);
        wine::TreeCopy dir;
        XServer x(640, 480);
        ASSERT_TRUE(x.Ok());
        Program program = wine::Start(x, System::Windows, c.programs, dir.Path().string());
        ASSERT_TRUE(WaitForMode(x, c.programs.title, c.startsFullscreen));
        x.SetAutoRepeat(false);
        bool fullscreen = c.startsFullscreen;
        for (int press = 0; press < 2; ++press) {
            fullscreen = !fullscreen;
            x.Focus(x.FindWindow(c.programs.title));
            std::this_thread::sleep_for(Millis(200));
            x.PressKey(XK_F1);
            EXPECT_TRUE(WaitForMode(x, c.programs.title, fullscreen))
                << "press " << press + 1 << " to " << (fullscreen ? "fullscreen" : "a window");
            x.ReleaseKey(XK_F1);
        }
        CloseAndExpectZero(x, program, c.programs.title);
        wine::StopWine();
    }
}

TEST_F(WineTest, WithoutA640By480ModeTheGameAsksToPlayInAWindow) {
    wine::TreeCopy dir;
    XServer x(800, 600);
    ASSERT_TRUE(x.Ok());
    const Programs game = wine::Game();
    Program program = wine::Start(x, System::Windows, game, dir.Path().string());
    const XWindowId question = x.FindWindow("Vemo GL", Millis(20000));
    ASSERT_NE(question, 0u);
    EXPECT_EQ(wine::BoxText(x, "Vemo GL"),
              "The Requested Fullscreen Mode Is Not Supported By\\nYour Video Card. Use Windowed "
              "Mode Instead?");
    boxes::Answer(x, question);  // Yes
    const auto area = wine::ClientArea(x, game.title);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, 640);
    EXPECT_EQ(area->height, 480);
    CloseAndExpectZero(x, program, game.title);
}

}  // namespace
