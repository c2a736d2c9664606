// The game program: start-up, the main loop and the exit.
//
// All of the game's code is in namespace game and all of the editor's in
// namespace editor: both programs have a DrawScene, a quitRequested and
// texture entries of the same names, and so their code can still be linked
// into one binary.
#pragma once

namespace game {

// Returns the exit code.
int GameMain();

}  // namespace game
