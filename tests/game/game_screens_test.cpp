/*
 * Checks what the program draws on each screen by reading the fake's recorded frames. It covers
 * which picture each texture entry holds and how a missing picture file stops start-up with two
 * message boxes. It also covers where the playfield's cells, the side panel and the HUD texts
 * land, and which screen wins when several screen flags are set. Tests change the program's
 * globals inside Do before a frame and check the frame after it. ShowField puts the program on the
 * playfield without logic that could change the cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/game_session.h"

namespace {

using namespace session;

// Shows the playfield without running the playing logic: a round that is
// over with no outcome to print.
void ShowField() {
    inMenu = isLoading = paused = false;
    roundOver = true;
    outcome = None;
}

TEST(GameScreens, EachTextureEntryHoldsItsOwnPicture) {
    Fresh();
    // Pictures of distinct widths tell the entries apart.
    for (size_t i = 0; i < kGameTextureFiles.size(); ++i)
        fake::WriteBmp(kGameTextureFiles[i], static_cast<int>(i + 1), 2);
    bool checked = false;
    Frames(1);
    Do([&] {
        checked = true;
        // The pictures, and the font's texture.
        ASSERT_EQ(fake::Uploads().size(), kGameTextureFiles.size() + 1);
        for (size_t i = 0; i < kGameTextureFiles.size(); ++i) {
            SCOPED_TRACE(kGameTextureFiles[i]);
            int width = 0;
            for (const fake::Upload& u : fake::Uploads())
                if (u.texture == TextureTable[i]) width = u.width;
            EXPECT_EQ(width, static_cast<int>(i + 1));
        }
    });
    EXPECT_EQ(RunGame(), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fake::Boxes().empty());
}

TEST(GameScreens, AMissingPictureStopsTheGameAtStart) {
    for (const char* missing : {kGameTextureFiles.front(), kGameTextureFiles.back()}) {
        SCOPED_TRACE(missing);
        Fresh();
        std::filesystem::remove(missing);
        Frames(5);
        EXPECT_EQ(RunGame(), 0);
        // No frame is ever swapped: start-up stops before the loop.
        EXPECT_EQ(fake::SwapCount(), 0);
        // The texture error comes first, then the general start-up error.
        ASSERT_EQ(fake::Boxes().size(), 2u);
        EXPECT_EQ(fake::Boxes()[0].text, "Loading Textures failed.");
        EXPECT_EQ(fake::Boxes()[1].text, "Initialization Failed.");
    }
}

TEST(GameScreens, ThePlayfieldDrawsEachKnownCellThenTheSidePanel) {
    Fresh();
    MapGrid field;
    field.at(0, 0) = Wall;
    field.at(1, 0) = Item;
    field.at(2, 0) = Snake1;
    field.at(3, 0) = Snake2;
    // Codes 7, -1 and 5 draw no quad, so six of the nine cells set here appear below.
    field.at(4, 0) = 7;  // unknown codes show the background
    field.at(5, 0) = -1;
    field.at(30, 7) = Item;
    field.at(6, 8) = 5;
    field.at(59, 59) = Wall;
    bool checked = false;
    Do([&] {
        ShowField();
        playfield = field;
    });
    Frames(1);
    Do([&] {
        checked = true;
        // Cells are 8 pixels: (30, 7) spans x 240 to 248 and y 56 to 64, and (59, 59) spans 472 to
        // 480.
        std::vector<std::string> cells{
            Picture(WallTexture, 0, 0, 8, 8),
            Picture(ItemTexture, 8, 0, 16, 8),
            Picture(Snake1Texture, 16, 0, 24, 8),
            Picture(Snake2Texture, 24, 0, 32, 8),
            Picture(ItemTexture, 240, 56, 248, 64),
            Picture(WallTexture, 472, 472, 480, 480),
        };
        const std::vector<std::string> panel{
            // The header's left edge is slanted: 483 at the bottom, 480 at the top.
            Picture(PanelHeaderTexture, {{{483, 70}, {637, 70}, {637, 20}, {480, 20}}}),
            Picture(Player1LabelTexture, 490, 100, 618, 132),
            Picture(Player2LabelTexture, 490, 200, 618, 232),
        };
        const std::vector<std::string> drawn = Describe(fake::LastFrame().quads);
        ASSERT_EQ(drawn.size(), cells.size() + panel.size());
        // The cells first, grouped by picture: cells do not overlap, so
        // their order does not show.
        const auto firstOfPanel = drawn.begin() + static_cast<long>(cells.size());
        std::vector<std::string> drawnCells(drawn.begin(), firstOfPanel);
        std::sort(drawnCells.begin(), drawnCells.end());
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(drawnCells, cells);
        EXPECT_EQ(std::vector<std::string>(firstOfPanel, drawn.end()), panel);
        EXPECT_EQ(fake::LastFrame().clears, 1);
    });
    EXPECT_EQ(RunGame(), 0);
    EXPECT_TRUE(checked);
}

TEST(GameScreens, TheHudPrintsLivesAndPointsOfBothPlayers) {
    struct Case {
        int lives1, points1, lives2, points2;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {3, 0, 3, 0, {"Lives  =  3", "Points =  0", "Lives  =  3", "Points =  0"}},
        {2, 17, 0, 9, {"Lives  =  2", "Points = 17", "Lives  =  0", "Points =  9"}},
        {-1, 100, 1, 1234, {"Lives  = -1", "Points = 100", "Lives  =  1", "Points = 1234"}},
    };
    Fresh();
    int checked = 0;
    for (const Case& c : cases) {
        Do([&] {
            ShowField();
            player1.lives = c.lives1;
            player1.points = c.points1;
            player2.lives = c.lives2;
            player2.points = c.points2;
        });
        Frames(1);
        Do([&] {
            ++checked;
            // Player 1's lines sit at y 150 and 170, player 2's at 250 and 270, all at x 490.
            const std::vector<PlacedText> expected{
                {490, 150, c.texts[0]},
                {490, 170, c.texts[1]},
                {490, 250, c.texts[2]},
                {490, 270, c.texts[3]},
            };
            std::vector<PlacedText> hud = Texts(fake::LastFrame());
            hud.resize(std::min<size_t>(hud.size(), 4));  // a lost game adds its texts
            EXPECT_EQ(hud, expected);
        });
    }
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(checked, static_cast<int>(cases.size()));
}

TEST(GameScreens, TheMenuWinsOverLoadingWhichWinsOverThePlayfield) {
    enum Shown { Menu, Loading, Field, FieldPaused };
    struct Case {
        bool inMenu, isLoading, roundOver, paused;
        Shown shown;
    };
    const std::vector<Case> cases{
        {true, true, true, true, Menu},
        {true, false, false, false, Menu},
        {false, true, true, true, Loading},
        {false, false, false, false, Field},
        {false, false, true, false, Field},
        {false, false, false, true, FieldPaused},
    };
    Fresh();
    int checked = 0;
    for (const Case& c : cases) {
        // The screen is drawn from the flags the frame starts with.
        Do([&] {
            inMenu = c.inMenu;
            isLoading = c.isLoading;
            roundOver = c.roundOver;
            paused = c.paused;
            outcome = None;
            // Both players alive, so no lost game's texts join the HUD texts counted below.
            player1.lives = player2.lives = 3;
            itemCount = 1;
            loadingStartTime = 1e9f;  // keeps the loading picture up
        });
        Frames(1);
        Do([&] {
            ++checked;
            const fake::Frame& f = fake::LastFrame();
            ASSERT_FALSE(f.quads.empty());
            switch (c.shown) {
                case Menu:
                    EXPECT_EQ(f.quads.size(), 9u);
                    EXPECT_EQ(f.quads[0].texture, TextureTable[MenuHeaderTexture]);
                    EXPECT_TRUE(f.texts.empty());
                    break;
                case Loading:
                    EXPECT_EQ(f.quads.size(), 1u);
                    EXPECT_EQ(f.quads[0].texture, TextureTable[LoadingTexture]);
                    EXPECT_TRUE(f.texts.empty());
                    break;
                case Field:
                case FieldPaused:
                    // The panel is drawn last, so the frame ends with player 2's label.
                    EXPECT_EQ(f.quads.back().texture, TextureTable[Player2LabelTexture]);
                    // Paused adds a fifth text, "PAUSE", at (525, 370).
                    EXPECT_EQ(f.texts.size(), c.shown == FieldPaused ? 5u : 4u);
                    if (c.shown == FieldPaused && f.texts.size() == 5u) {
                        EXPECT_EQ(f.texts[4].text, "PAUSE");
                        EXPECT_EQ(f.texts[4].x, 525);
                        EXPECT_EQ(f.texts[4].y, 370);
                    }
                    break;
            }
        });
        // Back to a state in which no logic changes the flags.
        Do([] { inMenu = true, isLoading = roundOver = paused = false; });
        // One frame on the menu so the next case starts from settled flags.
        Frames(1);
    }
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(checked, static_cast<int>(cases.size()));
}

}  // namespace
