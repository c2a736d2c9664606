/*
 * Converts between map characters and cell codes so tests can build map grids from text and print
 * them back. Paint writes drawing rows into a grid, and Rows reads a region back as strings.
 * WalledMap, PatternGrid and FilledGrid make whole grids to start from. The two conversions nearly
 * invert each other: 'A' and '1' both read back as '1', unknown characters become Empty and print
 * as '.', and unknown codes print as 'X'.
 */
#include "tests/support/board.h"

namespace support {

std::int32_t CodeOf(char c) {
    switch (c) {
        case '#': return Wall;
        case '*': return Item;
        case 'A':
        case '1': return Snake1;
        case 'B':
        case '2': return Snake2;
        case '?': return 7;
        case '~': return -1;
        default: return Empty;
    }
}

char CharOf(std::int32_t code) {
    switch (code) {
        case Empty: return '.';
        case Wall: return '#';
        case Item: return '*';
        case Snake1: return '1';
        case Snake2: return '2';
        case 7: return '?';
        case -1: return '~';
        default: return 'X';
    }
}

// Row i of the drawing lands on grid row top + i and column j on left + j. Rows may differ in
// length, and only the cells they cover are written.
void Paint(MapGrid& grid, int left, int top, Drawing rows) {
    int y = top;
    for (std::string_view row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            grid.at(left + x, y) = CodeOf(row[x]);
        }
        ++y;
    }
}

std::vector<std::string> Rows(const MapGrid& grid, int left, int top, int width, int height) {
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) row += CharOf(grid.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

MapGrid WalledMap() {
    MapGrid grid;
    for (int i = 0; i < kMapSize; ++i) {
        grid.at(i, 0) = grid.at(i, kMapSize - 1) = Wall;
        grid.at(0, i) = grid.at(kMapSize - 1, i) = Wall;
    }
    return grid;
}

// Painting at (1, 1) puts the drawing's first character in the first cell inside the walls.
MapGrid WalledMap(Drawing rows) {
    MapGrid grid = WalledMap();
    Paint(grid, 1, 1, rows);
    return grid;
}

MapGrid PatternGrid(int salt) {
    MapGrid grid;
    for (int y = 0; y < kMapSize; ++y) {
        // Codes stay in 0 to 4 for non-negative salt, for example salt 0 gives (1, 1) code (7 + 3)
        // % 5 = 0 and (1, 0) code 7 % 5 = 2.
        for (int x = 0; x < kMapSize; ++x) grid.at(x, y) = (x * 7 + y * 3 + salt) % 5;
    }
    return grid;
}

MapGrid FilledGrid(std::int32_t code) {
    MapGrid grid;
    for (auto& row : grid.cells) row.fill(code);
    return grid;
}

}  // namespace support
