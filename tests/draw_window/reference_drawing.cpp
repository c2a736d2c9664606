#include "reference_drawing.h"

#include <cstddef>
#include <vector>

namespace {

constexpr GLuint kFirstCode = 32;
constexpr GLsizei kCodes = 96;
constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// A glyph as a glBitmap list. GetGlyphOutlineA's rows are padded to 32 bits,
// which is glBitmap's row layout under the default unpack alignment of 4;
// only their order is turned, the top row first becoming the bottom row
// first.
void CompileGlyph(HDC dc, UINT code, GLuint list) {
    GLYPHMETRICS metrics{};
    DWORD size = GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
    std::vector<unsigned char> top(size == GDI_ERROR ? 0 : size);
    if (!top.empty()) {
        size = GetGlyphOutlineA(dc, code, GGO_BITMAP, &metrics, size, top.data(), &kIdentity);
    }
    glNewList(list, GL_COMPILE);
    if (top.empty() || size == GDI_ERROR) {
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

// The picture rule: (left, bottom) with (0, 0), (right, bottom) with (1, 0),
// (right, top) with (1, 1), (left, top) with (0, 1).
void Quad(GLuint texture, const std::array<Corner, 4>& corners) {
    static const GLfloat kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
        glVertex3f(
            corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y, 0.0f);
    }
    glEnd();
}

// A cell as the programs drew it: a picture over 8 by 8 units.
void Cell(const CellItem& cell) {
    const float left = 8.0f * static_cast<float>(cell.column);
    const float top = 8.0f * static_cast<float>(cell.row);
    Quad(cell.texture,
         {{{left, top + 8.0f}, {left + 8.0f, top + 8.0f}, {left + 8.0f, top}, {left, top}}});
}

// The raster position exactly where the text had it: from the viewport's
// corner, which the identity projection maps without rounding, moved by a
// bitmap of no size.
void PlaceRaster(const TextItem& text) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4fv(text.colour.data());
    glRasterPos4f(-1.0f, -1.0f, 2.0f * text.position[2] - 1.0f, 1.0f);
    glBitmap(0,
             0,
             0,
             0,
             text.position[0] - static_cast<GLfloat>(viewport[0]),
             text.position[1] - static_cast<GLfloat>(viewport[1]),
             nullptr);
    glColor4fv(colour);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// What PrintText did: texturing off, one list per character, texturing on.
void Text(const TextItem& text, GLuint glyphLists) {
    PlaceRaster(text);
    glDisable(GL_TEXTURE_2D);
    glPushAttrib(GL_LIST_BIT);
    glListBase(glyphLists - kFirstCode);
    glCallLists(static_cast<GLsizei>(text.text.size()), GL_UNSIGNED_BYTE, text.text.data());
    glPopAttrib();
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

GLuint BuildReferenceGlyphLists(HDC dc) {
    const GLuint first = glGenLists(kCodes);
    for (GLsizei i = 0; i < kCodes; ++i) {
        CompileGlyph(dc, kFirstCode + static_cast<UINT>(i), first + static_cast<GLuint>(i));
    }
    return first;
}

void DeleteReferenceGlyphLists(GLuint first) { glDeleteLists(first, kCodes); }

void DrawReferenceFrame(const FrameRecord& record, GLuint glyphLists) {
    for (const FrameItem& item : record.steps) {
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            switch (item.step) {
                case FrameStep::Clear: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
                case FrameStep::Cells: Cell(record.cells[i]); break;
                case FrameStep::Picture:
                    Quad(record.pictures[i].texture, record.pictures[i].corners);
                    break;
                case FrameStep::Texts: Text(record.texts[i], glyphLists); break;
            }
        }
    }
}
