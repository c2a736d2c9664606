// The playfield and both players made ready for a round, and the random
// cells that items go to.
#pragma once

namespace game {

// Items go within columns and rows 1 to 58, never in the outer ring.
// The number of Empty cells there.
int CountEmptyInnerCells();
// A random cell there: x from one draw, then y from the next.
void DrawInnerCell(int& x, int& y);

// Prepares the playfield and both players for a round from the map of mapSlot.
void RoundSetup();

}  // namespace game
