// The contract's table against the SDL implementation on a fresh Xvfb: the
// probe runs the steps and prints what they see, the test gives real keys,
// screens and answers (the same table runs against the fake in
// contract_fake_test.cpp).
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "stage.h"
#include "tests/contract/contract_table.h"
#include "xkit.h"

namespace {

using contract::Lines;
using xkit::Millis;
using xkit::Program;
using xkit::XServer;

const std::string kProbe = CONTRACT_PROBE;
const std::string kWorkDir = CONTRACT_TEST_DIR;

// The keys of the table on the X server.
XKeySym KeysymOf(int vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<XKeySym>(vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + static_cast<XKeySym>(vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        return XK_KP_0 + static_cast<XKeySym>(vk - VK_NUMPAD0);
    }
    if (vk >= VK_F1 && vk <= VK_F1 + 11) return XK_F1 + static_cast<XKeySym>(vk - VK_F1);
    switch (vk) {
        case VK_MENU: return XK_Alt_L;
        case VK_RIGHT: return XK_Right;
        default: ADD_FAILURE() << "no keysym for " << vk; return XK_VoidSymbol;
    }
}

// Waits until the probe has printed at least `count` key lines.
bool WaitForKeyLines(Program& probe, std::size_t count, Millis timeout = Millis(10000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (contract::KeyLines(probe.Lines()).size() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(Millis(10));
    }
    return true;
}

// The lines after "ready".
Lines AfterReady(const Lines& all) {
    auto ready = std::find(all.begin(), all.end(), "ready");
    return Lines(ready == all.end() ? ready : ready + 1, all.end());
}

TEST(SdlContract, Openings) {
    for (const contract::OpeningCase& c : contract::OpeningCases()) {
        SCOPED_TRACE(c.name);
        // Fullscreen needs a screen with the 640 by 480 mode; windowed opens
        // on a larger one just the same.
        XServer x(c.fullscreen ? 640 : 1024, c.fullscreen ? 480 : 768);
        ASSERT_TRUE(x.Ok());
        Program probe(x, kProbe, {"opening", c.fullscreen ? "fullscreen" : "windowed"}, kWorkDir);
        EXPECT_EQ(probe.WaitExit(Millis(15000)), 0);
        EXPECT_EQ(contract::OpeningLines(probe.Lines()), c.lines);
    }
}

TEST(SdlContract, ModeChanges) {
    for (const contract::ModeCase& c : contract::ModeCases()) {
        SCOPED_TRACE(c.name);
        XServer x(c.screenOffersMode ? 640 : 1024, c.screenOffersMode ? 480 : 768);
        ASSERT_TRUE(x.Ok());
        Program probe(x, kProbe, {"mode"}, kWorkDir);
        EXPECT_EQ(probe.WaitExit(Millis(15000)), 0);
        EXPECT_EQ(probe.Lines(), c.lines);
    }
}

// Each step is one key event and gives at least one line, so the test waits
// for it before the next step. A case that does not close the window itself
// ends with SIGTERM, the close signal, as the fake's script ends.
TEST(SdlContract, KeyMessages) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    x.SetAutoRepeat(false);
    for (const contract::KeyCase& c : contract::KeyCases()) {
        SCOPED_TRACE(c.name);
        Program probe(x, kProbe, {"keys"}, kWorkDir);
        ASSERT_TRUE(probe.WaitForLine("ready", Millis(15000)));
        std::vector<XKeySym> held;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const contract::KeyStep& step = c.steps[i];
            const XKeySym key = KeysymOf(step.vk);
            ASSERT_TRUE(step.down ? x.PressKey(key) : x.ReleaseKey(key));
            if (step.down) {
                held.push_back(key);
            } else {
                std::erase(held, key);
            }
            ASSERT_TRUE(WaitForKeyLines(probe, i + 1)) << xkit::Tail(probe.Lines());
        }
        const bool closesItself =
            std::find(c.lines.begin(), c.lines.end(), "syscommand 61536") != c.lines.end();
        if (!closesItself) {
            ASSERT_TRUE(WaitForKeyLines(probe, c.lines.size() - 1)) << xkit::Tail(probe.Lines());
            probe.Signal(SIGTERM);
        }
        EXPECT_EQ(probe.WaitExit(Millis(10000)), 0);
        for (XKeySym key : held) x.ReleaseKey(key);
        EXPECT_EQ(contract::KeyLines(probe.Lines()), c.lines);
    }
}

TEST(SdlContract, BoxAnswers) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    for (const contract::BoxCase& c : contract::BoxCases()) {
        SCOPED_TRACE(c.name);
        Program probe(x, kProbe, {"box", c.type == MB_OK ? "ok" : "yesno"}, kWorkDir);
        ASSERT_TRUE(x.AnswerWindow(
            contract::kBoxCaption, c.byDefault ? XK_Return : XK_Escape, Millis(15000)));
        EXPECT_EQ(probe.WaitExit(Millis(10000)), 0);
        EXPECT_EQ(probe.Lines(), c.lines);
    }
}

