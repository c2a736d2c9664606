// The editor's two file operations on its grid, for the slot in mapSlot.
#pragma once

namespace editor {

// Clears the editor's grid, then reads the slot's map into it (1 to 5 or the
// default map; any other slot leaves the grid empty).
void LoadMap();
// Writes the grid to the slot's map, for the slots 1 to 5 only: the default
// map is a template the editor never overwrites. False when the map was not
// saved (see WriteMapFile), with `error` (when given) set to the errno value
// of the reason.
bool SaveMap(int* error = nullptr);

}  // namespace editor
