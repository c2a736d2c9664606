// A run of grid cells drawn grouped by picture: one bind and one batch of
// quads per picture, from vertex arrays that are built again only when a
// cell has changed. Cells never overlap, so the grouping shows the same
// picture as drawing them one by one.
#pragma once

#include <span>

#include "base/frame_record.h"

void DrawCellBatch(std::span<const CellItem> cells);
