// The main menu's pictures but the speed and map previews.
#pragma once

#include "assets/image.h"

Image PaintMenuHeader();
Image PaintPreviewFrame();
Image PaintInfoPanel();
Image PaintMenuButton(int item, bool selected);  // item 1 to 5
Image PaintOnePlayerPreview();
Image PaintTwoPlayerPreview();
