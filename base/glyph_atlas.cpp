/*
 * Converts the glyph bitmaps that GetGlyphOutlineA gives into glBitmap's layout, then packs all
 * 256 of them into one alpha picture whose sides are powers of two. FontGlyphOf copies each
 * 32-bit-padded, top-down bitmap into byte-packed rows, bottom row first. PackGlyphs sizes one
 * cell from the widest and tallest glyph, places code n in column n % 16 and row n / 16 of the
 * grid, and sets 255 in the picture wherever BitAt finds a glyph bit. No GL call is made here.
 */
#include "base/glyph_atlas.h"

#include <algorithm>
#include <cstddef>

namespace {

// 16 by 16 cells hold exactly the kGlyphCodes = 256 codes.
constexpr int kGridSide = 16;

// Bytes in one packed row, rounded up: width 9 gives 2, width 8 gives 1.
int RowBytes(int width) { return (width + 7) / 8; }

bool BitAt(const FontGlyph& glyph, int x, int y) {
    // Pixel x = 10 of a 12-wide glyph is in byte y * 2 + 1 under mask 0x80 >> 2 = 0x20; a byte
    // beyond the rows reads as unset.
    const auto byte = static_cast<std::size_t>(y * RowBytes(glyph.width) + x / 8);
    return byte < glyph.rows.size() && (glyph.rows[byte] & (0x80 >> (x % 8))) != 0;
}

// The smallest power of two not below n, and 1 for n of 1 or less: 208 gives 256.
int PowerOfTwoFrom(int n) {
    int side = 1;
    while (side < n) side *= 2;
    return side;
}

void CopyGlyph(const FontGlyph& glyph, const AtlasGlyph& place, GlyphAtlas& atlas) {
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (!BitAt(glyph, x, y)) continue;
            // The atlas and the glyph rows both run bottom first, so glyph row y lands on atlas
            // row bottom + y with no flip.
            const auto texel =
                static_cast<std::size_t>((place.bottom + y) * atlas.width + place.left + x);
            atlas.alpha[texel] = 255;
        }
    }
}

}  // namespace

FontGlyph FontGlyphOf(const GLYPHMETRICS& metrics, const unsigned char* bits, DWORD size) {
    FontGlyph glyph;
    glyph.advance = static_cast<float>(metrics.gmCellIncX);
    // A blank glyph such as a space keeps its advance but has a 0 by 0 bitmap; a GDI_ERROR result
    // is treated the same way.
    if (size == 0 || size == GDI_ERROR || bits == nullptr) return glyph;
    glyph.width = static_cast<int>(metrics.gmBlackBoxX);
    glyph.height = static_cast<int>(metrics.gmBlackBoxY);
    glyph.xOrigin = static_cast<float>(-metrics.gmptGlyphOrigin.x);
    // The black box's top is gmptGlyphOrigin.y above the baseline, so its bottom is height minus
    // that: height 10 with origin y 8 gives yOrigin 2, a corner 2 below the raster position.
    glyph.yOrigin = static_cast<float>(glyph.height - metrics.gmptGlyphOrigin.y);
    // GGO_BITMAP pads each row to 32 bits: width 9 gives 4 padded bytes, of which 2 are kept.
    const auto padded = static_cast<std::size_t>((glyph.width + 31) / 32 * 4);
    const auto packed = static_cast<std::size_t>(RowBytes(glyph.width));
    // A buffer shorter than the rows it claims yields an all-zero glyph, and its advance is lost
    // too.
    if (padded * static_cast<std::size_t>(glyph.height) > size) return FontGlyph{};
    glyph.rows.resize(packed * static_cast<std::size_t>(glyph.height));
    // Windows' rows run from the top, glBitmap's from the bottom.
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* from = bits + static_cast<std::size_t>(row) * padded;
        std::copy(
            from,
            from + packed,
            glyph.rows.begin() + static_cast<std::ptrdiff_t>(
                                     static_cast<std::size_t>(glyph.height - 1 - row) * packed));
    }
    return glyph;
}

GlyphAtlas PackGlyphs(std::span<const FontGlyph, kGlyphCodes> glyphs) {
    // Each cell is one texel wider and taller than the largest glyph. The start of 1 keeps the
    // cells non-empty when every glyph is blank. Widest 7 and tallest 12 give 8 by 13 cells and a
    // 128 by 256 atlas.
    int cellWidth = 1;
    int cellHeight = 1;
    for (const FontGlyph& glyph : glyphs) {
        cellWidth = std::max(cellWidth, glyph.width + 1);
        cellHeight = std::max(cellHeight, glyph.height + 1);
    }
    GlyphAtlas atlas;
    atlas.width = PowerOfTwoFrom(kGridSide * cellWidth);
    atlas.height = PowerOfTwoFrom(kGridSide * cellHeight);
    atlas.alpha.assign(
        static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height), 0);
    for (int code = 0; code < kGlyphCodes; ++code) {
        const FontGlyph& glyph = glyphs[static_cast<std::size_t>(code)];
        AtlasGlyph& place = atlas.glyphs[static_cast<std::size_t>(code)];
        // Code 65 goes to column 1, row 4: left = cellWidth, bottom = 4 * cellHeight. Code 0 is at
        // the lower-left.
        place.left = code % kGridSide * cellWidth;
        place.bottom = code / kGridSide * cellHeight;
        place.width = glyph.width;
        place.height = glyph.height;
        place.xOrigin = glyph.xOrigin;
        place.yOrigin = glyph.yOrigin;
        place.advance = glyph.advance;
        CopyGlyph(glyph, place, atlas);
    }
    return atlas;
}
