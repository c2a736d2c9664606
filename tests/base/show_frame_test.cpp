// The drawing step of every frame: the scene is recorded, and drawn and
// swapped only when its picture differs from the one on screen or the screen
// may have lost it; cells are drawn grouped by picture where they were drawn.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "base/frame_draw.h"
#include "base/frame_record.h"
#include "base/message_loop.h"
#include "base/picture_quad.h"
#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;
using basetest::kTitle;

// Packs the size as WM_SIZE's lParam does, width in the low word and height in the high. For 800
// by 600 that gives (600 << 16) | 800.
LPARAM Size(WORD width, WORD height) { return static_cast<LPARAM>((height << 16) | width); }
// Builds WM_ACTIVATE's wParam: the WA_ state in the low word, and a nonzero high word when the
// window is minimized.
WPARAM Activation(WORD state, bool minimized) {
    return (WPARAM{minimized ? 1u : 0u} << 16) | state;
}

// What the test scene shows; the tests change it between frames.
struct Scene {
    float right = 100;
    std::string text = "Lives";
    double textX = 490;
    bool drawable = true;
};
// Each field feeds one call of DrawTestScene, so changing any one of them changes the recorded
// picture.
Scene scene;

// Draws one picture quad, one cell and one text. Its result becomes the frame's quit flag, which
// Show expects to equal !drawable.
bool DrawTestScene() {
    ClearFrame();
    glLoadIdentity();
    DrawPicture(0, 10, 10, scene.right, 50);
    DrawCell(1, 2, 3);
    glRasterPos2d(scene.textX, 150);
    PrintText("%s", scene.text.c_str());
    return scene.drawable;
}

// Looks for a clear or any geometry in the fake's GL log. The log starts over at each swap, so
// this tells whether the last frame drew anything it did not swap.
bool DrawnSinceTheLastSwap() {
    const auto& log = fake::GlLog();
    return std::any_of(log.begin(), log.end(), [](const std::string& call) {
        return call.rfind("glClear(", 0) == 0 || call.rfind("glBegin(", 0) == 0 ||
               call.rfind("glDrawArrays(", 0) == 0;
    });
}

class ShowFrameTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        scene = Scene{};
        ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
    }

    // One drawing step; its result must agree with the fake's swap count.
    bool Show(bool (*drawScene)() = DrawTestScene) {
        const int swaps = fake::SwapCount();
        bool quit = false;
        // ShowFrame reports whether it swapped, and sets quit when the scene returns false.
        const bool swapped = ShowFrame(drawScene, quit);
        EXPECT_EQ(fake::SwapCount() - swaps, swapped ? 1 : 0);
        EXPECT_EQ(quit, !scene.drawable);
        return swapped;
    }
};

