// The fake's OpenGL 1.1: the functions the programs call and no others (and
// glDisable, with which tests turn texturing off), defined with the C linkage
// of <GL/gl.h>. It keeps the state the programs set, counts texture names,
// and records each frame's quads and texts: quads from immediate mode and from
// vertex arrays, texts from quads of a glyph texture (an alpha texture holding
// the fake font's glyphs), read back into their characters.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/fake/fake_platform.h"
#include "tests/fake/fake_state.h"

namespace fake {
namespace {

// The raster position in window coordinates, as glRasterPos leaves it.
struct Raster {
    // Stands in for the OpenGL 1.1 calls by keeping, in one program-wide Gl reached through G(),
    // the state that glEnable, glOrtho, glViewport, glBindTexture and the others set, and by
    // logging each call as text through detail::LogGl. Quads reach EmitQuad in two ways: from
    // glBegin(GL_QUADS) with four glVertex3f calls, or from glDrawArrays over the client arrays. A
    // quad whose texture has a kept alpha image is read back as a glyph and appended to a text;
    // any other quad goes to the current frame's quad list. The platform side closes each frame
    // with detail::EndGlFrame, drops objects with detail::DropGlObjects and clears everything with
    // detail::ResetGl.
    std::array<double, 3> window{0, 0, 0};
    // Copied from the current color when glRasterPos2d runs; glPopAttrib restores it along with
    // the position under GL_CURRENT_BIT.
    std::array<float, 4> color{1, 1, 1, 1};
    // Becomes false when glRasterPos2d lands outside the viewport; glBitmap then leaves the
    // position where it is.
    bool valid = true;
};

// A snapshot taken by glPushAttrib of every group, whatever the mask; glPopAttrib restores only
// the groups whose bits are set in mask.
struct Attrib {
    GLbitfield mask;
    std::set<GLenum> enabled;
    std::array<float, 4> color;
    GLuint boundTexture;
    GLenum matrixMode;
    Raster raster;
};

// glOrtho's parameters standing for a whole projection matrix (the programs
// set no other); the identity is the projection glOrtho gives for these.
using Projection = std::array<double, 6>;
// Set by glLoadIdentity in projection mode. With near 1 and far -1, ToWindow's depth term reduces
// to ndcZ = z, so z = 0 gives window depth 0.5.
constexpr Projection kIdentityProjection{-1, 1, -1, 1, 1, -1};

// A texture's pixels, kept for alpha textures only: the glyph textures.
struct AlphaImage {
    int width = 0;
    int height = 0;
    // width * height bytes, row after row with no padding, so GlyphCode finds texel (x, row) at
    // row * width + x.
    std::vector<unsigned char> alpha;
};

// Holds what glVertexPointer or glTexCoordPointer last set for GL_FLOAT data. The pointer refers
// to the caller's memory and is read only when glDrawArrays runs, so that memory must still hold
// the vertices at that point.
struct ClientArray {
    bool enabled = false;
    GLint size = 0;
    // In bytes; 0 means tightly packed, and ArrayValue then uses size * sizeof(GLfloat).
    GLsizei stride = 0;
    const GLfloat* data = nullptr;
};

// The value glGetIntegerv reports for GL_MAX_TEXTURE_SIZE.
constexpr GLint kMaxTextureSize = 2048;

// ResetGl replaces the whole struct with a default-constructed one, so these initializers are the
// state a fresh context starts from.
struct Gl {
    // Dithering is the one capability GL starts with enabled.
    std::set<GLenum> enabled{GL_DITHER};
    GLenum depthFunc = GL_LESS;
    GLenum shadeModel = GL_SMOOTH;
    std::array<float, 4> clearColor{0, 0, 0, 0};
    double clearDepth = 1.0;
    std::array<int, 4> viewport{0, 0, 0, 0};
    // The projection stack. Its bottom entry is the view's projection, which FromWindow uses;
    // glPopMatrix never removes that entry.
    std::vector<Projection> projection{Projection{0, 0, 0, 0, 0, 0}};
    GLenum matrixMode = GL_MODELVIEW;
    GLint unpackAlignment = 4;
    GLuint boundTexture = 0;
    std::map<GLenum, GLenum> hints;
    std::array<float, 4> color{1, 1, 1, 1};
    std::vector<Attrib> attribStack;

