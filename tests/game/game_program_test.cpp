/*
 * Runs the whole program against the fake platform through scripted sessions. Each test queues key
 * presses, clock readings, window messages and Do checks, then RunGame plays that script frame by
 * frame and returns the exit code. Checks inside Do see the program's state in the middle of a
 * run. Flags they set are checked again after RunGame, so a check whose frame never ran still
 * fails. Screens pairs each screen with a script that reaches it and a test of its flags, so
 * closing the window and the F1 toggle are tried on every screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/game_random.h"
#include "game/round_setup.h"
#include "tests/game/game_session.h"

namespace {

using namespace session;

bool GlLogHas(const std::string& prefix) {
    const auto& log = fake::GlLog();
    return std::any_of(log.begin(), log.end(), [&](const std::string& call) {
        // rfind from position 0 matches only at the start, so "glDeleteTextures(1)" matches that
        // call and nothing that merely contains it.
        return call.rfind(prefix, 0) == 0;
    });
}

bool SamePlayer(const PlayerState& a, const PlayerState& b) {
    // Byte for byte, so a change to any field of the player shows without naming each one.
    return std::memcmp(&a, &b, sizeof(PlayerState)) == 0;
}

// A map on which player 1 starts at (1, 1), right under the wall, and
// player 2 at (40, 20), both with room to move.
MapGrid DefaultMap() {
    MapGrid grid = WalledMap({"1"});
    grid.at(40, 20) = Snake2;
    return grid;
}

struct Screen {
    const char* name;
    // Queued after Fresh and WriteMap; it adds script steps rather than acting at once.
    std::function<void()> reach;  // script from the start to this screen
    std::function<bool()> holds;  // the flags of the screen
};

std::vector<Screen> Screens() {
    return {
        {"menu", [] {}, [] { return inMenu && !isLoading; }},
        {"loading", [] { Tap(VK_RETURN); }, [] { return isLoading && !inMenu; }},
        {"playing", [] { StartGame(); }, [] { return Playing(); }},
        {"paused",
         [] {
             StartGame();
             Tap('P');
         },
         [] { return paused && !roundOver; }},
        {"round over",
         [] {
             StartGame();
             TickFrame();  // player 1 runs into the wall above it
         },
         [] { return roundOver && !paused; }},
        {"paused and over",
         [] {
             StartGame();
             // P goes down in the same frame as the fatal tick, and one more frame after its
             // release shows both flags staying set together.
             KeyDown('P');
             TickFrame();
             KeyUp('P');
             Frames(1);
         },
         [] { return roundOver && paused; }},
    };
}

TEST(GameProgram, StartsFullscreenOnTheMenuWithItemOneMapOneAndSpeedTwo) {
    Fresh();
    bool checked = false;
    Frames(1);
    Do([&] {
        EXPECT_TRUE(inMenu);
        EXPECT_FALSE(isLoading || roundOver || paused || twoPlayer);
        EXPECT_EQ(menuSelection, 1);
        EXPECT_EQ(mapSlot, 1);
        EXPECT_EQ(speedLevel, 2);
        EXPECT_TRUE(glWindow.fullscreen);
        EXPECT_TRUE(fake::WindowFullscreen());
        EXPECT_EQ(fake::WindowTitle(), "Trevla - SnAkE");
        // The menu frame draws nine quads, the header first.
        ASSERT_EQ(fake::LastFrame().quads.size(), 9u);
        EXPECT_EQ(fake::LastFrame().quads[0].texture, TextureTable[MenuHeaderTexture]);
        // 31 game pictures plus the one texture of the font.
        EXPECT_EQ(fake::TexturesAlive(), 31 + 1) << "the pictures and the font";
        checked = true;
    });
    EXPECT_EQ(RunGame(), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fake::Sounds().empty());
    EXPECT_TRUE(fake::Boxes().empty());
}

// The first reading after the timer starts is under a millisecond, so the
// first round places its items as a generator seeded with 0 does.
TEST(GameProgram, SeedsTheItemsFromTheFirstTimerReading) {
    Fresh();
    // Written before any frame runs, so the round built after loading reads this grid from map
    // slot 1.
    WriteMap(1, DefaultMap());
    MapGrid played;
    StartGame();
    Do([&] { played = playfield; });
    EXPECT_EQ(RunGame(), 0);

    // Rebuilding the round outside the session with seed 0 must give the same cells as the played
    // round, which proves the session seeded with a reading that truncates to 0.
    ResetGameState();
    SeedGameRandom(0);
    RoundSetup();
    // A one-player round places 50 items.
    EXPECT_EQ(itemCount, 50);
    EXPECT_EQ(played.cells, playfield.cells);
}

TEST(GameProgram, ClosingTheWindowOnAnyScreenEndsInOrderWithExitCodeZero) {
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        Fresh();
        WriteMap(1, DefaultMap());
        screen.reach();
        bool reached = false;
        Do([&] { reached = screen.holds(); });
        fake::PushClose();
        Frames(5);  // never run: the close ends the loop first
        EXPECT_EQ(RunGame(), 0);
        EXPECT_TRUE(reached);
        // Script left over proves the frames queued after the close never ran.
        EXPECT_FALSE(fake::ScriptEmpty());
        // The remaining checks cover teardown: window destroyed, display mode restored, class
        // unregistered, no GL context current, and the cursor counter back at 0.
        EXPECT_TRUE(GlLogHas("glDeleteTextures(1)")) << "the font's texture is deleted";
        EXPECT_FALSE(fake::WindowExists());
        EXPECT_FALSE(fake::DisplayModeChanged());
        EXPECT_FALSE(fake::ClassRegistered());
        EXPECT_FALSE(fake::ContextCurrent());
        EXPECT_EQ(fake::CursorCounter(), 0);
    }
}

TEST(GameProgram, EnterStartsTheLoadingPictureAndTwoSecondsLaterANewGame) {
    struct Case {
        int item;
        bool twoPlayers;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        Fresh();
        WriteMap(1, DefaultMap());
        // What an earlier game might have left behind.
        Do([] {
            player1.lives = 0, player1.points = 17;
            player2.lives = 1, player2.points = 9;
        });
        // Down moves the selection to item 2, the two-player game, and plays the menu sound
        // recorded at the end.
        if (c.item == 2) Tap(VK_DOWN);
        // Enter is read at 1000 ms, so loading ends between 2999 (1999 ms later) and 3001 (2001 ms
        // later).
        fake::PushClockMs(1000);
        KeyDown(VK_RETURN);
        Frames(1);
        int step = 0;
        Do([&] {
            ++step;
            EXPECT_TRUE(isLoading);
            EXPECT_FALSE(inMenu);
            EXPECT_EQ(twoPlayer, c.twoPlayers);
            ASSERT_FALSE(fake::Sounds().empty());
            EXPECT_EQ(fake::Sounds().back().path, kSwoosh);
            // The swoosh plays without holding up the frame.
            EXPECT_FALSE(Blocking(fake::Sounds().back()));
            EXPECT_EQ(fake::LastFrame().quads.size(), 9u) << "this frame still drew the menu";
        });
        KeyUp(VK_RETURN);
        Frames(1);
        Do([&] {
            ++step;
            const auto& quads = fake::LastFrame().quads;
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_EQ(quads[0].texture, TextureTable[LoadingTexture]);
            // The loading picture spans x 120 to 520 and y 440 down to 40, a 400 by 400 square.
            EXPECT_EQ(quads[0].v[0].x, 120);
            EXPECT_EQ(quads[0].v[0].y, 440);
            EXPECT_EQ(quads[0].v[2].x, 520);
            EXPECT_EQ(quads[0].v[2].y, 40);
        });
        fake::PushClockMs(2999);
        Frames(1);
        Do([&] {
            ++step;
            EXPECT_TRUE(isLoading);
            // The old game's lives are still there: nothing is reset until loading ends.
            EXPECT_EQ(player1.lives, 0);
        });
        fake::PushClockMs(3001);
        Frames(1);
        Do([&] {
            ++step;
            EXPECT_FALSE(isLoading);
            EXPECT_FALSE(roundOver);
            EXPECT_EQ(player1.lives, 3);
            EXPECT_EQ(player2.lives, 3);
            EXPECT_EQ(player1.points, 0);
            EXPECT_EQ(player2.points, 0);
            EXPECT_EQ(player1.x, 1);
            EXPECT_EQ(player1.y, 1);
            EXPECT_EQ(itemCount, c.twoPlayers ? 0 : 50);
            // The round's tick clock starts at the reading of the frame that ended loading.
            EXPECT_NEAR(lastTickTime, 3001.0, 0.01);
            EXPECT_EQ(fake::LastFrame().quads.size(), 1u)
                << "this frame still drew the loading picture";
        });
        Frames(1);
        Do([&] {
            ++step;
            // 4 × 59 = 236 is the count of edge cells of the 60 by 60 field, so the drawing holds
            // more than a border.
            EXPECT_GT(fake::LastFrame().quads.size(), 4 * 59u) << "the playfield is drawn";
            EXPECT_EQ(itemCount, c.twoPlayers ? 1 : 50)
                << "the first playing frame places the two-player item";
            // In both games the third and fourth texts are player 2's lives and points.
            EXPECT_EQ(fake::LastFrame().texts.size(), 4u);
            if (fake::LastFrame().texts.size() == 4u) {
                EXPECT_EQ(fake::LastFrame().texts[2].text, "Lives  =  3");
                EXPECT_EQ(fake::LastFrame().texts[3].text, "Points =  0");
            }
        });
        EXPECT_EQ(RunGame(), 0);
        // Five steps mean every Do ran.
        EXPECT_EQ(step, 5);
        const std::vector<std::string> expected = c.item == 2
                                                      ? std::vector<std::string>{kMenu, kSwoosh}
                                                      : std::vector<std::string>{kSwoosh};
        EXPECT_EQ(SoundPaths(), expected) << "loading completes without a sound";
    }
}

TEST(GameProgram, TheExitItemEndsTheProgramAfterItsFrameWithoutASound) {
    Fresh();
    // Up from item 1 wraps round to item 5.
    Tap(VK_UP);  // item 5
    KeyDown(VK_RETURN);
    Frames(1);
    Frames(10);  // never run
    EXPECT_EQ(RunGame(), 0);
    // The Tap's frames and the Enter frame; the ten frames after it were left in the script.
    EXPECT_EQ(fake::FramesRun(), 3);
    EXPECT_FALSE(fake::ScriptEmpty());
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{kMenu}) << "only Up made a sound";
    EXPECT_TRUE(GlLogHas("glDeleteTextures(1)"));
    EXPECT_FALSE(fake::WindowExists());
    EXPECT_FALSE(fake::DisplayModeChanged());
}

TEST(GameProgram, F1RebuildsTheWindowOncePerKeyDownAndChangesNothingElse) {
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        Fresh();
        WriteMap(1, DefaultMap());
        screen.reach();
        struct Snapshot {
            bool inMenu, isLoading, roundOver, paused, twoPlayer;
            MapGrid field;
            PlayerState p1, p2;
            int historyIndex, itemCount, menuSelection, mapSlot, speedLevel;
        };
        static Snapshot before, after;  // large: kept off the stack
        auto take = [](Snapshot& s) {
            s = {inMenu,
                 isLoading,
                 roundOver,
                 paused,
                 twoPlayer,
                 playfield,
                 player1,
                 player2,
                 historyIndex,
                 itemCount,
                 menuSelection,
                 mapSlot,
                 speedLevel};
        };
        int windows = 0;
        Do([&] {
            take(before);
            // Counted before F1 so the test needs to know nothing about how windows were made
            // earlier.
            windows = fake::CallCount("CreateWindowExA");
        });
        KeyDown(VK_F1);
        Frames(1);
        Do([&] {
            take(after);
            EXPECT_EQ(fake::CallCount("CreateWindowExA"), windows + 1);
            EXPECT_FALSE(glWindow.fullscreen);
            EXPECT_FALSE(fake::WindowFullscreen());
            EXPECT_EQ(fake::WindowTitle(), "Trevla - SnAkE");
            // The toggle clears the key, so the next frames with F1 still held do not toggle
            // again.
            EXPECT_EQ(KeyState[VK_F1], 0);
            // Every picture and the font, once per window.
            EXPECT_EQ(fake::TexturesGenerated(), 2 * (31 + 1)) << "all pictures loaded again";
            EXPECT_EQ(fake::TexturesAlive(), 31 + 1);
            EXPECT_TRUE(screen.holds());
            EXPECT_EQ(after.inMenu, before.inMenu);
            EXPECT_EQ(after.isLoading, before.isLoading);
            EXPECT_EQ(after.roundOver, before.roundOver);
            EXPECT_EQ(after.paused, before.paused);
            EXPECT_EQ(after.twoPlayer, before.twoPlayer);
            EXPECT_EQ(after.field.cells, before.field.cells);
            EXPECT_TRUE(SamePlayer(after.p1, before.p1));
            EXPECT_TRUE(SamePlayer(after.p2, before.p2));
            EXPECT_EQ(after.historyIndex, before.historyIndex);
            EXPECT_EQ(after.itemCount, before.itemCount);
        });
        Frames(3);  // F1 still held, but no new key-down: no toggle
        Do([&] { EXPECT_EQ(fake::CallCount("CreateWindowExA"), windows + 1); });
        KeyDown(VK_F1);  // key repeat
        Frames(1);
        Do([&] {
            EXPECT_EQ(fake::CallCount("CreateWindowExA"), windows + 2);
            // A second key-down toggles back to fullscreen.
            EXPECT_TRUE(fake::WindowFullscreen());
        });
        KeyUp(VK_F1);
        EXPECT_EQ(RunGame(), 0);
        EXPECT_TRUE(fake::Boxes().empty());
    }
}

TEST(GameProgram, AFailedF1RebuildEndsTheProgramAtOnce) {
    Fresh();
    // Queued inside Do, so the window at start-up is made normally and only the F1 rebuild fails.
    Do([] { fake::FailNext(fake::Op::CreateWindowExA); });
    KeyDown(VK_F1);
    Frames(1);
    Frames(5);  // never run
    EXPECT_EQ(RunGame(), 0);
    EXPECT_FALSE(fake::ScriptEmpty());
    EXPECT_FALSE(fake::WindowExists());
    ASSERT_FALSE(fake::Boxes().empty());
    EXPECT_EQ(fake::Boxes().back().text, "Window Creation Error.");
}

TEST(GameProgram, AMinimisedWindowDrawsNothingWhileTheLogicGoesOn) {
    Fresh();
    WriteMap(1, DefaultMap());
    Tap(VK_RETURN);
    // A nonzero high word of wParam is the minimised state of WM_ACTIVATE.
    fake::PushMessage(WM_ACTIVATE, WPARAM{1} << 16);  // minimised
    int swaps = 0;
    Do([&] { swaps = fake::SwapCount(); });
    Frames(2);
    // Moved in a Do so the next frame finds the two seconds of loading gone.
    Do([&] { fake::AdvanceClockMs(2001); });
    Frames(1);
    Do([&] {
        EXPECT_FALSE(windowActive);
        EXPECT_FALSE(isLoading) << "the loading completes";
        EXPECT_EQ(player1.lives, 3);
        EXPECT_EQ(fake::SwapCount(), swaps) << "nothing is swapped while minimised";
        // The frame being recorded got no clear, quads or text while minimised.
        EXPECT_EQ(fake::CurrentFrame().clears, 0);
        EXPECT_TRUE(fake::CurrentFrame().quads.empty());
        EXPECT_TRUE(fake::CurrentFrame().texts.empty());
    });
    KeyDown(VK_RIGHT);
    // One tick with Right held moves player 1 from x 1 to 2 and the history from slot 1 to 2.
    TickFrame();
    Do([&] {
        EXPECT_EQ(historyIndex, 2) << "the game goes on ticking";
        EXPECT_EQ(player1.x, 2);
    });
    // Back to active: the next frame clears once and prints the four HUD texts again.
    fake::PushMessage(WM_ACTIVATE, WA_ACTIVE);
    Frames(1);
    Do([&] {
        EXPECT_TRUE(windowActive);
        EXPECT_EQ(fake::LastFrame().clears, 1);
        EXPECT_EQ(fake::LastFrame().texts.size(), 4u);
    });
    EXPECT_EQ(RunGame(), 0);
}

}  // namespace
