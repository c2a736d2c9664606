// Drawing a recorded frame: its steps in order, runs of cells grouped by
// picture and runs of texts from the font texture.
#pragma once

#include "base/frame_record.h"

void DrawFrameRecord(const FrameRecord& record);
