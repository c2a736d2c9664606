// Map grids for tests: drawn as text in one legend, read back in it, and the
// few whole grids that tests start from.
//
// Legend:
//   '#' Wall   '.' Empty   '*' Item   '1' Snake1   '2' Snake2
//   '?' the code 7 and '~' the code -1, which are no cell codes
//   'A' and 'B' Snake1 and Snake2 cells that the game's boards take for the
//   players' heads
// Any other character is drawn as Empty. Read back, every Snake1 cell shows
// '1', every Snake2 cell '2', and a code outside the legend 'X'.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_file.h"

namespace support {

using Drawing = std::initializer_list<std::string_view>;

std::int32_t CodeOf(char c);
char CharOf(std::int32_t code);

// Paints the rows onto the grid, the first character of the first row at
// (left, top); every character sets its cell, '.' included.
void Paint(MapGrid& grid, int left, int top, Drawing rows);
// `height` rows of `width` cells from (left, top), as text.
std::vector<std::string> Rows(const MapGrid& grid, int left, int top, int width, int height);

// A wall round the field and nothing else, as most maps are; with a drawing,
// painted inside the ring from (1, 1).
MapGrid WalledMap();
MapGrid WalledMap(Drawing rows);
// Every cell one of the five codes, each unlike its four neighbours; another
// `salt` gives another grid.
MapGrid PatternGrid(int salt = 0);
// Every cell `code`.
MapGrid FilledGrid(std::int32_t code);

}  // namespace support
