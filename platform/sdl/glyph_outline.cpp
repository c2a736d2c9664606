/*
 * Turns a rasterised glyph into GetGlyphOutlineA's answer: the metrics come from the glyph's box
 * and advance, and for GGO_BITMAP its byte-packed rows are flipped to top-first order and padded
 * to 32 bits each. Only the identity matrix is served, and a null buffer or zero size asks for the
 * bitmap's size alone.
 */
#include "platform/sdl/glyph_outline.h"

#include <cstring>

namespace {

bool IsIdentity(const MAT2& matrix) {
    const auto is = [](const FIXED& f, short value) { return f.fract == 0 && f.value == value; };
    return is(matrix.eM11, 1) && is(matrix.eM12, 0) && is(matrix.eM21, 0) && is(matrix.eM22, 1);
}

bool IsBlank(const GlyphBitmap& glyph) {
    return glyph.width <= 0 || glyph.height <= 0 || glyph.bits.empty();
}

// Width 10 gives (10 + 31) / 32 * 4 = 4 bytes; width 33 gives 8.
DWORD RowBytes(const GlyphBitmap& glyph) { return static_cast<DWORD>((glyph.width + 31) / 32 * 4); }

// glBitmap's rows (bottom first, byte-packed) to Windows' rows (top first,
// each padded to 32 bits).
void CopyRowsTopDown(const GlyphBitmap& glyph, unsigned char* to) {
    const std::size_t packed = static_cast<std::size_t>((glyph.width + 7) / 8);
    const DWORD padded = RowBytes(glyph);
    // Clearing first leaves the padding after each packed row zero.
    std::memset(to, 0, static_cast<std::size_t>(padded) * static_cast<std::size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* from = &glyph.bits[static_cast<std::size_t>(row) * packed];
        // Source row 0 is the bottom row, so it lands in the last padded row.
        std::memcpy(to + static_cast<std::size_t>(glyph.height - 1 - row) * padded, from, packed);
    }
}

}  // namespace

GLYPHMETRICS GlyphMetricsOf(const GlyphBitmap& glyph) {
    GLYPHMETRICS metrics{};
    metrics.gmCellIncX = static_cast<short>(glyph.advance);
    metrics.gmCellIncY = 0;
    if (IsBlank(glyph)) {
        // The origin stays at 0, 0 from the zeroed struct, which is the pen position.
        metrics.gmBlackBoxX = 1;
        metrics.gmBlackBoxY = 1;
        return metrics;
    }
    metrics.gmBlackBoxX = static_cast<UINT>(glyph.width);
    metrics.gmBlackBoxY = static_cast<UINT>(glyph.height);
    metrics.gmptGlyphOrigin = POINT{glyph.left, glyph.top};
    return metrics;
}

DWORD CopyGlyphOutline(const GlyphBitmap& glyph,
                       UINT format,
                       GLYPHMETRICS* metrics,
                       DWORD bufferSize,
                       void* buffer,
                       const MAT2* matrix) {
    if (metrics == nullptr || matrix == nullptr || !IsIdentity(*matrix) ||
        (format != GGO_METRICS && format != GGO_BITMAP)) {
        return GDI_ERROR;
    }
    *metrics = GlyphMetricsOf(glyph);
    if (format == GGO_METRICS || IsBlank(glyph)) {
        return 0;
    }
    const DWORD size = RowBytes(glyph) * static_cast<DWORD>(glyph.height);
    if (buffer == nullptr || bufferSize == 0) {
        return size;
    }
    // A short buffer fails rather than receiving part of the bitmap.
    if (bufferSize < size) {
        return GDI_ERROR;
    }
    CopyRowsTopDown(glyph, static_cast<unsigned char*>(buffer));
    return size;
}