    // Held until glGetError reads and clears it.
    GLenum error = GL_NO_ERROR;
    // Set by FailNextUploads. Each failing glTexImage2D decrements it and returns without
    // recording an upload.
    int failingUploads = 0;
    GLenum uploadError = GL_NO_ERROR;

    std::set<GLuint> textures;
    // Names count up from 1 and are never handed out again, not even after glDeleteTextures or
    // DropGlObjects.
    GLuint nextTexture = 1;
    // Counts every name ever generated, while textures.size() counts only the names still alive.
    int texturesGenerated = 0;
    std::vector<Upload> uploads;

    // Keyed by texture name; a texture's presence here is what makes its quads glyphs.
    std::map<GLuint, AlphaImage> alphaImages;

    ClientArray vertexArray;
    ClientArray texCoordArray;

    Frame current;
    Frame last;
    std::vector<std::string> log;

    bool inBegin = false;
    GLenum beginMode = 0;
    Quad pending{};
    int pendingVertices = 0;
    // The current texture coordinate from glTexCoord2f. Each immediate-mode vertex takes it, and
    // so does each array vertex when no texture-coordinate array is enabled.
    float s = 0, t = 0;

    Raster raster;
    int openText = -1;  // index in current.texts that glyphs append to, or -1
    // Where the open text's next glyph would stand, in window coordinates.
    std::array<double, 2> nextPen{0, 0};
};

// A function-local static, so the state lives as long as the program and only ResetGl clears it.
Gl& G() {
    static Gl gl;
    return gl;
}

std::string EnumName(GLenum e) {
    switch (e) {
        case GL_TEXTURE_2D: return "GL_TEXTURE_2D";
        case GL_DEPTH_TEST: return "GL_DEPTH_TEST";
        case GL_BLEND: return "GL_BLEND";
        case GL_LIGHTING: return "GL_LIGHTING";
        case GL_ALPHA_TEST: return "GL_ALPHA_TEST";
        case GL_SMOOTH: return "GL_SMOOTH";
        case GL_FLAT: return "GL_FLAT";
        case GL_LEQUAL: return "GL_LEQUAL";
        case GL_LESS: return "GL_LESS";
        case GL_PROJECTION: return "GL_PROJECTION";
        case GL_MODELVIEW: return "GL_MODELVIEW";
        case GL_PERSPECTIVE_CORRECTION_HINT: return "GL_PERSPECTIVE_CORRECTION_HINT";
        case GL_NICEST: return "GL_NICEST";
        case GL_UNPACK_ALIGNMENT: return "GL_UNPACK_ALIGNMENT";
        case GL_TEXTURE_MAG_FILTER: return "GL_TEXTURE_MAG_FILTER";
        case GL_TEXTURE_MIN_FILTER: return "GL_TEXTURE_MIN_FILTER";
        case GL_LINEAR: return "GL_LINEAR";
        case GL_QUADS: return "GL_QUADS";
        case GL_RGB: return "GL_RGB";
        case GL_ALPHA: return "GL_ALPHA";
        case GL_NEAREST: return "GL_NEAREST";
        case GL_CLAMP: return "GL_CLAMP";
        case GL_TEXTURE_WRAP_S: return "GL_TEXTURE_WRAP_S";
        case GL_TEXTURE_WRAP_T: return "GL_TEXTURE_WRAP_T";
        case GL_TEXTURE_ENV: return "GL_TEXTURE_ENV";
        case GL_TEXTURE_ENV_MODE: return "GL_TEXTURE_ENV_MODE";
        case GL_MODULATE: return "GL_MODULATE";
        case GL_GREATER: return "GL_GREATER";
        case GL_VERTEX_ARRAY: return "GL_VERTEX_ARRAY";
        case GL_TEXTURE_COORD_ARRAY: return "GL_TEXTURE_COORD_ARRAY";
        case GL_FLOAT: return "GL_FLOAT";
        case GL_UNSIGNED_BYTE: return "GL_UNSIGNED_BYTE";
        // Enums without a name print in hex, zero-padded to at least four digits, so 0x8 logs as
        // "0x0008".
        default: {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%04X", e);
            return buf;
        }
    }
}

template <typename T>
std::string Num(T v) {
    // Integers print exactly. Floating values print with %g, so 0.5 logs as "0.5" and 1.0 as "1".
    if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
}

void Log(const std::string& name, std::initializer_list<std::string> args) {
    // Arguments are joined with commas and no spaces: glViewport(0,0,640,480) logs as
    // "glViewport(0,0,640,480)".
    std::string text = name + "(";
    bool first = true;
    for (const auto& a : args) {
        if (!first) text += ",";
        text += a;
        first = false;
    }
    detail::LogGl(text + ")");
}

// The top of the projection stack, which glOrtho and glLoadIdentity overwrite.
Projection& CurrentProjection() { return G().projection.back(); }

// Projection and viewport, as GL maps x and y to window coordinates.
std::array<double, 3> ToWindow(const Projection& p, double x, double y, double z) {
    // The modelview matrix is not tracked, so only the projection and the viewport apply. Example:
    // viewport {0,0,640,480} and ortho {0,640,0,480,-1,1} map x = 100 to 0 + 100 * 640 / 640 =
    // 100. For depth, ndcZ = -z, so z = 0 gives 0.5.
    const auto& vp = G().viewport;
    const double wx = vp[0] + (x - p[0]) * vp[2] / (p[1] - p[0]);
    const double wy = vp[1] + (y - p[2]) * vp[3] / (p[3] - p[2]);
    const double ndcZ = (-2 * z - (p[5] + p[4])) / (p[5] - p[4]);
    return {wx, wy, (ndcZ + 1) / 2};
}

// Back from window coordinates through the view's projection (the one at
// the bottom of the stack), in which the programs place their texts.
std::array<double, 2> FromWindow(double wx, double wy) {
    // The inverse of ToWindow's x and y mapping, taken through the bottom projection rather than
    // the top one. A text drawn under a pushed projection is therefore still recorded in view
    // coordinates; when the two projections match, FromWindow(ToWindow(x, y)) gives back x and y.
    const Projection& p = G().projection.front();
    const auto& vp = G().viewport;
    return {p[0] + (wx - vp[0]) * (p[1] - p[0]) / vp[2],
            p[2] + (wy - vp[1]) * (p[3] - p[2]) / vp[3]};
}

// A quad counts as a glyph only if texturing was on when it was drawn and its texture has a kept
// alpha image.
bool IsGlyphTexture(const Quad& q) { return q.textured && G().alphaImages.count(q.texture) != 0; }

// The character whose fake glyph (an 8 by 1 bitmap holding the code's bits)
// the quad shows.
unsigned char GlyphCode(const Quad& q) {
    const AlphaImage& image = G().alphaImages.at(q.texture);
    // The lowest s and t over the four corners give the glyph's top-left texel, whatever order the
    // corners come in.
    float sMin = q.v[0].s, tMin = q.v[0].t;
    for (const Vertex& v : q.v) {
        sMin = std::min(sMin, v.s);
        tMin = std::min(tMin, v.t);
    }
    // Scales to texel indices with rounding. Example: a 64-texel-wide image with sMin = 0.125
    // gives left = 8.
    const auto left = static_cast<int>(std::lround(sMin * static_cast<float>(image.width)));
    const auto row = static_cast<int>(std::lround(tMin * static_cast<float>(image.height)));
    unsigned code = 0;
    // Reads kFakeGlyphWidth texels left to right, most significant bit first. A texel outside the
    // image counts as 0. Example: eight texels with only positions 1 and 7 nonzero give binary
    // 01000001, which is 65.
    for (int i = 0; i < kFakeGlyphWidth; ++i) {
        const int x = left + i;
        const bool set = x >= 0 && x < image.width && row >= 0 && row < image.height &&
                         image.alpha[static_cast<size_t>(row * image.width + x)] != 0;
        code = (code << 1) | (set ? 1u : 0u);
    }
    return static_cast<unsigned char>(code);
}

// A glyph quad continues the open text when it stands where the text's next
// glyph would; otherwise it starts a text at its pen position.
void AddGlyph(const Quad& q) {
    // The pen is the corner with the lowest x and the lowest y, which for an upright quad is where
    // the glyph was drawn.
    double x = q.v[0].x, y = q.v[0].y;
    for (const Vertex& v : q.v) {
        x = std::min(x, static_cast<double>(v.x));
        y = std::min(y, static_cast<double>(v.y));
    }
    // The comparison is made in window coordinates, so two glyphs continue one text as long as
    // their screen positions line up.
    const std::array<double, 3> pen = ToWindow(CurrentProjection(), x, y, 0);
    // Uses exact floating-point equality. The glyph must start exactly kFakeGlyphAdvance window
    // units to the right of the previous one, at the same height; a new line or any gap opens a
    // new text.
    const bool continues =
        G().openText >= 0 && G().nextPen[0] == pen[0] && G().nextPen[1] == pen[1];
    if (!continues) {
        const std::array<double, 2> at = FromWindow(pen[0], pen[1]);
        G().current.texts.push_back(Text{at[0], at[1], ""});
        G().openText = static_cast<int>(G().current.texts.size()) - 1;
    }
    G().current.texts[static_cast<size_t>(G().openText)].text += static_cast<char>(GlyphCode(q));
    G().nextPen = {pen[0] + kFakeGlyphAdvance, pen[1]};
}

void EmitQuad(const Quad& q) {
    if (IsGlyphTexture(q)) {
        AddGlyph(q);
    } else {
        // Quads are kept with the texture and the textured flag they were drawn with.
        G().current.quads.push_back(q);
    }
}

void AddVertex(float x, float y, float z) {
    // Vertices outside glBegin/glEnd, or in any mode other than GL_QUADS, are dropped.
    if (!G().inBegin || G().beginMode != GL_QUADS) return;
    G().pending.v[static_cast<size_t>(G().pendingVertices)] = Vertex{x, y, z, G().s, G().t};
    // Every fourth vertex completes a quad. pending keeps the texture fields set at glBegin, so
    // later quads in the same glBegin share them.
    if (++G().pendingVertices == 4) {
        EmitQuad(G().pending);
        G().pendingVertices = 0;
    }
}

float ArrayValue(const ClientArray& array, GLint index, int component) {
    // Example: a size-2 array with stride 0 steps 8 bytes per vertex, and component 2 (z) reads as
    // 0.
    const GLsizei stride =
        array.stride != 0 ? array.stride : static_cast<GLsizei>(array.size * sizeof(GLfloat));
    const auto* base = reinterpret_cast<const unsigned char*>(array.data) +
                       static_cast<std::ptrdiff_t>(index) * stride;
    return component < array.size ? reinterpret_cast<const GLfloat*>(base)[component] : 0.0f;
}

Vertex ArrayVertex(GLint index) {
    // Vertex data always comes from the vertex array; glDrawArrays returns early when that array
    // is disabled or unset.
    Vertex v{};
    v.x = ArrayValue(G().vertexArray, index, 0);
    v.y = ArrayValue(G().vertexArray, index, 1);
    v.z = ArrayValue(G().vertexArray, index, 2);
    if (G().texCoordArray.enabled) {
        v.s = ArrayValue(G().texCoordArray, index, 0);
        v.t = ArrayValue(G().texCoordArray, index, 1);
    } else {
        v.s = G().s;
        v.t = G().t;
    }
    return v;
}

void RasterPos(double x, double y) {
    // Uses the top projection, as GL does.
    const Projection& p = CurrentProjection();
    G().raster.window = ToWindow(p, x, y, 0);
    G().raster.color = G().color;
    // Inclusive on both edges and checked only for x and y. With viewport {0,0,640,480}, x = 640
    // is valid and x = 640.5 is not.
    const auto inside = [](double w, double from, double size) {
        return w >= from && w <= from + size;
    };
    const auto& vp = G().viewport;
    G().raster.valid =
        inside(G().raster.window[0], vp[0], vp[2]) && inside(G().raster.window[1], vp[1], vp[3]);
}

}  // namespace

void detail::LogGl(std::string text) { G().log.push_back(std::move(text)); }

// Assigning a fresh Gl also empties the log, the frames and the attribute stack.
void detail::ResetGl() { G() = Gl{}; }

// What deleting the context destroys: texture names, glyph images and the binding. nextTexture and
// texturesGenerated carry on, so names are not reused afterwards.
void detail::DropGlObjects() {
    G().textures.clear();
    G().alphaImages.clear();
    G().boundTexture = 0;
}

// Called from SwapBuffers. Closing the open text makes a frame's first glyph always start a new
// text. Clearing the log makes GlLog show only the calls since the last swap.
void detail::EndGlFrame() {
    G().last = std::move(G().current);
    G().current = Frame{};
    G().openText = -1;
    G().log.clear();
}

const Frame& CurrentFrame() { return G().current; }
const Frame& LastFrame() { return G().last; }
int TexturesAlive() { return static_cast<int>(G().textures.size()); }
int TexturesGenerated() { return G().texturesGenerated; }
const std::vector<Upload>& Uploads() { return G().uploads; }

// The next count glTexImage2D calls record nothing and keep no image; the first of them leaves
// error pending unless an error is already held.
void FailNextUploads(GLenum error, int count) {
    G().uploadError = error;
    G().failingUploads = count;
}

void SetPendingGlError(GLenum error) { G().error = error; }

const std::vector<std::string>& GlLog() { return G().log; }
bool GlEnabled(GLenum cap) { return G().enabled.count(cap) != 0; }
GLenum DepthFunc() { return G().depthFunc; }
GLenum ShadeModel() { return G().shadeModel; }
std::array<float, 4> ClearColor() { return G().clearColor; }
double ClearDepth() { return G().clearDepth; }
std::array<int, 4> Viewport() { return G().viewport; }
// The top of the stack, which is the projection in use at that moment.
std::array<double, 6> Ortho() { return G().projection.back(); }
GLint UnpackAlignment() { return G().unpackAlignment; }
GLenum MatrixMode() { return G().matrixMode; }
GLuint BoundTexture() { return G().boundTexture; }
GLenum HintMode(GLenum target) {
    auto it = G().hints.find(target);
    // A target that was never hinted reports GL_DONT_CARE, GL's default.
    return it == G().hints.end() ? static_cast<GLenum>(GL_DONT_CARE) : it->second;
}
std::array<float, 4> CurrentColor() { return G().color; }

}  // namespace fake

