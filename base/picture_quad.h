// One picture as one textured quad at depth 0, in the 640 by 480 view with
// the origin at the top-left corner. While a frame is being recorded
// (frame_record.h) the quads go into the record; otherwise they are drawn at
// once.
#pragma once

#include <GL/gl.h>

#include <array>

struct Corner {
    float x;
    float y;
    bool operator==(const Corner&) const = default;
};

// Corners in the order (left, bottom), (right, bottom), (right, top),
// (left, top), which get the texture coordinates (0, 0), (1, 0), (1, 1),
// (0, 1): the picture's first row is its bottom row, so it shows upright.
void DrawQuad(int entry, const std::array<Corner, 4>& corners);

// A picture stretched over the rectangle; bottom is the larger y.
void DrawPicture(int entry, float left, float top, float right, float bottom);

// A picture on one cell of the 60 by 60 grid: 8 by 8 units from
// (8 column, 8 row). Cells never overlap, so a frame may draw them grouped
// by picture.
void DrawCell(int entry, int column, int row);

// The corners of a cell, as DrawPicture would give them.
std::array<Corner, 4> CellCorners(int column, int row);

// The quad itself, drawn at once with its own bind.
void DrawQuadNow(GLuint texture, const std::array<Corner, 4>& corners);
