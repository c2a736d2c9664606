/*
 * Defines the game's shared globals with their start values: the menu shown first, map slot 1,
 * speed 2, menu item 1, and every round flag, latch and quit request off.
 */
#include "game/game_state.h"

namespace game {

MapGrid playfield;
PlayerState player1;
PlayerState player2;

std::int32_t historyIndex = 0;
std::int32_t itemCount = 0;
RoundOutcome outcome = None;
float lastTickTime = 0.0f;
bool pauseLatch = false;

bool inMenu = true;
bool isLoading = false;
bool roundOver = false;
bool paused = false;
bool twoPlayer = false;
float loadingStartTime = 0.0f;
bool quitRequested = false;

int menuSelection = 1;
MapSlot mapSlot = 1;
int speedLevel = 2;

bool upLatch = false;
bool downLatch = false;
bool leftLatch = false;
bool rightLatch = false;
bool enterLatch = false;

// The values here must match the initializers above; a variable left out would carry its value
// from one run into the next.
void ResetGameState() {
    playfield = MapGrid{};
    player1 = PlayerState{};
    player2 = PlayerState{};
    historyIndex = 0;
    itemCount = 0;
    outcome = None;
    lastTickTime = 0.0f;
    pauseLatch = false;
    inMenu = true;
    isLoading = false;
    roundOver = false;
    paused = false;
    twoPlayer = false;
    loadingStartTime = 0.0f;
    quitRequested = false;
    mapSlot = 1;
    menuSelection = 1;
    speedLevel = 2;
    upLatch = false;
    downLatch = false;
    leftLatch = false;
    rightLatch = false;
    enterLatch = false;
}

}  // namespace game
