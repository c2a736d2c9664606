// The editor's frame: the grid with its cursor, the side panel with the
// cursor's coordinates, the command list and the open prompt.
#pragma once

#include "manifest/pictures.h"

namespace editor {

// The picture of a cell holding `code`, with or without the cursor on it.
// Codes outside 0 to 4 (hand-made files) show as Empty, so the cursor stays
// visible on them.
EditorTexture CellTexture(int code, bool cursorHere);

// Draws one frame; always true.
bool DrawScene();
void DrawEditorGrid();
void DrawEditorPanel();

}  // namespace editor
