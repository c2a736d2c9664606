// The bitmap font: the glyphs of character codes 0 to 255 from the window's
// device context, in one texture per window.
#pragma once

#include <GL/gl.h>

#include <array>

#include "base/glyph_atlas.h"
#include "platform/platform.h"

// The font's texture in the current GL context (name 0 when there is none)
// and where each code's glyph lies in it.
struct FontTexture {
    GLuint name = 0;
    int width = 0;
    int height = 0;
    std::array<AtlasGlyph, kGlyphCodes> glyphs{};
};

extern FontTexture fontTexture;

// Makes the font, makes it the window's font and builds fontTexture from it.
void CreateFontLists();
void DeleteFontLists();
// Drops the record of the current font object without releasing it (for
// ResetGlWindowState between whole-program runs on the fake).
void ForgetFontObject();

// The 256 glyphs of the device context's font, as GetGlyphOutlineA gives
// them.
std::array<FontGlyph, kGlyphCodes> ReadFontGlyphs(HDC dc);
