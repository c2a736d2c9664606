// Text through the font lists.
#pragma once

// printf-style text at the current raster position, cut at 255 characters.
void PrintText(const char* format, ...) __attribute__((format(printf, 1, 2)));
