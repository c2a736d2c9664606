#include "base/glyph_text.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "base/font_lists.h"

namespace {

constexpr unsigned char kFirstDrawable = 32;
constexpr unsigned char kLastDrawable = 127;

// What GL implementations add before rounding a bitmap's corner down, so that
// a raster position a rounding error short of a pixel edge still counts as
// on it.
constexpr float kBitmapEpsilon = 0.0001f;

struct GlyphVertex {
    GLfloat s, t, x, y, z;
};

// Consecutive texts of one colour, drawn together.
struct ColourRun {
    std::array<GLfloat, 4> colour;
    GLint first;
    GLsizei count;
};

std::vector<GlyphVertex> glyphVertices;
std::vector<ColourRun> colourRuns;

const AtlasGlyph& GlyphOf(char c) { return fontTexture.glyphs[static_cast<unsigned char>(c)]; }

// glBitmap's lower-left corner: the raster position less the origin,
// rounded down.
void AddGlyph(const AtlasGlyph& glyph, float penX, float penY, float z) {
    const float x0 = std::floor(penX + kBitmapEpsilon - glyph.xOrigin);
    const float y0 = std::floor(penY + kBitmapEpsilon - glyph.yOrigin);
    const float x1 = x0 + static_cast<float>(glyph.width);
    const float y1 = y0 + static_cast<float>(glyph.height);
    const auto width = static_cast<float>(fontTexture.width);
    const auto height = static_cast<float>(fontTexture.height);
    const float s0 = static_cast<float>(glyph.left) / width;
    const float t0 = static_cast<float>(glyph.bottom) / height;
    const float s1 = static_cast<float>(glyph.left + glyph.width) / width;
    const float t1 = static_cast<float>(glyph.bottom + glyph.height) / height;
    glyphVertices.push_back({s0, t0, x0, y0, z});
    glyphVertices.push_back({s1, t0, x1, y0, z});
    glyphVertices.push_back({s1, t1, x1, y1, z});
    glyphVertices.push_back({s0, t1, x0, y1, z});
}

// The pen moves by each glyph's advance in turn, as the raster position does.
void AddText(const TextItem& text) {
    float penX = text.position[0];
    const float penY = text.position[1];
    // Window depth d is eye z 1 - 2d under the projection of BeginGlyphs.
    const float z = 1.0f - 2.0f * text.position[2];
    for (char c : text.text) {
        const AtlasGlyph& glyph = GlyphOf(c);
        if (glyph.width > 0 && glyph.height > 0) AddGlyph(glyph, penX, penY, z);
        penX += glyph.advance;
    }
}

void BuildGlyphQuads(std::span<const TextItem> texts) {
    glyphVertices.clear();
    colourRuns.clear();
    for (const TextItem& text : texts) {
        const auto first = static_cast<GLint>(glyphVertices.size());
        AddText(text);
        const auto count = static_cast<GLsizei>(glyphVertices.size()) - first;
        if (!colourRuns.empty() && colourRuns.back().colour == text.colour) {
            colourRuns.back().count += count;
        } else {
            colourRuns.push_back(ColourRun{text.colour, first, count});
        }
    }
}

// Window coordinates for x and y, depth from -1 to 1 as the view's; the
// font texture's set texels only.
void BeginGlyphs(const std::array<GLint, 4>& viewport) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT |
                 GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(
        viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fontTexture.name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphVertex), &glyphVertices[0].s);
    glVertexPointer(3, GL_FLOAT, sizeof(GlyphVertex), &glyphVertices[0].x);
}

void EndGlyphs() {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

std::string DrawableCharacters(std::string_view text) {
    std::string drawable;
    drawable.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= kFirstDrawable && code <= kLastDrawable) drawable.push_back(c);
    }
    return drawable;
}

float TextAdvance(std::string_view drawable) {
    float advance = 0;
    for (char c : drawable) advance += GlyphOf(c).advance;
    return advance;
}

void DrawTexts(std::span<const TextItem> texts) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (fontTexture.name == 0 || viewport[2] <= 0 || viewport[3] <= 0) return;
    BuildGlyphQuads(texts);
    if (glyphVertices.empty()) return;
    BeginGlyphs(viewport);
    for (const ColourRun& run : colourRuns) {
        glColor4fv(run.colour.data());
        glDrawArrays(GL_QUADS, run.first, run.count);
    }
    EndGlyphs();
}
