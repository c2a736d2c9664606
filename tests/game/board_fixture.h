// Small playfields drawn as text for tests of the playing logic, in the
// board legend of tests/support/board.h: 'A' and 'B' are player 1's and
// player 2's heads, '1' and '2' their other cells. Read back, every Snake1
// cell shows '1' and every Snake2 cell '2'.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/gl_window.h"
#include "base/window_proc.h"
#include "game/frame_timer.h"
#include "game/game_random.h"
#include "game/game_state.h"
#include "game/snake_tick.h"
#include "tests/fake/fake_platform.h"
#include "tests/support/board.h"

namespace board {

using namespace game;

inline void StartSnake(PlayerState& player, Direction heading) {
    player.historyX[HistorySlot(historyIndex - 1)] = player.x;
    player.historyY[HistorySlot(historyIndex - 1)] = player.y;
    player.requestedDirection = player.currentDirection = heading;
    player.tailIndex = HistorySlot(historyIndex - 1);
    player.length = 1;
    player.lives = 3;
}

// Fresh program state and a round on the drawn board, at its top-left
// corner (the rest of the field empty), set up as a new round is: both
// snakes one cell long, player 1 heading Up and player 2 Down, the clock and
// the last tick at 0. `firstHistoryIndex` lets a test start the round at any
// place of the history ring.
inline void Start(std::initializer_list<std::string_view> rows,
                  bool twoPlayers,
                  int firstHistoryIndex = 1) {
    ResetGameState();
    ResetGlWindowState();
    fake::Reset();
    StartFrameTimer();
    SeedGameRandom(0);
    inMenu = false;
    twoPlayer = twoPlayers;
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            playfield.at(x, y) = support::CodeOf(row[x]);
            if (row[x] == 'A') player1.x = x, player1.y = y;
            if (row[x] == 'B') player2.x = x, player2.y = y;
            if (row[x] == '*') ++itemCount;
        }
        ++y;
    }
    historyIndex = firstHistoryIndex;
    StartSnake(player1, Up);
    StartSnake(player2, Down);
    lastTickTime = static_cast<float>(ReadFrameTimer());
}

// The top-left `width` by `height` cells of the playfield as text.
inline std::vector<std::string> Rows(int width, int height) {
    return support::Rows(playfield, 0, 0, width, height);
}

inline int Count(std::int32_t code) {
    int n = 0;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) n += playfield.at(x, y) == code;
    return n;
}

// Exactly these keys down.
inline void Hold(std::initializer_list<int> keys) {
    KeyState.fill(0);
    for (int vk : keys) KeyState[vk] = 1;
}

// A playing frame in which a tick is due.
inline void TickFrame() {
    fake::AdvanceClockMs(TickInterval(speedLevel) + 1.0);
    PlayingFrame();
}

// A playing frame with no tick: the clock stands where the last tick left it.
inline void IdleFrame() { PlayingFrame(); }

}  // namespace board
