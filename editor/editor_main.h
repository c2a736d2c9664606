// The editor program: start-up, the loop and the end. Its code is in
// namespace editor, apart from the game's (see game/game_main.h).
#pragma once

namespace editor {

// Always 0.
int EditorMain();

}  // namespace editor
