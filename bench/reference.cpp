// The bench's yardstick, drawn in the same run as the programs so that their
// costs can be given as ratios that carry across machines: the naive way to
// draw a screen like the editor's with its load prompt. Each of 3600 8 by 8
// cells is one glBindTexture and one glBegin/glEnd; each of 13 text lines is
// glCallLists over one glBitmap display list per character.
//
//   trevla_bench_reference full   the cells and the 13 lines
//   trevla_bench_reference text   95 characters (32 to 126) alone
//   trevla_bench_reference clear  a cleared frame alone
//
// It draws as fast as it can until its window is closed or it is signalled,
// and prints the GL renderer's name on its first line.
#include <GL/gl.h>
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kCells = 60;
constexpr float kCellSize = 8.0f;
constexpr int kTextureCount = 5;
constexpr int kTextureSide = 8;
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;
constexpr int kFontPixels = 20;

enum class Mode { Full, Text, Clear };

// The panel of the editor with its load prompt open.
constexpr std::array<const char*, 13> kPanelLines{"X-Pos = 30",
                                                  "Y-Pos = 30",
                                                  "(N)ew",
                                                  "(L)oad",
                                                  "(S)ave",
                                                  "Load map:",
                                                  "1: Map1",
                                                  "2: Map2",
                                                  "3: Map3",
                                                  "4: Map4",
                                                  "5: Map5",
                                                  "0: Abort",
                                                  "(H)elp"};
constexpr std::array<int, 13> kPanelBaselines{
    100, 120, 160, 180, 200, 240, 270, 290, 310, 330, 350, 380, 465};

std::array<GLuint, kTextureCount> textures{};
GLuint fontBase = 0;

// Small textures of distinct colours and a little pattern, as cell pictures.
void MakeTextures() {
    glGenTextures(kTextureCount, textures.data());
    for (int t = 0; t < kTextureCount; ++t) {
        std::vector<unsigned char> rgb;
        for (int y = 0; y < kTextureSide; ++y) {
            for (int x = 0; x < kTextureSide; ++x) {
                const bool edge = x == 0 || y == 0;
                rgb.push_back(static_cast<unsigned char>(edge ? 255 : 40 * t + 60));
                rgb.push_back(static_cast<unsigned char>(edge ? 255 : 200 - 30 * t));
                rgb.push_back(static_cast<unsigned char>(edge ? 255 : 30 * (x + y)));
            }
        }
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D,
                     0,
                     GL_RGB,
                     kTextureSide,
                     kTextureSide,
                     0,
                     GL_RGB,
                     GL_UNSIGNED_BYTE,
                     rgb.data());
    }
}

// The file of a bold monospaced font ("Courier New" finds its metric alias).
std::string FontFile() {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Courier New:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// One glBitmap list per character: the glyph rasterised in one bit per pixel,
// rows from the bottom as glBitmap wants them; a 10 by 14 block where no
// font is found, which costs the same to draw.
void CompileGlyph(FT_Face face, int code, GLuint list) {
    std::vector<GLubyte> bits;
    int width = 10;
    int height = 14;
    float left = 0;
    float top = 14;
    float advance = 12;
    if (face != nullptr &&
        FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) ==
            0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        width = static_cast<int>(bitmap.width);
        height = static_cast<int>(bitmap.rows);
        left = static_cast<float>(face->glyph->bitmap_left);
        top = static_cast<float>(face->glyph->bitmap_top);
        advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        const int rowBytes = (width + 7) / 8;
        for (int row = height - 1; row >= 0; --row) {
            const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
            bits.insert(bits.end(), source, source + rowBytes);
        }
    } else {
        bits.assign(static_cast<std::size_t>(2 * height), 0xFF);
    }
    glNewList(list, GL_COMPILE);
    glBitmap(width, height, -left, static_cast<float>(height) - top, advance, 0, bits.data());
    glEndList();
}

void MakeFontLists() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string file = FontFile();
    if (FT_Init_FreeType(&library) == 0 && !file.empty() &&
        FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, kFontPixels);
    } else {
        face = nullptr;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    fontBase = glGenLists(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) CompileGlyph(face, kFirstGlyph + i, fontBase + i);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
}

void Print(double x, double y, const char* text) {
    glDisable(GL_TEXTURE_2D);
    glRasterPos2d(x, y);
    glPushAttrib(GL_LIST_BIT);
    glListBase(fontBase - kFirstGlyph);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    glEnable(GL_TEXTURE_2D);
}

void DrawCells() {
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const float left = kCellSize * static_cast<float>(x);
            const float top = kCellSize * static_cast<float>(y);
            glBindTexture(GL_TEXTURE_2D, textures[(x + y) % kTextureCount]);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex3f(left, top + kCellSize, 0);
            glTexCoord2f(1, 0);
            glVertex3f(left + kCellSize, top + kCellSize, 0);
            glTexCoord2f(1, 1);
            glVertex3f(left + kCellSize, top, 0);
            glTexCoord2f(0, 1);
            glVertex3f(left, top, 0);
            glEnd();
        }
    }
}

// All 95 printable characters, 19 to a line, so that every one is on screen.
void DrawAllCharacters() {
    char line[20] = {};
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 19; ++i) line[i] = static_cast<char>(32 + 19 * row + i);
        Print(20, 100 + 30 * row, line);
    }
}

void Draw(Mode mode) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (mode == Mode::Full) {
        DrawCells();
        for (std::size_t i = 0; i < kPanelLines.size(); ++i) {
            Print(490, kPanelBaselines[i], kPanelLines[i]);
        }
    }
    if (mode == Mode::Text) DrawAllCharacters();
}

// The fixed state of the programs' windows: a 640 by 480 view with the
// origin at the top left, textures and the depth test on.
void SetUpView() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColor3f(1, 1, 1);
}

bool ParseMode(int argc, char** argv, Mode& mode) {
    const std::string name = argc > 1 ? argv[1] : "full";
    if (name == "full")
        mode = Mode::Full;
    else if (name == "text")
        mode = Mode::Text;
    else if (name == "clear")
        mode = Mode::Clear;
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Mode mode = Mode::Full;
    if (!ParseMode(argc, argv, mode)) {
        std::fprintf(stderr, "usage: trevla_bench_reference [full|text|clear]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "trevla_bench_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow(
        "Trevla bench reference", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "trevla_bench_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    std::printf("renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::fflush(stdout);
    SetUpView();
    MakeTextures();
    MakeFontLists();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        Draw(mode);
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