using fake::EnumName;
using fake::G;
using fake::Log;
using fake::Num;

// ---------------------------------------------------------------------------
// Immediate mode

void glBegin(GLenum mode) {
    // The texture and the textured flag are captured here, so rebinding or enabling between
    // glBegin and glEnd does not change the quads.
    Log("glBegin", {EnumName(mode)});
    G().inBegin = true;
    G().beginMode = mode;
    G().pendingVertices = 0;
    G().pending = fake::Quad{};
    G().pending.texture = G().boundTexture;
    G().pending.textured = G().enabled.count(GL_TEXTURE_2D) != 0;
}

void glEnd() {
    Log("glEnd", {});
    // Vertices of an unfinished quad are discarded.
    G().inBegin = false;
    G().pendingVertices = 0;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { fake::AddVertex(x, y, z); }
void glTexCoord2f(GLfloat s, GLfloat t) {
    // Persists across glBegin/glEnd pairs until the next call.
    G().s = s;
    G().t = t;
}

void glColor4fv(const GLfloat* v) {
    // Not logged. A null pointer leaves the color unchanged.
    if (v != nullptr) G().color = {v[0], v[1], v[2], v[3]};
}

// ---------------------------------------------------------------------------
// Vertex arrays

void glEnableClientState(GLenum array) {
    Log("glEnableClientState", {EnumName(array)});
    if (array == GL_VERTEX_ARRAY) G().vertexArray.enabled = true;
    if (array == GL_TEXTURE_COORD_ARRAY) G().texCoordArray.enabled = true;
}

void glDisableClientState(GLenum array) {
    Log("glDisableClientState", {EnumName(array)});
    if (array == GL_VERTEX_ARRAY) G().vertexArray.enabled = false;
    if (array == GL_TEXTURE_COORD_ARRAY) G().texCoordArray.enabled = false;
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    Log("glVertexPointer", {Num(size), EnumName(type), Num(stride)});
    // Any other type is logged but keeps the previous array and its enabled flag.
    if (type != GL_FLOAT) return;
    G().vertexArray = fake::ClientArray{
        G().vertexArray.enabled, size, stride, static_cast<const GLfloat*>(pointer)};
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    Log("glTexCoordPointer", {Num(size), EnumName(type), Num(stride)});
    if (type != GL_FLOAT) return;
    G().texCoordArray = fake::ClientArray{
        G().texCoordArray.enabled, size, stride, static_cast<const GLfloat*>(pointer)};
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    Log("glDrawArrays", {EnumName(mode), Num(first), Num(count)});
    // Only GL_QUADS from an enabled and set vertex array produce quads; everything else is logged
    // and drawn as nothing.
    if (mode != GL_QUADS || !G().vertexArray.enabled || G().vertexArray.data == nullptr) return;
    // Whole quads only. Example: first 0 and count 10 give quads at vertices 0–3 and 4–7, and
    // vertices 8 and 9 are dropped.
    for (GLint i = first; i + 3 < first + count; i += 4) {
        fake::Quad q{};
        q.texture = G().boundTexture;
        q.textured = G().enabled.count(GL_TEXTURE_2D) != 0;
        for (GLint k = 0; k < 4; ++k) q.v[static_cast<size_t>(k)] = fake::ArrayVertex(i + k);
        fake::EmitQuad(q);
    }
}

// ---------------------------------------------------------------------------
// Textures

void glGenTextures(GLsizei n, GLuint* textures) {
    // A null output array still uses up the names and counts them.
    Log("glGenTextures", {Num(n)});
    for (GLsizei i = 0; i < n; ++i) {
        const GLuint name = G().nextTexture++;
        G().textures.insert(name);
        ++G().texturesGenerated;
        if (textures != nullptr) textures[i] = name;
    }
}

void glDeleteTextures(GLsizei n, const GLuint* textures) {
    Log("glDeleteTextures", {Num(n)});
    for (GLsizei i = 0; textures != nullptr && i < n; ++i) {
        G().textures.erase(textures[i]);
        G().alphaImages.erase(textures[i]);
        // Deleting the bound texture unbinds it, as GL does.
        if (G().boundTexture == textures[i]) G().boundTexture = 0;
    }
}

void glBindTexture(GLenum target, GLuint texture) {
    Log("glBindTexture", {EnumName(target), Num(texture)});
    // Other targets are logged and ignored.
    if (target == GL_TEXTURE_2D) G().boundTexture = texture;
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    // Logged only; texture parameters change nothing here.
    Log("glTexParameteri",
        {EnumName(target), EnumName(pname), EnumName(static_cast<GLenum>(param))});
}

void glTexEnvi(GLenum target, GLenum pname, GLint param) {
    Log("glTexEnvi", {EnumName(target), EnumName(pname), EnumName(static_cast<GLenum>(param))});
}

void glTexImage2D(GLenum target,
                  GLint level,
                  GLint internalFormat,
                  GLsizei width,
                  GLsizei height,
                  GLint border,
                  GLenum format,
                  GLenum type,
                  const GLvoid* pixels) {
    Log("glTexImage2D",
        {EnumName(target),
         Num(level),
         Num(internalFormat),
         Num(width),
         Num(height),
         Num(border),
         EnumName(format),
         EnumName(type)});
    // A failing upload keeps no Upload record and leaves any earlier image of the bound texture in
    // place.
    if (G().failingUploads > 0) {
        --G().failingUploads;
        // GL keeps the first error until it is read.
        if (G().error == GL_NO_ERROR) G().error = G().uploadError;
        return;
    }
    // Every successful call is recorded, whatever its format, with the unpack alignment in force
    // at the time.
    G().uploads.push_back(
        fake::Upload{G().boundTexture, width, height, G().unpackAlignment, format});
    // Only nonempty GL_ALPHA unsigned-byte uploads become glyph images, replacing any earlier
    // image kept for the bound texture.
    if (format == GL_ALPHA && type == GL_UNSIGNED_BYTE && pixels != nullptr && width > 0 &&
        height > 0) {
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        fake::AlphaImage image{
            width,
            height,
            {bytes, bytes + static_cast<size_t>(width) * static_cast<size_t>(height)}};
        G().alphaImages[G().boundTexture] = std::move(image);
    }
}

void glPixelStorei(GLenum pname, GLint param) {
    Log("glPixelStorei", {EnumName(pname), Num(param)});
    if (pname == GL_UNPACK_ALIGNMENT) G().unpackAlignment = param;
}

void glGetIntegerv(GLenum pname, GLint* params) {
    // A null pointer is ignored without touching anything.
    if (params == nullptr) return;
    switch (pname) {
        case GL_UNPACK_ALIGNMENT: *params = G().unpackAlignment; break;
        case GL_TEXTURE_BINDING_2D: *params = static_cast<GLint>(G().boundTexture); break;
        case GL_MATRIX_MODE: *params = static_cast<GLint>(G().matrixMode); break;
        case GL_MAX_TEXTURE_SIZE: *params = fake::kMaxTextureSize; break;
        case GL_VIEWPORT:
            for (int i = 0; i < 4; ++i) params[i] = G().viewport[static_cast<size_t>(i)];
            break;
        // An unknown pname writes 0 to the first element only.
        default: *params = 0; break;
    }
}

void glGetFloatv(GLenum pname, GLfloat* params) {
    if (params == nullptr) return;
    switch (pname) {
        case GL_CURRENT_RASTER_POSITION:
            for (size_t i = 0; i < 3; ++i) params[i] = static_cast<float>(G().raster.window[i]);
            // The w coordinate is always reported as 1.
            params[3] = 1;
            break;
        case GL_CURRENT_RASTER_COLOR:
            for (size_t i = 0; i < 4; ++i) params[i] = G().raster.color[i];
            break;
        case GL_CURRENT_COLOR:
            for (size_t i = 0; i < 4; ++i) params[i] = G().color[i];
            break;
        default: *params = 0; break;
    }
}

void glGetBooleanv(GLenum pname, GLboolean* params) {
    if (params == nullptr) return;
    switch (pname) {
        case GL_CURRENT_RASTER_POSITION_VALID:
            *params = G().raster.valid ? GL_TRUE : GL_FALSE;
            break;
        // Any other pname is answered from the enabled set, so glGetBooleanv(GL_BLEND) gives what
        // glEnable and glDisable left.
        default: *params = G().enabled.count(pname) != 0 ? GL_TRUE : GL_FALSE; break;
    }
}

// ---------------------------------------------------------------------------
// State

void glEnable(GLenum cap) {
    Log("glEnable", {EnumName(cap)});
    G().enabled.insert(cap);
}

void glDisable(GLenum cap) {
    Log("glDisable", {EnumName(cap)});
    G().enabled.erase(cap);
}

void glShadeModel(GLenum mode) {
    Log("glShadeModel", {EnumName(mode)});
    G().shadeModel = mode;
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Log("glClearColor", {Num(r), Num(g), Num(b), Num(a)});
    G().clearColor = {r, g, b, a};
}

void glClearDepth(GLclampd depth) {
    Log("glClearDepth", {Num(depth)});
    G().clearDepth = depth;
}

void glDepthFunc(GLenum func) {
    Log("glDepthFunc", {EnumName(func)});
    G().depthFunc = func;
}

void glHint(GLenum target, GLenum mode) {
    Log("glHint", {EnumName(target), EnumName(mode)});
    G().hints[target] = mode;
}

// Logged only; the alpha test function is not kept.
void glAlphaFunc(GLenum func, GLclampf ref) { Log("glAlphaFunc", {EnumName(func), Num(ref)}); }

void glClear(GLbitfield mask) {
    Log("glClear", {Num(mask)});
    // Counts clears in the current frame; glClear's mask is only logged.
    ++G().current.clears;
}

GLenum glGetError() {
    // Returns the held error and clears it, so a second call returns GL_NO_ERROR.
    const GLenum error = G().error;
    G().error = GL_NO_ERROR;
    return error;
}

// ---------------------------------------------------------------------------
// Matrices and viewport

void glMatrixMode(GLenum mode) {
    Log("glMatrixMode", {EnumName(mode)});
    G().matrixMode = mode;
}

void glLoadIdentity() {
    Log("glLoadIdentity", {});
    // In modelview mode it only logs, since the modelview matrix is not tracked.
    if (G().matrixMode == GL_PROJECTION) fake::CurrentProjection() = fake::kIdentityProjection;
}
void glPushMatrix() {
    Log("glPushMatrix", {});
    // Copies the top entry, so glOrtho after a push changes only the copy until glPopMatrix.
    if (G().matrixMode == GL_PROJECTION) G().projection.push_back(G().projection.back());
}
void glPopMatrix() {
    Log("glPopMatrix", {});
    // The bottom entry is never popped; an extra pop is logged and ignored.
    if (G().matrixMode == GL_PROJECTION && G().projection.size() > 1) G().projection.pop_back();
}

void glOrtho(GLdouble left,
             GLdouble right,
             GLdouble bottom,
             GLdouble top,
             GLdouble nearVal,
             GLdouble farVal) {
    Log("glOrtho", {Num(left), Num(right), Num(bottom), Num(top), Num(nearVal), Num(farVal)});
    // Overwrites the top of the projection stack whatever the matrix mode, rather than multiplying
    // into it.
    fake::CurrentProjection() = {left, right, bottom, top, nearVal, farVal};
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Log("glViewport", {Num(x), Num(y), Num(width), Num(height)});
    G().viewport = {x, y, width, height};
}

// ---------------------------------------------------------------------------
// Raster positions and bitmaps

void glRasterPos2d(GLdouble x, GLdouble y) {
    Log("glRasterPos2d", {Num(x), Num(y)});
    fake::RasterPos(x, y);
}

void glPushAttrib(GLbitfield mask) {
    Log("glPushAttrib", {Num(mask)});
    // Saves every group; the mask only decides what glPopAttrib restores.
    G().attribStack.push_back(
        fake::Attrib{mask, G().enabled, G().color, G().boundTexture, G().matrixMode, G().raster});
}

void glPopAttrib() {
    Log("glPopAttrib", {});
    // A pop with nothing pushed is logged and ignored.
    if (G().attribStack.empty()) return;
    const fake::Attrib saved = G().attribStack.back();
    G().attribStack.pop_back();
    if ((saved.mask & GL_ENABLE_BIT) != 0) G().enabled = saved.enabled;
    if ((saved.mask & GL_CURRENT_BIT) != 0) {
        G().color = saved.color;
        G().raster = saved.raster;
    }
    if ((saved.mask & GL_TEXTURE_BIT) != 0) G().boundTexture = saved.boundTexture;
    if ((saved.mask & GL_TRANSFORM_BIT) != 0) G().matrixMode = saved.matrixMode;
}

// Draws nothing here; moves a valid raster position as GL does.
void glBitmap(
    GLsizei width, GLsizei height, GLfloat, GLfloat, GLfloat xmove, GLfloat ymove, const GLubyte*) {
    Log("glBitmap", {Num(width), Num(height), Num(xmove), Num(ymove)});
    // An invalid position stays where it is, so text after it keeps the same invalid spot.
    if (!G().raster.valid) return;
    G().raster.window[0] += xmove;
    G().raster.window[1] += ymove;
}
