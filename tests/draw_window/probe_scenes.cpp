/*
 * Builds the scene tables the draw probe walks, one for the game and one for the editor. Each
 * entry pairs a setup that resets its program's state and then sets the globals for one screen
 * with a draw function and, for bench entries, a change made every frame. The game table covers
 * every menu selection, loading, the playfield under each round outcome and with pause, a real
 * round on map 4, and two frames of the probe's own that cost only text or only a clear. The
 * editor table shows the default map or a made-up grid, with or without a prompt open. The four
 * exported functions hand out these static tables and each program's picture list as spans.
 */
#include "probe_scenes.h"

#include <GL/gl.h>

#include "base/frame_record.h"
#include "base/print_text.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "game/game_random.h"
#include "game/game_screens.h"
#include "game/game_state.h"
#include "game/round_setup.h"
#include "manifest/pictures.h"
#include "mapfile/map_file.h"

namespace {

// Every cell code, the unknown 7 and -1 among them, scattered over the field
// inside a wall ring.
MapGrid EveryCode() {
    // The codes 7 and -1 are outside the named cell values, so the frames show how unknown codes
    // are drawn next to known ones.
    static constexpr std::int32_t kCodes[] = {Empty, Wall, Item, Snake1, Snake2, 7, -1};
    MapGrid grid;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const bool ring = x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1;
            // Values 0 to 6 pick a code and 7 to 10 leave the cell Empty: x=1, y=2 gives 13 % 11 =
            // 2, which is Item. Because 7 is coprime to 11, every 11 cells along a row run through
            // all eleven values, so every code turns up in every row.
            const int pick = (x * 7 + y * 3) % 11;
            grid.at(x, y) = ring ? Wall : pick < 7 ? kCodes[pick] : Empty;
        }
    }
    return grid;
}

// Walls and items in turn, the editor's worst case.
MapGrid Alternating() {
    MapGrid grid;
    for (int y = 0; y < kMapSize; ++y) {
        // A checkerboard with no border ring: each cell differs from all four of its neighbours,
        // so no two cells next to each other share a picture.
        for (int x = 0; x < kMapSize; ++x) grid.at(x, y) = (x + y) % 2 == 0 ? Wall : Item;
    }
    return grid;
}

