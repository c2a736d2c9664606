// The glyphs of the bitmap font as glBitmap takes them, and all 256 of them
// packed into one picture for a texture. Pure, so the packing can be tested
// without GL.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/platform.h"

constexpr int kGlyphCodes = 256;

// One glyph as glBitmap draws it: the bitmap's size (0 by 0 for a glyph that
// draws nothing), the offset of its lower-left corner from the raster
// position (glBitmap's xorig and yorig), the raster position's move, and the
// 1-bit rows, bottom row first, each row in whole bytes, leftmost pixel in
// the high bit.
struct FontGlyph {
    int width = 0;
    int height = 0;
    float xOrigin = 0;
    float yOrigin = 0;
    float advance = 0;
    std::vector<unsigned char> rows;
};

// The glyph GetGlyphOutlineA described (GGO_BITMAP: rows from the top, each
// padded to 32 bits), as a glBitmap glyph list would draw it.
// `size` is what GetGlyphOutlineA returned: 0 for a blank glyph.
FontGlyph FontGlyphOf(const GLYPHMETRICS& metrics, const unsigned char* bits, DWORD size);

// Where a glyph lies in the atlas, in texels from its lower-left corner, with
// its placement from the raster position.
struct AtlasGlyph {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    float xOrigin = 0;
    float yOrigin = 0;
    float advance = 0;
};

struct GlyphAtlas {
    int width = 0;  // powers of two
    int height = 0;
    std::vector<unsigned char> alpha;  // width x height, bottom row first: 255 on glyph pixels
    std::array<AtlasGlyph, kGlyphCodes> glyphs{};
};

// Every code's glyph in a cell of a 16 by 16 grid, the cells one texel
// apart.
GlyphAtlas PackGlyphs(std::span<const FontGlyph, kGlyphCodes> glyphs);
