// GetGlyphOutlineA's view of the rasterised glyphs: the metrics and 1-bit
// rows Windows hands out, which the base turns back into glBitmap's form.
#include "platform/sdl/glyph_outline.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/glyph_raster.h"

namespace {

// Each FIXED is written fraction first and whole part second, so {0, 1} is 1.0 and this is the
// identity transform.
constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
const FontRequest kGameFont = {-20, 700, false, "Courier New"};

// The rasteriser's rows are bottom row first and packed to whole bytes, leftmost pixel in the high
// bit; for width 9 a row is 2 bytes, so pixel (8, 1) is bit 0x80 of byte 3.
bool PixelOfRows(const GlyphBitmap& glyph, int x, int yFromBottom) {
    const int rowBytes = (glyph.width + 7) / 8;
    return (glyph.bits[static_cast<std::size_t>(yFromBottom * rowBytes + x / 8)] &
            (0x80 >> (x % 8))) != 0;
}

// The outline copy's rows are top row first and padded to 4 bytes; for width 9 a row is (9 + 31) /
// 32 * 4 = 4 bytes.
bool PixelOfOutline(const std::vector<unsigned char>& bits, int width, int x, int yFromTop) {
    const int rowBytes = (width + 31) / 32 * 4;
    return (bits[static_cast<std::size_t>(yFromTop * rowBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
}

// Every code of the game's font: the box, its corner and the advance, and
// every pixel, with the rows turned top-down and padded to 32 bits.
TEST(GlyphOutline, HandsOutEveryGlyphOfTheGameFontPixelForPixel) {
    std::vector<GlyphBitmap> glyphs;
    ASSERT_TRUE(RasteriseGlyphs(kGameFont, 0, 256, glyphs));
    int drawn = 0;
    for (const GlyphBitmap& glyph : glyphs) {
        SCOPED_TRACE(glyph.code);
        GLYPHMETRICS metrics{};
        // A zero size and a null buffer ask only for the bitmap's size and fill the metrics.
        const DWORD size = CopyGlyphOutline(glyph, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
        EXPECT_EQ(metrics.gmCellIncX, glyph.advance);
        EXPECT_EQ(metrics.gmCellIncY, 0);
        if (glyph.bits.empty()) {
            EXPECT_EQ(size, 0u) << "a blank glyph has no bitmap";
            continue;
        }
        ++drawn;
        // Padded row bytes times the height; a glyph 12 wide and 14 high needs 4 * 14 = 56 bytes.
        ASSERT_EQ(size, static_cast<DWORD>((glyph.width + 31) / 32 * 4 * glyph.height));
        EXPECT_EQ(metrics.gmBlackBoxX, static_cast<UINT>(glyph.width));
        EXPECT_EQ(metrics.gmBlackBoxY, static_cast<UINT>(glyph.height));
        EXPECT_EQ(metrics.gmptGlyphOrigin.x, glyph.left);
        EXPECT_EQ(metrics.gmptGlyphOrigin.y, glyph.top);
        // The 0xA5 fill has both set and clear bits, so any pixel the copy leaves unwritten fails
        // the comparison below.
        std::vector<unsigned char> bits(size, 0xA5);
        ASSERT_EQ(CopyGlyphOutline(glyph, GGO_BITMAP, &metrics, size, bits.data(), &kIdentity),
                  size);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                // Row y counted from the bottom is row height - 1 - y counted from the top.
                ASSERT_EQ(PixelOfOutline(bits, glyph.width, x, glyph.height - 1 - y),
                          PixelOfRows(glyph, x, y))
                    << x << ", " << y;
            }
        }
    }
    // Codes 33 to 126 are 94 glyphs.
    EXPECT_GE(drawn, 94) << "every printable ASCII glyph but the space has pixels";
}

TEST(GlyphOutline, RefusesWhatItCannotServe) {
    GlyphBitmap glyph;
    glyph.width = 9;
    glyph.height = 2;
    glyph.advance = 12;
    // A 9-wide, 2-high glyph needs 4 padded bytes per row, so the outline copy needs 8 bytes.
    glyph.bits = {0xFF, 0x80, 0x01, 0x00};
    GLYPHMETRICS metrics{};
    std::vector<unsigned char> bits(8);
    // Ones off the diagonal turn the glyph a quarter turn, which the copy does not do.
    const MAT2 turned{{0, 0}, {0, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(CopyGlyphOutline(glyph, GGO_BITMAP, &metrics, 8, bits.data(), &turned), GDI_ERROR);
    EXPECT_EQ(CopyGlyphOutline(glyph, GGO_BITMAP, &metrics, 8, bits.data(), nullptr), GDI_ERROR);
    EXPECT_EQ(CopyGlyphOutline(glyph, GGO_BITMAP, nullptr, 8, bits.data(), &kIdentity), GDI_ERROR);
    EXPECT_EQ(CopyGlyphOutline(glyph, 2, &metrics, 8, bits.data(), &kIdentity), GDI_ERROR);
    EXPECT_EQ(CopyGlyphOutline(glyph, GGO_BITMAP, &metrics, 7, bits.data(), &kIdentity), GDI_ERROR)
        << "a buffer too small for the bitmap";
    // GGO_METRICS with no buffer still fills the metrics and returns 0.
    EXPECT_EQ(CopyGlyphOutline(glyph, GGO_METRICS, &metrics, 0, nullptr, &kIdentity), 0u);
    EXPECT_EQ(metrics.gmBlackBoxX, 9u);
}

}  // namespace
