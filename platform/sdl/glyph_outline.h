// A rasterised glyph as Windows' GetGlyphOutlineA hands it out: the glyph
// metrics and the 1-bit bitmap with rows from the top, each padded to 32 bits.
// Pure, so tests can check the conversion without a display.
#pragma once

#include "platform/platform.h"
#include "platform/sdl/glyph_raster.h"

// The black box, the box's top-left corner from the pen position (y upward)
// and the advance. A blank glyph has a 1 by 1 box at the pen position.
GLYPHMETRICS GlyphMetricsOf(const GlyphBitmap& glyph);

// Serves one GetGlyphOutlineA call for `glyph` (GGO_METRICS or GGO_BITMAP,
// identity matrix only): fills `metrics`, copies the bitmap when a buffer is
// given, and returns the bitmap's size (0 for a blank glyph) or GDI_ERROR.
DWORD CopyGlyphOutline(const GlyphBitmap& glyph,
                       UINT format,
                       GLYPHMETRICS* metrics,
                       DWORD bufferSize,
                       void* buffer,
                       const MAT2* matrix);
