// The font's glyphs from Windows' glyph outlines to glBitmap's form, and all
// of them packed into the font texture's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/glyph_atlas.h"

namespace {

// Windows hands the outline top row first with each row padded to 4 bytes. glBitmap wants rows
// bottom row first, packed to (width + 7) / 8 bytes each. The expected rows hold the same three
// rows in that form.
TEST(FontGlyph, FromWindowsRowsToGlBitmapRows) {
    // Three rows of ten pixels, top row first, each padded to 32 bits.
    const std::vector<unsigned char> bits = {
        0xFF,
        0xC0,
        0,
        0,  // top: ten pixels
        0x80,
        0x40,
        0,
        0,  // the outer two
        0x0C,
        0x00,
        0,
        0,  // bottom: two in the middle
    };
    // A 10 by 3 black box whose top-left corner sits at (-1, 7) from the pen, y counting upward,
    // with an advance of 12 pixels and none in y.
    GLYPHMETRICS metrics{10, 3, POINT{-1, 7}, 12, 0};

    const FontGlyph glyph = FontGlyphOf(metrics, bits.data(), static_cast<DWORD>(bits.size()));

    EXPECT_EQ(glyph.width, 10);
    EXPECT_EQ(glyph.height, 3);
    // glBitmap draws the bitmap at the raster position minus its origin, so the box's x of -1
    // becomes an origin of 1.
    EXPECT_EQ(glyph.xOrigin, 1) << "the box starts a pixel left of the pen";
    EXPECT_EQ(glyph.yOrigin, 3 - 7) << "its bottom is 4 pixels above the baseline";
    EXPECT_EQ(glyph.advance, 12);
    // Each 4-byte Windows row shrinks to 2 bytes ((10 + 7) / 8), and the rows come in reverse
    // order: 0x0C 0x00 is the bottom row, 0xFF 0xC0 the top.
    EXPECT_EQ(glyph.rows, (std::vector<unsigned char>{0x0C, 0x00, 0x80, 0x40, 0xFF, 0xC0}));
}

TEST(FontGlyph, BlankShortAndFailedOutlinesDrawNothing) {
    // Every bit is set, so any pixel that reached the rows would show.
    const std::vector<unsigned char> bits(4, 0xFF);
    const GLYPHMETRICS metrics{8, 2, POINT{0, 2}, 12, 0};
    struct Case {
        const char* name;
        DWORD size;
        float advance;
    };
    // An 8 by 2 box needs two padded 4-byte rows, 8 bytes in all, so a size of 4 is short. Only
    // that case also drops the advance to 0, while the blank and failed outlines keep the 12-pixel
    // advance.
    const Case cases[] = {
        {"blank", 0, 12}, {"shorter than its box", 4, 0}, {"failed", GDI_ERROR, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FontGlyph glyph = FontGlyphOf(metrics, bits.data(), c.size);
        EXPECT_EQ(glyph.width, 0);
        EXPECT_EQ(glyph.height, 0);
        EXPECT_TRUE(glyph.rows.empty());
        EXPECT_EQ(glyph.advance, c.advance);
    }
}

// Reads pixel (x, y) from the packed rows, most significant bit first, with y counted as stored
// (bottom row first). Example: width 10, x 9, y 1 reads byte 1 * 2 + 1 = 3 with mask 0x80 >> 1 =
// 0x40.
bool Set(const FontGlyph& glyph, int x, int y) {
    const int rowBytes = (glyph.width + 7) / 8;
    return (glyph.rows[static_cast<std::size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
}

// Glyphs of many sizes, each with its own pattern of pixels.
std::array<FontGlyph, kGlyphCodes> PatternedGlyphs() {
    std::array<FontGlyph, kGlyphCodes> glyphs;
    for (int code = 1; code < kGlyphCodes; ++code) {
        FontGlyph& g = glyphs[static_cast<std::size_t>(code)];
        // Widths run 1 to 13 and heights 1 to 19, so boxes of many shapes share the atlas. Code 0
        // keeps a default glyph.
        g.width = 1 + code % 13;
        g.height = 1 + code % 19;
        g.xOrigin = static_cast<float>(code % 3);
        g.yOrigin = static_cast<float>(code % 5) - 2;
        g.advance = 12;
        const int rowBytes = (g.width + 7) / 8;
        g.rows.resize(static_cast<std::size_t>(rowBytes * g.height));
        for (std::size_t i = 0; i < g.rows.size(); ++i) {
            // The bits past the width in a row's last byte get set too. Set never reads them, so
            // the count checks at the end catch any that leak into the atlas.
            g.rows[i] = static_cast<unsigned char>((code * 37 + static_cast<int>(i) * 11) & 0xFF);
        }
    }
    return glyphs;
}

TEST(GlyphAtlas, EveryGlyphPixelLandsInItsOwnBoxAndNothingElseIsSet) {
    const std::array<FontGlyph, kGlyphCodes> glyphs = PatternedGlyphs();

    const GlyphAtlas atlas = PackGlyphs(glyphs);

    // x & (x - 1) clears the lowest set bit, so it is zero for powers of two, for example 256 &
    // 255 = 0.
    EXPECT_EQ(atlas.width & (atlas.width - 1), 0) << "a power of two";
    EXPECT_EQ(atlas.height & (atlas.height - 1), 0) << "a power of two";
    ASSERT_EQ(atlas.alpha.size(), static_cast<std::size_t>(atlas.width * atlas.height));
    // Each texel records the code whose box covers it, so a second claim on the same texel shows
    // an overlap.
    std::vector<int> owner(atlas.alpha.size(), -1);
    int setPixels = 0;
    for (int code = 0; code < kGlyphCodes; ++code) {
        SCOPED_TRACE(code);
        const FontGlyph& glyph = glyphs[static_cast<std::size_t>(code)];
        const AtlasGlyph& place = atlas.glyphs[static_cast<std::size_t>(code)];
        EXPECT_EQ(place.width, glyph.width);
        EXPECT_EQ(place.height, glyph.height);
        EXPECT_EQ(place.xOrigin, glyph.xOrigin);
        EXPECT_EQ(place.yOrigin, glyph.yOrigin);
        EXPECT_EQ(place.advance, glyph.advance);
        ASSERT_LE(place.left + place.width, atlas.width);
        ASSERT_LE(place.bottom + place.height, atlas.height);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const auto texel =
                    static_cast<std::size_t>((place.bottom + y) * atlas.width + place.left + x);
                ASSERT_EQ(owner[texel], -1) << "boxes overlap";
                owner[texel] = code;
                ASSERT_EQ(atlas.alpha[texel], Set(glyph, x, y) ? 255 : 0) << x << ", " << y;
                setPixels += Set(glyph, x, y) ? 1 : 0;
            }
        }
    }
    // The per-box checks cover only texels inside boxes. These counts show that every texel
    // outside a box is 0 and that alpha holds no value but 0 and 255.
    EXPECT_EQ(std::count(atlas.alpha.begin(), atlas.alpha.end(), 255), setPixels);
    EXPECT_EQ(std::count(atlas.alpha.begin(), atlas.alpha.end(), 0),
              static_cast<long>(atlas.alpha.size()) - setPixels);
}

}  // namespace
