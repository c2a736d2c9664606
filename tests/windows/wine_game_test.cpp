// The game under Wine driven by keys: from the menu into a one-player round,
// which plays, and back to the menu with ESC; a close then ends it with 0.
// The pictures are solid colours, one per texture entry, so each screen can
// be told by a few pixels.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "manifest/pictures.h"
#include "staged_dir.h"
#include "wine_kit.h"

namespace {

using wine::WineTest;
using xkit::Is;
using xkit::Millis;
using xkit::Rgb;
using xkit::Screenshot;
using xkit::WaitFor;
using namespace game;

Rgb ColourOf(int entry) {
    static constexpr std::uint8_t kLevels[] = {48, 96, 144, 192, 232};
    return Rgb{kLevels[entry % 5], kLevels[(entry / 5) % 5], kLevels[entry / 25 + 2]};
}

// Holds the key until the screen shows its effect: the game reads its keys
// once a frame.
std::optional<Screenshot> PressUntil(xkit::XServer& x,
                                     XKeySym key,
                                     const std::function<bool(const Screenshot&)>& effect) {
    x.PressKey(key);
    auto shot = WaitFor(x, effect, Millis(20000));
    x.ReleaseKey(key);
    std::this_thread::sleep_for(Millis(300));
    return shot;
}

TEST_F(WineTest, KeysPlayAOnePlayerRoundAndEscapeGoesBackToTheMenu) {
    MapGrid map = xkit::WalledMap();
    map.at(30, 50) = Snake1;
    map.at(5, 5) = Item;
    xkit::StagedDir dir("trevla-wine-game", kGameTextureFiles, ColourOf, "Data/maps/map1", map);
    xkit::XServer x(640, 480);
    ASSERT_TRUE(x.Ok());
    const wine::Programs game = wine::Game();
    xkit::Program program = wine::Start(x, wine::System::Windows, game, dir.Path().string());
    ASSERT_TRUE(x.WaitForPixel(320, 40, ColourOf(MenuHeaderTexture), Millis(30000)));
    const XWindowId window = x.FindWindow(game.title);
    ASSERT_NE(window, 0u);
    x.Focus(window);
    x.SetAutoRepeat(false);

    // Enter on "one player": the loading picture, then the field.
    ASSERT_TRUE(PressUntil(x, XK_Return, [](const Screenshot& s) {
        return Is(s, 320, 240, ColourOf(LoadingTexture));
    }));
    ASSERT_TRUE(x.WaitForPixel(4, 4, ColourOf(WallTexture), Millis(10000)));
    // The snake moves up from its start cell on its own.
    const Rgb snake = ColourOf(Snake1Texture);
    ASSERT_TRUE(WaitFor(x, [&](const Screenshot& s) {
        for (int cy = 1; cy < 49; ++cy)
            if (Is(s, 30 * 8 + 4, cy * 8 + 4, snake)) return true;
        return false;
    }));
    // Left turns it.
    ASSERT_TRUE(PressUntil(x, XK_Left, [&](const Screenshot& s) {
        for (int cy = 1; cy < 50; ++cy)
            for (int cx = 1; cx < 30; ++cx)
                if (Is(s, cx * 8 + 4, cy * 8 + 4, snake)) return true;
        return false;
    }));

    // ESC: back on the menu.
    ASSERT_TRUE(PressUntil(x, XK_Escape, [](const Screenshot& s) {
        return Is(s, 320, 40, ColourOf(MenuHeaderTexture));
    }));
    x.RequestClose(x.FindWindow(game.title));
    EXPECT_EQ(program.WaitExit(Millis(20000)), 0);
}

}  // namespace
