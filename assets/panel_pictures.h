// The side panel's pictures of the game and the editor.
#pragma once

#include "assets/image.h"

Image PaintPlayerLabel(int player);  // 1 or 2
Image PaintGamePanelHeader();
Image PaintEditorPanelHeader();
