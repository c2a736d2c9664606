#include "reference_drawing.h"

#include <cstddef>

#include "glyph_lists.h"

namespace {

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
    glListBase(glyphLists - glyphlists::kFirstCode);
    glCallLists(static_cast<GLsizei>(text.text.size()), GL_UNSIGNED_BYTE, text.text.data());
    glPopAttrib();
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

GLuint BuildReferenceGlyphLists(HDC dc) { return glyphlists::Build(dc); }

void DeleteReferenceGlyphLists(GLuint first) { glyphlists::Delete(first); }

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
