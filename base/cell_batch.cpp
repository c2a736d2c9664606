/*
 * Draws a span of grid cells as textured quads, with one glDrawArrays per texture. The span is
 * compared with the copy kept from the last build, and the vertices are rebuilt only when it
 * differs. A rebuild first counts cells per texture to lay out one contiguous group for each, then
 * writes each cell's four corners into its group. The vertex array, the groups and the copy are
 * file-level state that persists from frame to frame.
 */
#include "base/cell_batch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/picture_quad.h"

namespace {

// Texture coordinates come before the position, so the stride of this struct lets one array feed
// both GL pointers.
struct CellVertex {
    GLfloat s, t, x, y, z;
};

// The cells of one picture: their vertices from `first` on.
struct PictureRun {
    GLuint texture;
    GLint first;
    GLsizei count;
};

// What the arrays were built from, the vertices grouped by picture, and the
// groups in the order their pictures first appear.
std::vector<CellItem> batchedCells;
std::vector<CellVertex> cellVertices;
std::vector<PictureRun> pictureRuns;
std::vector<std::size_t> runOfCell;

// This is a linear search. A texture not yet seen gets a new empty group at the end, so groups
// keep the order in which their textures first appear.
std::size_t RunOf(GLuint texture) {
    for (std::size_t i = 0; i < pictureRuns.size(); ++i) {
        if (pictureRuns[i].texture == texture) return i;
    }
    pictureRuns.push_back(PictureRun{texture, 0, 0});
    return pictureRuns.size() - 1;
}

void CountCellsByPicture(std::span<const CellItem> cells) {
    pictureRuns.clear();
    runOfCell.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        runOfCell[i] = RunOf(cells[i].texture);
        // Each cell adds four vertices, one quad for GL_QUADS.
        pictureRuns[runOfCell[i]].count += 4;
    }
    // Running sums give each group its start. Textures A, B, A give group A first 0 and count 8,
    // and group B first 8 and count 4.
    GLint first = 0;
    for (PictureRun& run : pictureRuns) {
        run.first = first;
        first += run.count;
    }
}

// Each cell's quad goes to the end of its picture's group so far.
void FillVertices(std::span<const CellItem> cells) {
    static constexpr std::array<std::array<GLfloat, 2>, 4> kTexCoords{
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    cellVertices.resize(cells.size() * 4);
    std::vector<GLint> next(pictureRuns.size());
    for (std::size_t i = 0; i < pictureRuns.size(); ++i) next[i] = pictureRuns[i].first;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::array<Corner, 4> corners = CellCorners(cells[i].column, cells[i].row);
        // In that example the second A cell lands at vertices 4 to 7. That is after the first A
        // cell and before B's vertices 8 to 11.
        auto at = static_cast<std::size_t>(next[runOfCell[i]]);
        for (std::size_t v = 0; v < 4; ++v) {
            cellVertices[at + v] =
                CellVertex{kTexCoords[v][0], kTexCoords[v][1], corners[v].x, corners[v].y, 0.0f};
        }
        next[runOfCell[i]] += 4;
    }
}

void BuildBatch(std::span<const CellItem> cells) {
    batchedCells.assign(cells.begin(), cells.end());
    CountCellsByPicture(cells);
    FillVertices(cells);
}

}  // namespace

void DrawCellBatch(std::span<const CellItem> cells) {
    // An empty span returns here, so &cellVertices[0] is never taken on an empty array.
    if (cells.empty()) return;
    if (!std::ranges::equal(cells, batchedCells)) BuildBatch(cells);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(CellVertex), &cellVertices[0].s);
    glVertexPointer(3, GL_FLOAT, sizeof(CellVertex), &cellVertices[0].x);
    for (const PictureRun& run : pictureRuns) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_QUADS, run.first, run.count);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
