// Text in the bitmap font.
#pragma once

// printf-style text at the current raster position, cut at 255 characters:
// recorded while a frame is open, otherwise drawn at once. The raster
// position moves on to the end of the text, so a following PrintText
// continues the line, and 2D texturing is on afterwards.
void PrintText(const char* format, ...) __attribute__((format(printf, 1, 2)));
