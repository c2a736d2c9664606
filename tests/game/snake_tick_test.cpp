/*
 * Tests the per-frame snake rules through the board fixture, which builds a field from character
 * rows, holds keys and runs one frame at a time; IdleFrame and TickFrame both run a frame, and the
 * tests use TickFrame where the snakes must move. The game state is global (player1, player2,
 * playfield, KeyState, itemCount, roundOver, outcome, historyIndex), so every test calls
 * board::Start before touching it and then reads or sets those globals directly. Results are read
 * back with board::Rows, where '1' marks a player 1 cell, and with board::Count. The groups cover
 * steering, length and tail trimming, two-snake collisions, sounds, tick timing, the history ring,
 * the field edges and item placement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/window_proc.h"
#include "game/game_state.h"
#include "game/snake_tick.h"
#include "tests/fake/fake_platform.h"
#include "tests/game/board_fixture.h"

namespace {

using namespace game;

using Rows = std::vector<std::string>;

// An open field with a wall ring and one item out of the way, so that a
// one-player round is not complete at once.
void StartOpenRound(bool twoPlayers = false) {
    // 'A' puts player 1's head at x 4, y 4, and the one item sits at x 1, y 7.
    board::Start(
        {
            "##########",
            "#........#",
            "#........#",
            "#........#",
            "#...A....#",
            "#........#",
            "#........#",
            "#*.......#",
            "##########",
        },
        twoPlayers);
}

// Maps a direction to its arrow key; any value other than Up, Right or Down gives VK_LEFT.
int ArrowFor(Direction d) {
    switch (d) {
        case Up: return VK_UP;
        case Right: return VK_RIGHT;
        case Down: return VK_DOWN;
        default: return VK_LEFT;
    }
}

// The letter keys steer player 2, as the two-snake tests below show ('A' sends player 2 left).
int LetterFor(Direction d) {
    switch (d) {
        case Up: return 'W';
        case Right: return 'D';
        case Down: return 'S';
        default: return 'A';
    }
}

// ---------------------------------------------------------------------------
// Steering

struct SteerCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* what;
    // Set as both the current and the requested direction of both players before the frame.
    Direction heading;
    // Each direction listed here has both its arrow and its letter held, so both players see the
    // same keys.
    std::vector<Direction> held;
    // Requested direction that both players must have after one frame.
    Direction expected;
};

TEST(Steering, KeysAreTestedAgainstTheCurrentDirectionInTheirOrder) {
    // The expectations fit keys tested in the order Up, Right, Down, Left, with the last key that
    // is not opposite to the current heading winning. For example, heading Right with all four
    // held, Left is refused as opposite, so Down is the last one accepted.
    const std::vector<SteerCase> cases{
        {"the opposite alone is refused", Up, {Down}, Up},
        {"left and right together: left wins", Up, {Left, Right}, Left},
        {"up and down while heading right: down wins", Right, {Up, Down}, Down},
        {"all four while heading up: left wins", Up, {Up, Right, Down, Left}, Left},
        {"all four while heading right: down wins", Right, {Up, Right, Down, Left}, Down},
        {"all four while heading left: left wins", Left, {Up, Right, Down, Left}, Left},
        {"no key keeps the heading", Left, {}, Left},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOpenRound(true);
        // Setting both fields means no pending turn from board::Start can decide the result.
        player1.currentDirection = player1.requestedDirection = c.heading;
        player2.currentDirection = player2.requestedDirection = c.heading;
        // KeyState is global and the loop reuses it, so keys from the previous case are cleared
        // first.
        KeyState.fill(0);
        for (Direction d : c.held) {
            KeyState[ArrowFor(d)] = 1;
            KeyState[LetterFor(d)] = 1;
        }
        board::IdleFrame();
        EXPECT_EQ(player1.requestedDirection, c.expected);
        EXPECT_EQ(player2.requestedDirection, c.expected);
    }
}

TEST(Steering, NoSequenceOfPressesBetweenTwoTicksTurnsTheSnakeBack) {
    StartOpenRound();
    board::Hold({VK_RIGHT});
    board::IdleFrame();
    // A frame with no key held lies between the Right press and the Down press.
    board::Hold({});
    board::IdleFrame();
    board::Hold({VK_DOWN});  // refused against the current Up, not the pending Right
    board::IdleFrame();
    // The tick takes the pending Right, so the head moves from x 4 to x 5 and stays on row 4.
    board::TickFrame();
    EXPECT_EQ(player1.currentDirection, Right);
    EXPECT_EQ(player1.x, 5);
    EXPECT_EQ(player1.y, 4);
    EXPECT_FALSE(roundOver);
}

TEST(Steering, AtTheStartNeitherSnakeCanTurnBackBeforeItsFirstMove) {
    board::Start(
        {
            "#######",
            "#..B..#",
            "#.....#",
            "#.....#",
            "#..A..#",
            "#######",
        },
        true);
    // VK_DOWN is opposite to player 1's starting Up, and 'W' is opposite to player 2's starting
    // Down; both are refused, so player 1 goes from y 4 to 3 and player 2 from y 1 to 2.
    board::Hold({VK_DOWN, 'W'});
    board::TickFrame();
    EXPECT_EQ(player1.y, 3);  // went on Up
    EXPECT_EQ(player2.y, 2);  // went on Down
    EXPECT_FALSE(roundOver);
}

TEST(Steering, PlayerTwoKeysDoNotMoveAnythingInAOnePlayerRound) {
    StartOpenRound();
    // Player 2 is given a position even though the round has one player, so any move it made would
    // show here.
    player2.x = 2;
    player2.y = 2;
    board::Hold({'D'});
    board::TickFrame();
    EXPECT_EQ(player2.x, 2);
    EXPECT_EQ(player2.y, 2);
    EXPECT_EQ(player2.length, 1);
    EXPECT_EQ(player1.y, 3);
}

// ---------------------------------------------------------------------------
// Length and tails

TEST(SnakeLength, SettlesAtTwicePointsPlusTwoAndGrowsByTwoPerItem) {
    // The '*' on the short fourth row is a second item, so eating the first does not end the
    // level; itemCount ends at 1.
    board::Start(
        {
            "############",
            "#A...*.....#",
            "############",
            "#*#",
        },
        false);
    board::Hold({VK_RIGHT});
    const Rows expected{
        "#11..*.....#",  // 0 points: two cells from the first tick on
        "#.11.*.....#",
        "#..11*.....#",
        "#..111.....#",  // ate: three cells after that tick
        "#..1111....#",  // and four from the next tick on
        "#...1111...#",
    };
    // Before the first tick the snake is only its head cell.
    EXPECT_EQ(board::Rows(12, 2)[1], "#1...*.....#");
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 1));
        board::TickFrame();
        EXPECT_EQ(board::Rows(12, 2)[1], expected[tick]);
        // At every step the length field must match the number of Snake1 cells on the field.
        EXPECT_EQ(player1.length, board::Count(Snake1));
    }
    EXPECT_EQ(player1.points, 1);
    EXPECT_EQ(itemCount, 1);
    EXPECT_FALSE(roundOver);
}

// With 2 points the target length is 2 * 2 + 2 = 6. Starting from one cell, the snake gains one
// cell per tick, so it reaches six cells at tick 5 and then moves without growing.
TEST(SnakeLength, AfterARestartTheSnakeGrowsOneCellPerTickUpToItsPoints) {
    board::Start(
        {
            "############",
            "#A.........#",
            "############",
            "#*#",
        },
        false);
    player1.points = 2;  // carried over from the rounds before
    board::Hold({VK_RIGHT});
    const Rows expected{
        "#11........#",
        "#111.......#",
        "#1111......#",
        "#11111.....#",
        "#111111....#",
        "#.111111...#",
        "#..111111..#",
    };
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 1));
        board::TickFrame();
        EXPECT_EQ(board::Rows(12, 2)[1], expected[tick]);
    }
    EXPECT_EQ(player1.length, 6);
}

TEST(SnakeLength, TailsShrinkByAtMostOneCellPerFrame) {
    StartOpenRound();
    // With 1 point the target is 4 cells, which the snake reaches after the three ticks: 1, 2, 3,
    // 4.
    player1.points = 1;
    board::Hold({VK_RIGHT});
    for (int i = 0; i < 3; ++i) board::TickFrame();
    ASSERT_EQ(player1.length, 4);
    player1.points = 0;  // now two cells too long
    // The target is now 2, yet each frame removes only one cell: 4 becomes 3, then 2, then stays
    // at 2.
    const std::vector<int> lengths{3, 2, 2};
    for (int expected : lengths) {
        board::IdleFrame();
        EXPECT_EQ(player1.length, expected);
        EXPECT_EQ(board::Count(Snake1), expected);
    }
}

TEST(SnakeTick, AFourCellSnakeTurningInATwoByTwoSquareRunsIntoItsTail) {
    board::Start(
        {
            "#######",
            "#.....#",
            "#A....#",
            "#.....#",
            "#######",
            "#*#",
        },
        false);
    // One point gives four cells, and the five moves lay them out as the 2 by 2 block checked
    // below.
    player1.points = 1;
    const std::vector<int> turns{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT};
    for (int key : turns) {
        board::Hold({key});
        board::TickFrame();
    }
    EXPECT_EQ(board::Rows(7, 5),
              (Rows{
                  "#######",
                  "#.....#",
                  "#..11.#",
                  "#..11.#",
                  "#######",
              }));
    ASSERT_FALSE(roundOver);
    // The head at x 3, y 3 steps up onto x 3, y 2, which is still the tail cell, so the snake dies
    // there.
    board::Hold({VK_UP});
    board::TickFrame();
    EXPECT_TRUE(roundOver);
    EXPECT_EQ(outcome, Player1Died);
    EXPECT_EQ(player1.lives, 2);
    // After the death, player 1's coordinates are those of the cell it ran into.
    EXPECT_EQ(player1.x, 3);
    EXPECT_EQ(player1.y, 2);
}

// ---------------------------------------------------------------------------
// Two snakes

struct MeetingCase {
    const char* what;
    // Row 1 of a three-row field; the rows above and below are walls.
    const char* row;  // row 1 of a field walled above and below
    int p1Key, p2Key;
    RoundOutcome outcome;
    // Every player starts with 3 lives, so 2 means one life was lost and 1 means two were lost.
    int lives1, lives2, points1, points2;
};

// In the first three cases both heads enter the same cell, giving BothDied; player 1 loses a
// second life only when that cell is a wall. In the last three cases, which include heads swapping
// cells, the heads die apart and each loses one life. The outcome then names player 2 if player 2
// died, otherwise player 1.
TEST(SnakeTick, TwoSnakesMeetingFollowTheRowOrderOfBothTables) {
    const std::vector<MeetingCase> cases{
        {"heads enter the same empty cell", "#A.B#", VK_RIGHT, 'A', BothDied, 2, 2, 0, 0},
        {"heads enter the same item", "#A*B#", VK_RIGHT, 'A', BothDied, 2, 2, 1, 0},
        {"heads enter the same wall", "#A#B#", VK_RIGHT, 'A', BothDied, 1, 2, 0, 0},
        {"heads swap cells", "#.AB.#", VK_RIGHT, 'A', Player2Died, 2, 2, 0, 0},
        {"player 2 dies after player 1", "#A#.#B#", VK_RIGHT, 'A', Player2Died, 2, 2, 0, 0},
        {"player 1 dies while player 2 eats", "#A#*B#", VK_RIGHT, 'A', Player1Died, 2, 3, 0, 1},
    };
    for (const MeetingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh three-row field.
        board::Start({"#######", c.row, "#######"}, true);
        board::Hold({c.p1Key, c.p2Key});
        board::TickFrame();
        EXPECT_TRUE(roundOver);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(player1.lives, c.lives1);
        EXPECT_EQ(player2.lives, c.lives2);
        EXPECT_EQ(player1.points, c.points1);
        EXPECT_EQ(player2.points, c.points2);
        // Whatever was eaten, the round has its one item again in this frame.
        EXPECT_EQ(itemCount, 1);
        EXPECT_EQ(board::Count(Item), 1);
        // No sound is expected in any case, even where an item was eaten in the deadly tick.
        EXPECT_TRUE(fake::Sounds().empty()) << "a death is silent";
    }
}

TEST(SnakeTick, HeadsMeetingOnAnEmptyCellLeavePlayerOnesBodyThere) {
    board::Start({"#####", "#A.B#", "#####"}, true);
    board::Hold({VK_RIGHT, 'A'});
    board::TickFrame();
    // Both heads entered x 2, and the cell is left showing player 1.
    EXPECT_EQ(playfield.at(2, 1), Snake1);
    // The history grew for both, also at the tick of the death.
    EXPECT_EQ(historyIndex, 2);
    // Slot 1 was written by this tick, and it holds x 2 for player 2 as well, though player 2's
    // head never shows there.
    EXPECT_EQ(player2.historyX[1], 2);
}

TEST(SnakeTick, ACellWithAnUnknownCodeIsPassedThroughAndEmptiedByTheTail) {
    for (const char* code : {"?", "~"}) {
        SCOPED_TRACE(code);
        // The unknown code sits just right of the head, at x 2 on row 1.
        const std::string row = std::string("#A") + code + "...#";
        board::Start({"#######", row, "#######", "#*#"}, false);
        const char c = code[0];
        board::Hold({VK_RIGHT});
        const Rows expected{
            std::string("#1") + c + "...#",  // the head is on it; it keeps its code
            std::string("#.") + c + "1..#",
            "#..11.#",  // the tail has left it
        };
        for (const std::string& after : expected) {
            board::TickFrame();
            EXPECT_EQ(board::Rows(7, 2)[1], after);
        }
        EXPECT_FALSE(roundOver);
        // Passing over the unknown cell gives no point and costs no life.
        EXPECT_EQ(player1.points, 0);
        EXPECT_EQ(player1.lives, 3);
    }
}

TEST(SnakeTick, TheLastItemEndsTheLevelWithTheWinSoundPlayedToItsEnd) {
    board::Start({"#####", "#A*.#", "#####"}, false);
    board::Hold({VK_RIGHT});
    // With the blocking sound taking 500 ms, a tick end time read after the sound would lie about
    // 500 ms from the sound's clock, far outside the bound checked below.
    fake::SetSyncSoundLengthMs(500);
    board::TickFrame();
    EXPECT_TRUE(roundOver);
    EXPECT_EQ(outcome, LevelComplete);
    EXPECT_EQ(player1.lives, 3);
    EXPECT_EQ(player1.points, 1);
    ASSERT_EQ(fake::Sounds().size(), 1u);
    EXPECT_EQ(fake::Sounds()[0].path, "Data/sounds/ingame/win.wav");
    // A clear SND_ASYNC bit means the sound was played synchronously, to its end.
    EXPECT_EQ(fake::Sounds()[0].flags & SND_ASYNC, 0u);
    // The tick's end time was taken before the blocking sound.
    EXPECT_LT(fake::Sounds()[0].clockMs - lastTickTime, 1.0);
}

TEST(SnakeTick, EscAndPActInTheFrameAndADueTickStillRuns) {
    struct Case {
        int key;
        const char* sound;
        bool* flag;
    };
    // Each case pairs a key with its expected sound and a pointer to the global flag it must set,
    // so one loop checks both keys.
    for (const Case& c : {Case{VK_ESCAPE, "Data/sounds/menu/buzzer.wav", &inMenu},
                          Case{'P', "Data/sounds/menu/menu.wav", &paused}}) {
        SCOPED_TRACE(c.sound);
        StartOpenRound();
        board::Hold({c.key});
        board::TickFrame();
        EXPECT_TRUE(*c.flag);
        ASSERT_EQ(fake::Sounds().size(), 1u);
        EXPECT_EQ(fake::Sounds()[0].path, c.sound);
        EXPECT_EQ(fake::Sounds()[0].flags & SND_ASYNC, 0u) << "played to its end";
        // The head moved from y 4 to y 3, so the tick still ran in the same frame as the key.
        EXPECT_EQ(player1.y, 3) << "the due tick ran";
    }
}

TEST(SnakeTick, PauseActsOncePerPress) {
    StartOpenRound();
    board::Hold({'P'});
    board::IdleFrame();
    ASSERT_TRUE(paused);
    // The latch stays set while P is held, so the next frame does not pause again.
    EXPECT_TRUE(pauseLatch);
    paused = false;  // as if resumed by SPACE with P still held
    board::IdleFrame();
    EXPECT_FALSE(paused);
    // Only the first pause played its sound.
    EXPECT_EQ(fake::Sounds().size(), 1u);
}

// ---------------------------------------------------------------------------
// Timing

TEST(TickTiming, ATickComesAtTheFirstFrameOneIntervalAfterTheLastTickEnded) {
    struct Case {
        int speed;
        // Each frame runs at a multiple of 16 ms. At speed 1 there is no tick at 192 and one at
        // 208. The next interval is counted from 208, so the following tick comes at 416, not 400.
        std::vector<double> tickTimes;  // with a frame every 16 ms from 0
    };
    const std::vector<Case> cases{
        {1, {208, 416, 624}},
        {2, {112, 224, 336}},
        {3, {64, 128, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        StartOpenRound();
        speedLevel = c.speed;
        std::vector<double> ticks;
        // The loop runs frames only up to the last expected tick time.
        for (double t = 16; t <= c.tickTimes.back(); t += 16) {
            fake::SetClockMs(t);
            const int before = historyIndex;
            board::IdleFrame();
            // Each tick advances historyIndex by one, which is how a tick is spotted here.
            if (historyIndex != before) ticks.push_back(t);
            if (roundOver) break;
            // keep the snake going round so that it stays alive
            player1.requestedDirection = player1.currentDirection == Up ? Right : Up;
        }
        EXPECT_EQ(ticks, c.tickTimes);
    }
}

TEST(TickTiming, MissedTicksAreNotMadeUp) {
    StartOpenRound();
    // A single tick runs at 350; the intervals missed before it are dropped.
    fake::SetClockMs(350);  // three intervals late
    board::IdleFrame();
    EXPECT_EQ(historyIndex, 2);
    board::IdleFrame();
    EXPECT_EQ(historyIndex, 2);
    // 449 is 99 ms after the late tick and 451 is 101 ms after it, so the interval counts from the
    // tick at 350.
    fake::SetClockMs(449);
    board::IdleFrame();
    EXPECT_EQ(historyIndex, 2);
    fake::SetClockMs(451);
    board::IdleFrame();
    EXPECT_EQ(historyIndex, 3);
}

// ---------------------------------------------------------------------------
// Long rounds, open borders and full fields

// A two-cell snake going round a 3 by 3 loop for longer than the history is
// long: it keeps exactly its two cells.
TEST(SnakeTick, ARoundMayLastLongerThanTheHistoryHoldsTicks) {
    board::Start(
        {
            "#####",
            "#...#",
            "#.#.#",
            "#A..#",
            "#####",
            "#*#",
        },
        false);
    // The wall count is taken at the start so that, after the ring wraps, tail trimming is shown
    // never to erase a wall.
    const int walls = board::Count(Wall);
    const int ticks = kHistorySize + 5000;
    for (int i = 0; i < ticks; ++i) {
        // Clockwise round the inner wall.
        if (player1.x == 1 && player1.y == 3) board::Hold({VK_UP});
        if (player1.x == 1 && player1.y == 1) board::Hold({VK_RIGHT});
        if (player1.x == 3 && player1.y == 1) board::Hold({VK_DOWN});
        if (player1.x == 3 && player1.y == 3) board::Hold({VK_LEFT});
        board::TickFrame();
        ASSERT_FALSE(roundOver) << "tick " << i;
    }
    EXPECT_EQ(player1.length, 2);
    EXPECT_EQ(board::Count(Snake1), 2);
    EXPECT_EQ(board::Count(Wall), walls);
    EXPECT_EQ(board::Count(Item), 1);
    // However many ticks pass, historyIndex stays inside the ring.
    EXPECT_LT(historyIndex, kHistorySize);
}

// The same moves give the same field wherever in the history ring the round
// starts, also across its end.
TEST(SnakeTick, TheHistoryRingWrapsWithoutChangingWhatHappens) {
    auto play = [](int firstHistoryIndex) {
        // The third argument sets the history slot where the round begins.
        board::Start(
            {
                "#########",
                "#......B#",
                "#...A...#",
                "#..*....#",
                "#########",
            },
            true,
            firstHistoryIndex);
        std::vector<Rows> fields;
        for (int key : {VK_LEFT, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_UP}) {
            // Player 2 holds 'A' every tick, so both snakes write to the ring.
            board::Hold({key, 'A'});
            board::TickFrame();
            fields.push_back(board::Rows(9, 5));
        }
        return fields;
    };
    // Slot 1 is the start index taken as the reference.
    const std::vector<Rows> reference = play(1);
    // Starting 3 slots before the ring's end, at its last slot, and at 0 makes the seven ticks
    // cross the wrap, or start right after it.
    for (int first : {kHistorySize - 3, kHistorySize - 1, 0}) {
        SCOPED_TRACE("history starts at " + std::to_string(first));
        EXPECT_EQ(play(first), reference);
        // Player 1 eats the item at x 3, y 3 on its second move, so it grows to four cells.
        EXPECT_EQ(player1.length, 4);
    }
}

struct EdgeCase {
    const char* what;
    int x, y;
    int key;  // 0: keep heading Up
};

TEST(SnakeTick, AHeadLeavingTheFieldMeetsAWallAndTouchesNothing) {
    const std::vector<EdgeCase> cases{
        {"empty field, start at column 0 row 0", 0, 0, 0},
        {"left edge", 0, 30, VK_LEFT},
        {"right edge", 59, 30, VK_RIGHT},
        {"top edge", 30, 0, VK_UP},
        {"bottom edge", 30, 59, VK_DOWN},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty row list gives a field with no walls, so the head leaves it on the first tick.
        board::Start({}, false);
        // One item is placed away from the edge so the round is not complete and no item is added.
        playfield.at(10, 10) = Item;
        itemCount = 1;
        player1.x = c.x, player1.y = c.y;
        // The bottom-edge case starts heading Right, because Down against a heading of Up would be
        // refused.
        board::StartSnake(player1, c.key == VK_DOWN ? Right : Up);
        playfield.at(c.x, c.y) = Snake1;
        // The field before the tick, kept so the test can show that no cell was written.
        const MapGrid before = playfield;
        KeyState.fill(0);
        // Only the arrow key for player 1 is held; key 0 leaves the heading Up, which takes the
        // head off row 0.
        if (c.key) KeyState[c.key] = 1;
        board::TickFrame();
        EXPECT_TRUE(roundOver);
        EXPECT_EQ(outcome, Player1Died);
        EXPECT_EQ(player1.lives, 2);
        EXPECT_EQ(playfield.cells, before.cells);
    }
}

TEST(SnakeTick, BothHeadsLeavingTheFieldAtTheSameCellCostPlayerOneTwoLives) {
    board::Start({}, true);
    // Both on column 0, row 5, both stepping left onto (-1, 5).
    player1.x = player2.x = 0;
    player1.y = player2.y = 5;
    board::StartSnake(player1, Left);
    board::StartSnake(player2, Left);
    board::TickFrame();
    // As when both heads enter the same wall, player 1 loses two lives and player 2 loses one.
    EXPECT_EQ(outcome, BothDied);
    EXPECT_EQ(player1.lives, 1);
    EXPECT_EQ(player2.lives, 2);
}

TEST(SnakeTick, ATailCellOutsideTheFieldIsNotWritten) {
    board::Start({}, false);
    player1.historyX[0] = -1;
    player1.historyY[0] = 5;
    player1.tailIndex = 0;
    player1.length = 2;
    const MapGrid before = playfield;
    // The tail entry lies at x -1, which is off the field. TrimTail still advances the tail and
    // shortens the snake, but it writes no cell.
    TrimTail(player1);
    EXPECT_EQ(playfield.cells, before.cells);
    EXPECT_EQ(player1.tailIndex, 1);
    EXPECT_EQ(player1.length, 1);
}

TEST(TwoPlayerItem, NoFreeCellMeansNoItemThisFrameAndTheGameGoesOn) {
    board::Start({}, true);
    // Every inner cell becomes a wall, leaving only the outer ring empty, and the two snake heads
    // are then placed on top.
    for (int y = 1; y < kMapSize - 1; ++y)
        for (int x = 1; x < kMapSize - 1; ++x) playfield.at(x, y) = Wall;
    // The outer ring is empty, but items never go there.
    playfield.at(5, 5) = Snake1;
    player1.x = player1.y = 5;
    playfield.at(9, 9) = Snake2;
    player2.x = player2.y = 9;
    board::IdleFrame();
    EXPECT_EQ(itemCount, 0);
    EXPECT_EQ(board::Count(Item), 0);
    // With no free cell, each frame again places nothing and ends no round.
    board::IdleFrame();
    EXPECT_EQ(itemCount, 0);

    // Once an inner cell is freed, the next frame places the missing item in that one cell.
    playfield.at(30, 40) = Empty;
    board::IdleFrame();
    EXPECT_EQ(itemCount, 1);
    EXPECT_EQ(playfield.at(30, 40), Item);
}

TEST(TwoPlayerItem, IsPlacedOnAnEmptyInnerCell) {
    board::Start({}, true);
    for (int round = 0; round < 50; ++round) {
        itemCount = 0;
        // Every cell is cleared, so all inner cells are free before each placement.
        for (auto& row : playfield.cells) row.fill(Empty);
        board::IdleFrame();
        ASSERT_EQ(itemCount, 1);
        ASSERT_EQ(board::Count(Item), 1);
        // Rows 0 and 59 and columns 0 and 59 must never hold the item.
        for (int i = 0; i < kMapSize; ++i) {
            EXPECT_NE(playfield.at(i, 0), Item);
            EXPECT_NE(playfield.at(i, kMapSize - 1), Item);
            EXPECT_NE(playfield.at(0, i), Item);
            EXPECT_NE(playfield.at(kMapSize - 1, i), Item);
        }
    }
}

}  // namespace
