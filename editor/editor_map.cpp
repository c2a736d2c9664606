/*
 * Moves the editor's grid to and from the map file of the slot in mapSlot.
 */
#include "editor/editor_map.h"

#include "editor/editor_state.h"
#include "mapfile/map_file.h"

namespace editor {

void LoadMap() {
    // The grid is cleared first, so a slot with no path leaves none of the previous map's cells.
    editorGrid = MapGrid{};
    if (const char* path = MapSlotPath(mapSlot)) {
        ReadMapFile(path, editorGrid);
    }
}

bool SaveMap(int* error) {
    if (error != nullptr) *error = 0;
    if (!IsPlayableMapSlot(mapSlot)) return true;
    return WriteMapFile(MapSlotPath(mapSlot), editorGrid, error);
}

}  // namespace editor
