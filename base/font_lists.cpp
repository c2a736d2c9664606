#include "base/font_lists.h"

#include <cstddef>
#include <vector>

#include "base/gl_window.h"

FontTexture fontTexture;

namespace {

// The font object of the current window. The texture does not need it once
// built; it is let go when the next window builds its own, since the device
// context it was selected into has been released by then.
HFONT fontObject = nullptr;

FontGlyph ReadGlyph(HDC dc, UINT code) {
    static constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR) return FontGlyph{};
    std::vector<unsigned char> bits(size);
    if (size > 0 &&
        GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, size, bits.data(), &kIdentity) != size) {
        return FontGlyph{};
    }
    return FontGlyphOf(metrics, bits.data(), size);
}

// Nearest filtering and texel-exact quads put every glyph pixel where
// glBitmap would.
void UploadFontTexture(const GlyphAtlas& atlas) {
    glGenTextures(1, &fontTexture.name);
    glBindTexture(GL_TEXTURE_2D, fontTexture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Rows of a power-of-two width of 16 or more suit the default alignment.
    glTexImage2D(GL_TEXTURE_2D,
                 0,
                 GL_ALPHA,
                 atlas.width,
                 atlas.height,
                 0,
                 GL_ALPHA,
                 GL_UNSIGNED_BYTE,
                 atlas.alpha.data());
    fontTexture.width = atlas.width;
    fontTexture.height = atlas.height;
    fontTexture.glyphs = atlas.glyphs;
}

}  // namespace

void CreateFontLists() {
    if (fontObject != nullptr) DeleteObject(fontObject);
    HFONT font = CreateFontA(-20,
                             0,
                             0,
                             0,
                             FW_BOLD,
                             FALSE,
                             FALSE,
                             FALSE,
                             ANSI_CHARSET,
                             OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY,
                             FF_DONTCARE | DEFAULT_PITCH,
                             "Courier New");
    fontObject = font;
    SelectObject(glWindow.deviceContext, font);
    UploadFontTexture(PackGlyphs(ReadFontGlyphs(glWindow.deviceContext)));
}

void DeleteFontLists() {
    glDeleteTextures(1, &fontTexture.name);
    fontTexture = FontTexture{};
}

void ForgetFontObject() { fontObject = nullptr; }

std::array<FontGlyph, kGlyphCodes> ReadFontGlyphs(HDC dc) {
    std::array<FontGlyph, kGlyphCodes> glyphs;
    for (int code = 0; code < kGlyphCodes; ++code) {
        glyphs[static_cast<std::size_t>(code)] = ReadGlyph(dc, static_cast<UINT>(code));
    }
    return glyphs;
}