namespace gamescenes {

using namespace game;

// The state is reset first so nothing is left over from the scene before. The fixed slot and speed
// make the menu's text the same on every run.
void Menu(int item) {
    ResetGameState();
    menuSelection = item;
    mapSlot = 4;
    speedLevel = 3;
}

// roundOver follows from the outcome, so a None ending always means a round still running. The
// scores of 17 and 100 put a two-digit and a three-digit number on screen.
void Field(int lives1, int lives2, RoundOutcome ending) {
    ResetGameState();
    inMenu = false;
    playfield = EveryCode();
    player1.lives = lives1;
    player1.points = 17;
    player2.lives = lives2;
    player2.points = 100;
    outcome = ending;
    roundOver = ending != None;
}

// Map 4 of the data tree as a one-player round starts on it.
void PlayingMap4() {
    ResetGameState();
    // A fixed seed makes any random choice in RoundSetup repeat, so the frame is the same on every
    // run.
    SeedGameRandom(0);
    inMenu = false;
    mapSlot = 4;
    player1.lives = player2.lives = 3;
    RoundSetup();
}

// A tick's worth of change: player 1's head cell comes and goes.
void MoveHead(int frame) { playfield.at(player1.x, player1.y) = frame % 2 == 0 ? Snake1 : Empty; }

// 95 characters in five lines, on black: the cost of text alone.
bool DrawText95() {
    ClearFrame();
    glLoadIdentity();
    for (int line = 0; line < 5; ++line) {
        // The five lines start at y = 40, 70, 100, 130 and 160.
        glRasterPos2d(20, 40 + 30 * line);
        PrintText("Line %d: 0123456789", line);  // 19 characters
    }
    return true;
}

// The frame with nothing drawn, as a baseline for the cost of the other scenes.
bool DrawClearOnly() {
    ClearFrame();
    glLoadIdentity();
    return true;
}

// change is null except for the bench scene. draw-game is both players out of lives with the
// BothDied ending.
constexpr Scene kScenes[] = {
    {"menu-1", [] { Menu(1); }, DrawScene, nullptr},
    {"menu-2", [] { Menu(2); }, DrawScene, nullptr},
    {"menu-3", [] { Menu(3); }, DrawScene, nullptr},
    {"menu-4", [] { Menu(4); }, DrawScene, nullptr},
    {"menu-5", [] { Menu(5); }, DrawScene, nullptr},
    {"loading",
     [] {
         ResetGameState();
         inMenu = false;
         isLoading = true;
     },
     DrawScene,
     nullptr},
    {"playfield", [] { Field(2, 3, None); }, DrawScene, nullptr},
    {"paused",
     [] {
         // paused is set after Field because Field resets the game state.
         Field(2, 3, None);
         paused = true;
     },
     DrawScene,
     nullptr},
    {"level-complete", [] { Field(3, 3, LevelComplete); }, DrawScene, nullptr},
    {"player-1-died", [] { Field(2, 3, Player1Died); }, DrawScene, nullptr},
    {"player-2-died", [] { Field(3, 2, Player2Died); }, DrawScene, nullptr},
    {"both-died", [] { Field(1, 1, BothDied); }, DrawScene, nullptr},
    {"draw-game", [] { Field(0, 0, BothDied); }, DrawScene, nullptr},
    {"player-1-game-over", [] { Field(0, 2, Player1Died); }, DrawScene, nullptr},
    {"player-2-game-over", [] { Field(2, 0, Player2Died); }, DrawScene, nullptr},
    {"over-and-paused",
     [] {
         // A round that is already over and also paused, to show how the two screens combine.
         Field(2, 3, Player1Died);
         paused = true;
     },
     DrawScene,
     nullptr},
    {"playing-map4", PlayingMap4, DrawScene, MoveHead},
    {"text95", [] {}, DrawText95, nullptr},
    {"clear-only", [] {}, DrawClearOnly, nullptr},
};

}  // namespace gamescenes

namespace editorscenes {

using namespace editor;

// The editor state is reset before the grid and cursor are set, so no prompt stays open from an
// earlier scene.
void Grid(const MapGrid& grid, int x, int y) {
    ResetEditorState();
    editorGrid = grid;
    cursorX = x;
    cursorY = y;
}

MapGrid DefaultMap() {
    MapGrid grid;
    ReadMapFile(MapSlotPath(kDefaultMapSlot), grid);
    return grid;
}

// The cursor steps right and back, as a held arrow key moves it.
void StepCursor(int frame) { cursorX = frame % 2 == 0 ? 20 : 21; }

// The cursor (8, 1) of cursor-on-snake2 gives (56 + 3) % 11 = 4, which is Snake2 in EveryCode. In
// save-prompt, (58, 58) is the last cell inside the wall ring. The stress scene puts the
// checkerboard under an open prompt while the cursor moves.
constexpr Scene kScenes[] = {
    {"default-map", [] { Grid(DefaultMap(), 1, 1); }, DrawScene, nullptr},
    {"load-prompt",
     [] {
         Grid(DefaultMap(), 20, 30);
         loadPrompt = true;
     },
     DrawScene,
     nullptr},
    {"save-prompt",
     [] {
         Grid(EveryCode(), 58, 58);
         savePrompt = true;
     },
     DrawScene,
     nullptr},
    {"cursor-on-snake2", [] { Grid(EveryCode(), 8, 1); }, DrawScene, nullptr},
    {"stress-load-prompt",
     [] {
         Grid(Alternating(), 20, 30);
         loadPrompt = true;
     },
     DrawScene,
     StepCursor},
};

}  // namespace editorscenes

}  // namespace

// Each span views a static array, so it stays valid for the whole run.
std::span<const Scene> GameScenes() { return gamescenes::kScenes; }
std::span<const Scene> EditorScenes() { return editorscenes::kScenes; }
std::span<const char* const> GamePictures() { return game::kGameTextureFiles; }
std::span<const char* const> EditorPictures() { return editor::kEditorTextureFiles; }