TEST(SdlContract, PictureLoading) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    xkit::TempDir dir("trevla-contract");
    ASSERT_FALSE(dir.Path().empty());
    const xkit::Rgb grey{0x80, 0x80, 0x80};
    std::vector<std::string> args = {"pictures"};
    for (const contract::PictureCase& c : contract::PictureCases()) {
        const auto path = dir.Path() / (std::string(c.name) + ".bmp");
        switch (c.file) {
            case contract::PictureFile::Valid5By3:
                xkit::WriteBmp(path, 5, 3, std::vector<xkit::Rgb>(15, grey));
                break;
            case contract::PictureFile::Missing: break;
            case contract::PictureFile::Empty: std::ofstream(path, std::ios::binary); break;
            case contract::PictureFile::NotBmp: std::ofstream(path) << "BAD header"; break;
            case contract::PictureFile::WiderThanAnyTexture:
                xkit::WriteBmp(path, 8193, 1, std::vector<xkit::Rgb>(8193, grey));
                break;
        }
        args.push_back(path.string());
    }

    Program probe(x, kProbe, args, kWorkDir);
    ASSERT_TRUE(probe.WaitForLine("ready", Millis(15000)));
    Lines expected;
    for (const contract::PictureCase& c : contract::PictureCases()) {
        SCOPED_TRACE(c.name);
        // The reader's box holds the probe until it is answered.
        if (c.errorBox) {
            ASSERT_TRUE(x.AnswerWindow("Error", XK_Return, Millis(15000)));
        }
        ASSERT_TRUE(probe.WaitForLine(c.lines.back(), Millis(15000)));
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    EXPECT_EQ(probe.WaitExit(Millis(10000)), 0);
    EXPECT_EQ(AfterReady(probe.Lines()), expected);
}

// The programs' font as the SDL layer finds it through fontconfig.
TEST(SdlContract, GlyphOutlines) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    Program probe(x, kProbe, {"glyphs"}, kWorkDir);
    EXPECT_EQ(probe.WaitExit(Millis(15000)), 0);
    Lines expected;
    for (const contract::GlyphCase& c : contract::GlyphCases()) {
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    EXPECT_EQ(AfterReady(probe.Lines()), expected);
}

// The probe takes the messages of its opening first, so that only the
// case's input can end its wait. The key is pressed well inside the wait.
TEST(SdlContract, Waits) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    x.SetAutoRepeat(false);
    for (const contract::WaitCase& c : contract::WaitCases()) {
        SCOPED_TRACE(c.name);
        const char* input = c.input == contract::WaitInput::KeyPress     ? "key"
                            : c.input == contract::WaitInput::QuitPosted ? "quit"
                                                                         : "nothing";
        Program probe(x, kProbe, {"wait", input, std::to_string(c.timeoutMs)}, kWorkDir);
        ASSERT_TRUE(probe.WaitForLine("ready", Millis(15000)));
        if (c.input == contract::WaitInput::KeyPress) {
            std::this_thread::sleep_for(Millis(300));
            ASSERT_TRUE(x.PressKey(XK_a));
        }
        EXPECT_EQ(probe.WaitExit(Millis(15000)), 0);
        if (c.input == contract::WaitInput::KeyPress) x.ReleaseKey(XK_a);
        EXPECT_EQ(AfterReady(probe.Lines()), c.lines);
    }
}

TEST(SdlContract, RefreshRate) {
    XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    Program probe(x, kProbe, {"refresh"}, kWorkDir);
    EXPECT_EQ(probe.WaitExit(Millis(15000)), 0);
    const Lines lines = probe.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), contract::kRefreshLine), lines.end())
        << xkit::Tail(lines);
}

}  // namespace
