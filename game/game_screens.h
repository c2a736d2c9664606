// The game's screens: the loading picture, the playfield with its side panel
// and the lives and points; the menu and the texts over the playfield are
// drawn by their own files.
#pragma once

namespace game {

// Draws the screen that the flags select; always true.
bool DrawScene();
void DrawLoadingScreen();
void DrawPlayfield();
void DrawHud();

}  // namespace game
