// glBitmap display lists of a font's glyphs, built from GetGlyphOutlineA as
// Windows builds its font lists: what the programs drew text with before the
// font became a texture. Header only, for the probes that draw text the old
// way (the platform's services probe, the draw probe's reference).
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "platform/platform.h"

namespace glyphlists {

constexpr UINT kFirstCode = 32;
constexpr GLsizei kCodes = 96;

// One list that draws the glyph of `code` at the raster position and moves
// it on. GetGlyphOutlineA's rows are padded to 32 bits, which is glBitmap's
// row layout under the default unpack alignment of 4; only their order
// turns, top row first becoming bottom row first.
inline void CompileGlyph(HDC dc, UINT code, GLuint list) {
    static constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    DWORD size = GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
    std::vector<unsigned char> top(size == GDI_ERROR ? 0 : size);
    if (!top.empty()) {
        size = GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, size, top.data(), &kIdentity);
    }
    glNewList(list, GL_COMPILE);
    if (top.empty() || size == GDI_ERROR) {
        // One unset pixel: some drivers drop a list's bitmap without data,
        // and with it the advance.
        static const GLubyte kBlank = 0;
        glBitmap(1, 1, 0, 0, metrics.gmCellIncX, 0, &kBlank);
    } else {
        const std::size_t rows = metrics.gmBlackBoxY;
        const std::size_t rowBytes = top.size() / rows;
        std::vector<unsigned char> bottomUp(top.size());
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t i = 0; i < rowBytes; ++i) {
                bottomUp[row * rowBytes + i] = top[(rows - 1 - row) * rowBytes + i];
            }
        }
        glBitmap(static_cast<GLsizei>(metrics.gmBlackBoxX),
                 static_cast<GLsizei>(metrics.gmBlackBoxY),
                 static_cast<GLfloat>(-metrics.gmptGlyphOrigin.x),
                 static_cast<GLfloat>(static_cast<LONG>(metrics.gmBlackBoxY) -
                                      metrics.gmptGlyphOrigin.y),
                 metrics.gmCellIncX,
                 metrics.gmCellIncY,
                 bottomUp.data());
    }
    glEndList();
}

// The lists of codes 32 to 127 from the device context's font, in the
// current GL context; the first list's name.
inline GLuint Build(HDC dc) {
    const GLuint first = glGenLists(kCodes);
    for (GLsizei i = 0; i < kCodes; ++i) {
        CompileGlyph(dc, kFirstCode + static_cast<UINT>(i), first + static_cast<GLuint>(i));
    }
    return first;
}

inline void Delete(GLuint first) { glDeleteLists(first, kCodes); }

}  // namespace glyphlists
