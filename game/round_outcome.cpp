/*
 * Runs the frame logic and the texts of a finished round from the lives and outcome that the tick
 * left in the shared game state. A restart goes through RoundSetup, and leaving clears roundOver
 * and sets inMenu.
 */
#include "game/round_outcome.h"

#include <GL/gl.h>

#include "base/print_text.h"
#include "base/sound.h"
#include "base/window_proc.h"
#include "game/game_state.h"
#include "game/round_setup.h"
#include "manifest/sounds.h"

namespace game {

namespace {

// Every exit to the menu ends here, both for ESC and for a SPACE that cannot restart.
void BackToMenu() {
    inMenu = true;
    roundOver = false;
    PlayWav(SoundPath(Sound::Buzzer), WavMode::Blocking);
}

void PrintAt(double x, double y, const char* text) {
    glRasterPos2d(x, y);
    PrintText("%s", text);
}

void PrintHeadline(const char* text) { PrintAt(150, 200, text); }
// This headline starts 20 units further right than PrintHeadline's.
void PrintWideHeadline(const char* text) { PrintAt(170, 200, text); }
void PrintRestartLine() { PrintAt(90, 250, "Press SPACE to restart"); }
void PrintMenuLine() { PrintAt(90, 250, "Press SPACE to return to Menu"); }

}  // namespace

void RoundOverFrame() {
    if (IsKeyDown(VK_ESCAPE)) {
        paused = false;
        BackToMenu();
    }
    if (IsKeyDown(VK_SPACE)) {
        // A restart needs both players alive and the level unfinished. For example, player 1 at 0
        // lives after Player1Died sends SPACE to the menu.
        if (player1.lives > 0 && player2.lives > 0 && outcome != LevelComplete) {
            roundOver = false;
            RoundSetup();
        } else {
            BackToMenu();
        }
    }
}

void DrawOutcomeText() {
    const int lives1 = player1.lives;
    const int lives2 = player2.lives;
    if (outcome == LevelComplete) {
        PrintHeadline("LEVEL COMPLETE!");
        PrintMenuLine();
    }
    // The draw and game-over texts come before BothDied. With lives 0 and 2 after BothDied, the
    // headline reads Player 1: GAME OVER.
    if (lives1 > 0 && outcome == Player1Died) {
        PrintHeadline("Player 1 died");
        PrintRestartLine();
    } else if (lives1 > 0 && lives2 > 0 && outcome == Player2Died) {
        // Player 2's death names the outcome, but when player 1 lost its last
        // life in the same tick SPACE returns to the menu: say so.
        PrintHeadline("Player 2 died");
        PrintRestartLine();
    } else if (lives1 <= 0 && lives2 <= 0) {
        PrintWideHeadline("Draw GAME");
        PrintMenuLine();
    } else if (lives1 <= 0) {
        PrintHeadline("Player 1: GAME OVER");
        PrintMenuLine();
    } else if (lives2 <= 0) {
        PrintHeadline("Player 2: GAME OVER");
        PrintMenuLine();
    } else if (outcome == BothDied) {
        PrintWideHeadline("Both died");
        PrintRestartLine();
    }
}

}  // namespace game
