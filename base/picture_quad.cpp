/*
 * Looks up the texture name for a picture-list index, then adds the quad to the open frame record
 * or draws it straight away with DrawQuadNow. DrawPicture and CellCorners build the corners in the
 * order DrawQuad expects. DrawCell records only the column and row, and turns them into corners
 * only when it draws at once.
 */
#include "base/picture_quad.h"

#include "base/frame_record.h"
#include "base/texture_table.h"

namespace {

// Cell (2, 3) spans x 16 to 24 and y 24 to 32.
constexpr float kCellSize = 8.0f;

}  // namespace

void DrawQuad(int entry, const std::array<Corner, 4>& corners) {
    // entry must be below kMaxTextures, because std::array's operator[] does no range check.
    const GLuint texture = TextureTable[entry];
    if (FrameRecordOpen()) {
        RecordPicture(PictureItem{texture, corners});
    } else {
        DrawQuadNow(texture, corners);
    }
}

void DrawPicture(int entry, float left, float top, float right, float bottom) {
    DrawQuad(entry, {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}});
}

void DrawCell(int entry, int column, int row) {
    const GLuint texture = TextureTable[entry];
    if (FrameRecordOpen()) {
        RecordCell(CellItem{texture, column, row});
    } else {
        DrawQuadNow(texture, CellCorners(column, row));
    }
}

std::array<Corner, 4> CellCorners(int column, int row) {
    const float left = kCellSize * static_cast<float>(column);
    const float top = kCellSize * static_cast<float>(row);
    const float right = left + kCellSize;
    const float bottom = top + kCellSize;
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

// The quad binds its own texture, so it draws correctly whatever was bound before.
void DrawQuadNow(GLuint texture, const std::array<Corner, 4>& corners) {
    static constexpr std::array<std::array<float, 2>, 4> kTexCoords{
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
        glVertex3f(corners[i].x, corners[i].y, 0.0f);
    }
    glEnd();
}
