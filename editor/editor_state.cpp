/*
 * Defines the editor's shared state with its start values: the default slot, the cursor on its
 * lowest cell, and every prompt, latch and quit request off.
 */
#include "editor/editor_state.h"

namespace editor {

MapGrid editorGrid;
MapSlot mapSlot = kDefaultMapSlot;
std::int32_t cursorX = kCursorMin;
std::int32_t cursorY = kCursorMin;
bool loadPrompt = false;
bool savePrompt = false;
bool spaceLatch = false;
bool helpLatch = false;
bool quitRequested = false;

void ResetEditorState() {
    cursorX = kCursorMin;
    cursorY = kCursorMin;
    loadPrompt = false;
    savePrompt = false;
    spaceLatch = false;
    helpLatch = false;
    quitRequested = false;
    editorGrid = MapGrid{};
    mapSlot = kDefaultMapSlot;
}

}  // namespace editor