TEST_F(ShowFrameTest, DrawsOnlyWhenThePictureChangesOrTheScreenMayHaveLostIt) {
    struct Step {
        const char* name;
        std::function<void()> before;
        bool swapped;
        bool drawn;
    };
    // Sends messages straight to the window procedure, as if Windows had delivered them to the
    // open window.
    const auto proc = [](UINT message, WPARAM wParam, LPARAM lParam) {
        GlWindowProc(glWindow.window, message, wParam, lParam);
    };
    // Losing focus and minimizing leave the picture unswapped. Paint, resize, restore and a new
    // window each force a full redraw even when the scene is unchanged.
    const Step steps[] = {
        {"the first frame of a window", [] {}, true, true},
        {"the same frame again", [] {}, false, false},
        {"a picture's corner moved", [] { scene.right = 101; }, true, true},
        {"unchanged", [] {}, false, false},
        {"a text changed", [] { scene.text = "Lives!"; }, true, true},
        {"a text moved", [] { scene.textX = 491; }, true, true},
        {"exposed", [&] { proc(WM_PAINT, 0, 0); }, true, true},
        {"unchanged", [] {}, false, false},
        {"resized", [&] { proc(WM_SIZE, SIZE_RESTORED, Size(800, 600)); }, true, true},
        {"the focus lost",
         [&] { proc(WM_ACTIVATE, Activation(WA_INACTIVE, false), 0); },
         false,
         false},
        {"minimized", [&] { proc(WM_ACTIVATE, Activation(WA_INACTIVE, true), 0); }, false, false},
        {"restored", [&] { proc(WM_ACTIVATE, Activation(WA_ACTIVE, false), 0); }, true, true},
        {"unchanged", [] {}, false, false},
        {"in a new window", [] { ASSERT_TRUE(ToggleFullscreen()); }, true, true},
        {"unchanged", [] {}, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        EXPECT_EQ(Show(), step.swapped);
        // An unswapped frame must not have touched GL at all: the scene was only recorded and
        // compared.
        if (!step.swapped) {
            EXPECT_FALSE(DrawnSinceTheLastSwap());
            continue;
        }
        const fake::Frame& frame = fake::LastFrame();
        // Every swapped step redraws the whole scene: one clear, the picture and cell quads, and
        // the one text.
        EXPECT_EQ(frame.clears, step.drawn ? 1 : 0);
        EXPECT_EQ(frame.quads.size(), step.drawn ? 2u : 0u);
        ASSERT_EQ(frame.texts.size(), step.drawn ? 1u : 0u);
        if (step.drawn) {
            EXPECT_EQ(frame.texts[0].text, scene.text);
        }
    }
}

TEST_F(ShowFrameTest, ASceneThatCannotBeDrawnEndsTheLoopWithoutASwap) {
    scene.drawable = false;
    EXPECT_FALSE(Show());
    EXPECT_FALSE(DrawnSinceTheLastSwap());
}

// Pictures before and after the cells keep their places; the cells between
// them go out with one bind per picture.
bool DrawCheckerScene() {
    ClearFrame();
    glLoadIdentity();
    DrawPicture(2, 0, 0, 640, 480);
    for (int y = 0; y < 60; ++y) {
        // 3600 cells alternate between pictures 0 and 1 like a checkerboard, between two draws of
        // picture 2.
        for (int x = 0; x < 60; ++x) DrawCell((x + y) % 2, x, y);
    }
    DrawPicture(2, 100, 100, 200, 200);
    return true;
}

TEST_F(ShowFrameTest, CellsGoOutWithOneBindPerPictureBetweenThePicturesAroundThem) {
    // Swapping first empties the fake's log and current frame, so only the playback below shows up
    // in them.
    SwapBuffers(glWindow.deviceContext);  // a clean log and frame record
    // Between open and close, draw calls go into frameRecord rather than to GL.
    OpenFrameRecord();
    DrawCheckerScene();
    CloseFrameRecord();
    EXPECT_FALSE(DrawnSinceTheLastSwap()) << "recording draws nothing";

    DrawFrameRecord(frameRecord);

    const auto& log = fake::GlLog();
    const auto count = [&log](const std::string& prefix) {
        return std::count_if(log.begin(), log.end(), [&prefix](const std::string& call) {
            return call.rfind(prefix, 0) == 0;
        });
    };
    // Picture 2 is bound once for each of its two draws, which keep their places, and the 3600
    // cells need only one bind each for pictures 0 and 1.
    EXPECT_EQ(count("glBindTexture("), 2 + 2) << "one per picture, one per cell picture";
    // Four draw calls cover all 3602 quads: two glBegin and two glDrawArrays, matching the two
    // pictures and the two cell groups.
    EXPECT_EQ(count("glBegin("), 2);
    EXPECT_EQ(count("glDrawArrays("), 2);
    const fake::Frame& frame = fake::CurrentFrame();
    // 60 × 60 = 3600 cells plus the two pictures.
    ASSERT_EQ(frame.quads.size(), 3602u);
    // Corner 2 holds the far x: 640 for the full-view picture drawn first, 200 for the one from
    // 100 to 200 drawn last.
    EXPECT_EQ(frame.quads.front().v[2].x, 640) << "the picture drawn first";
    EXPECT_EQ(frame.quads.back().v[2].x, 200) << "the picture drawn last";
    std::set<std::pair<int, int>> cells;
    // Skips the first and last quads, which are the pictures.
    for (std::size_t i = 1; i + 1 < frame.quads.size(); ++i) {
        const fake::Quad& q = frame.quads[i];
        // Dividing corner 3 by 8 recovers the cell's column and row. Since 60 × 8 = 480, the cells
        // fill the view's height. CellCorners then checks all four corners exactly, so a wrong
        // guess would fail.
        const int x = static_cast<int>(q.v[3].x) / 8;
        const int y = static_cast<int>(q.v[3].y) / 8;
        const std::array<Corner, 4> corners = CellCorners(x, y);
        for (std::size_t v = 0; v < 4; ++v) {
            ASSERT_EQ(q.v[v].x, corners[v].x);
            ASSERT_EQ(q.v[v].y, corners[v].y);
        }
        // The cell at (x, y) was drawn with picture (x + y) % 2, so its quad must carry that
        // picture's texture.
        EXPECT_EQ(q.texture, TextureTable[static_cast<std::size_t>((x + y) % 2)]);
        EXPECT_TRUE(q.textured);
        cells.insert({x, y});
    }
    // 3600 distinct positions show that no cell was lost or drawn twice.
    EXPECT_EQ(cells.size(), 3600u) << "every cell once";
}

}  // namespace
