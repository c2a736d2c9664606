// The frames of both programs, drawn as they are drawn now (recorded, cells
// grouped by picture, text from the font texture) and as they were drawn
// before (one bind and one quad per picture, glBitmap glyph lists), agree
// pixel for pixel in one GL context on a real X server: at the window's own
// size and stretched to others, where pictures stretch and glyphs keep their
// size. The probe draws, reads back and compares (draw_probe.cpp); the test
// stretches its window and reads its verdicts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stage.h"
#include "xkit.h"

namespace {

using xkit::Millis;
using xkit::Program;
using xkit::XServer;

const std::string kProbe = DRAW_PROBE;
const std::string kDataTree = DATA_TREE;

// The window's own size, a wider stretch that puts texts and cell edges on
// fractions of pixels, and a shrink.
const std::vector<std::pair<int, int>> kSizes = {{640, 480}, {1000, 700}, {517, 391}};

std::string Size(const std::pair<int, int>& size) {
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

// Runs the probe over every size; `checked` lines must be among its verdicts
// (they show what the scenes hold).
void ExpectEveryRoundSame(const std::string& program,
                          std::size_t scenes,
                          const std::vector<std::string>& checked) {
    XServer x(1280, 1024);
    ASSERT_TRUE(x.Ok());
    Program probe(x, kProbe, {program, "compare"}, kDataTree);
    ASSERT_TRUE(probe.WaitForLine("round " + Size(kSizes[0]), Millis(90000)))
        << xkit::Tail(probe.Lines());
    const XWindowId window = x.FindWindow("Draw Probe");
    ASSERT_NE(window, 0u);
    for (std::size_t i = 1; i < kSizes.size(); ++i) {
        x.Resize(window, kSizes[i].first, kSizes[i].second);
        ASSERT_TRUE(probe.WaitForLine("round " + Size(kSizes[i]), Millis(90000)))
            << xkit::Tail(probe.Lines());
    }
    x.RequestClose(window);
    EXPECT_EQ(probe.WaitExit(Millis(20000)), 0);

    for (const std::pair<int, int>& size : kSizes) {
        EXPECT_EQ(probe.CountLines("round " + Size(size) + " scenes " + std::to_string(scenes) +
                                   " differ 0"),
                  1)
            << Size(size);
    }
    EXPECT_EQ(probe.CountLines("differs "), 0) << xkit::Tail(probe.Lines(), 40);
    EXPECT_EQ(probe.CountLines("same "), static_cast<int>(kSizes.size() * scenes));
    for (const std::string& line : checked) EXPECT_EQ(probe.CountLines(line), 1) << line;
}

TEST(DrawnFrames, TheGameDrawsEveryScreenAsBeforePixelForPixel) {
    ExpectEveryRoundSame("game",
                         19,
                         {
                             "same menu-3 640x480 cells 0 pictures 9 texts 0",
                             "same playfield 640x480 cells 1459 pictures 3 texts 4",
                             "same paused 1000x700 cells 1459 pictures 3 texts 5",
                             "same level-complete 517x391 cells 1459 pictures 3 texts 6",
                             "same player-2-game-over 1000x700 cells 1459 pictures 3 texts 6",
                             "same text95 1000x700 cells 0 pictures 0 texts 5",
                         });
}

TEST(DrawnFrames, TheEditorDrawsEveryScreenAsBeforePixelForPixel) {
    ExpectEveryRoundSame("editor",
                         5,
                         {
                             "same load-prompt 640x480 cells 3600 pictures 1 texts 13",
                             "same stress-load-prompt 1000x700 cells 3600 pictures 1 texts 13",
                             "same save-prompt 517x391 cells 3600 pictures 1 texts 13",
                         });
}

}  // namespace
