// The playfield's and the editor's cells, 8 by 8: the size they are drawn
// at, so nothing blurs.
#pragma once

#include "assets/image.h"

Image PaintWallCell();
Image PaintItemCell();
Image PaintSnakeCell(int player);  // 1 green, 2 blue
// The editor's empty cell, which shows the grid.
Image PaintEmptyCell();
// The cursor on a cell holding the code 0 to 4.
Image PaintCursorCell(int cellCode);
