// The menu's preview of a map slot, drawn from the map it stands for.
#pragma once

#include "assets/image.h"

struct MapGrid;

Image PaintMapPreview(int slot, const MapGrid& grid);  // slot 1 to 5
