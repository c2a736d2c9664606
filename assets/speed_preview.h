// The menu's preview of a speed.
#pragma once

#include "assets/image.h"

Image PaintSpeedPreview(int level);  // 1 to 3
