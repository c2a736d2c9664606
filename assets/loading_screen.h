// The loading picture, up for two seconds before every game.
#pragma once

#include "assets/image.h"

Image PaintLoadingScreen();
