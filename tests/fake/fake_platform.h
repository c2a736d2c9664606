// A scriptable stand-in for the platform layer and for OpenGL, linked into
// tests in place of the SDL implementation and libGL. It runs whole program
// sessions deterministically without a display: a scripted message queue,
// scripted clock readings, scripted failures and message-box answers, and logs
// of every call, box, sound and drawn quad or text.
//
// Where the programs can tell, it behaves as the SDL implementation does
// (window sizes, the messages of showing a window, key messages, display-mode
// results, default box answers); tests/contract runs one table of cases
// against both. Pictures are read by the real BMP reader (platform/dib/).
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fake {

// Platform operations whose failure can be scripted: each can fail on some
// system, and the programs say so in a box.
enum class Op {
    RegisterClassA,
    UnregisterClassA,
    ChangeDisplaySettingsA,  // only changes to a mode, failing as a mode the screen lacks
    CreateWindowExA,
    DestroyWindow,
    GetDC,
    ReleaseDC,
    ChoosePixelFormat,
    SetPixelFormat,
    wglCreateContext,
    wglMakeCurrent,      // only calls that make a context current
    wglMakeCurrentNone,  // calls with no context (the release)
    wglDeleteContext,
    QueryPerformanceFrequency,  // fails: no performance counter
};

// Back to the start state: no failures, empty script and logs, clock at 0,
// performance counter at 1 MHz, no window, cursor counter 0.
void Reset();

// The next `count` calls of op fail (count < 0: every call from now on).
void FailNext(Op op, int count = 1);

// Every platform call in order, by its name ("CreateWindowExA",
// "wglMakeCurrent(null)", "ChangeDisplaySettingsA(null)", "ShowCursor(0)", ...).
const std::vector<std::string>& CallLog();
// How many times a name appears in CallLog().
int CallCount(const std::string& name);

// ---------------------------------------------------------------------------
// Message boxes

struct Box {
    std::string text;
    std::string caption;  // "Error" for a null caption, as the box shows it
    UINT type;            // MB_* flags as passed
    bool owned;           // an owner window was passed
    int answer;           // what MessageBoxA returned
};
// Answers to the next boxes, in order; without one a box answers with its
// default button, as Return does: IDOK, or IDYES for a Yes/No box.
void AnswerNextBox(int button);
const std::vector<Box>& Boxes();

// ---------------------------------------------------------------------------
// Sounds

struct Sound {
    std::string path;
    DWORD flags;     // SND_SYNC or SND_ASYNC (plus any other flags passed)
    double clockMs;  // fake clock when the call was made
};
const std::vector<Sound>& Sounds();
// A synchronous sound moves the fake clock on by this much (default 0).
void SetSyncSoundLengthMs(double ms);

// ---------------------------------------------------------------------------
// Clock: the performance counter runs at 1 MHz unless changed; timeGetTime
// gives the same clock in whole milliseconds plus a base.

void SetClockMs(double ms);
void AdvanceClockMs(double ms);
double ClockMs();
void SetPerformanceFrequency(LONGLONG countsPerSecond);
void SetTimeGetTimeBase(DWORD baseMs);  // timeGetTime() = base + whole ms (mod 2^32)

// ---------------------------------------------------------------------------
// The message script. PeekMessageA works through it in order:
// - a message entry is taken and returned, addressed to the current window;
// - a frames entry makes the next n PeekMessageA calls find nothing, so the
//   program runs n frames;
// - a call entry runs its function and goes on with the next entry;
// - a clock entry sets the clock and goes on.
// When the script has run out, PeekMessageA delivers one WM_CLOSE to the
// window, as a close signal does; a program still asking for messages 10000
// calls after that aborts the test loudly rather than hang.

void PushMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A key pressed or released, as the SDL layer reports it: WM_KEYDOWN and
// WM_KEYUP, or the system-key messages for Alt, F10 and keys pressed while
// Alt is down (released as they were pressed); bit 29 of the long parameter
// set while Alt is down.
void PushKeyDown(int vk);
void PushKeyUp(int vk);
void PushFrames(int n);
void PushCall(std::function<void()> fn);
void PushClockMs(double ms);
// WM_CLOSE to the window.
void PushClose();
bool ScriptEmpty();

// Calls of SwapBuffers so far: the frames that showed a picture (a minimised
// window's frames swap nothing).
int SwapCount();
// Frames run so far: PeekMessageA calls that found no message, each of which
// runs one frame in the programs' loops (whether or not it swaps).
int FramesRun();

// ---------------------------------------------------------------------------
// Pacing: the display's refresh rate, the time a swap takes and the waits for
// messages (MsgWaitForMultipleObjects).
//
// A wait ends at once, leaving the clock alone, when a message is waiting:
// the quit message, a message entry next in the script, or the script's end
// (its closing WM_CLOSE). Calls and clock entries count as messages too, so
// that they take effect where they stand in the script. Only in front of
// frames (inside a frames entry or before one) does the wait time out, and
// then the clock moves on by its whole timeout, as time passes.

// What GetDeviceCaps(VREFRESH) reports (default 0, unknown, as on the test
// X server).
void SetRefreshRate(int hz);
// A swap moves the clock on by this much, as a swap that waits for the
// display does (default 0: the swap returns at once).
void SetSwapLengthMs(double ms);

struct Wait {
    DWORD timeoutMs;  // as passed
    double clockMs;   // fake clock when the wait began
    bool byMessage;   // ended at once by a waiting message; else timed out
};
// Every MsgWaitForMultipleObjects call, in order.
const std::vector<Wait>& Waits();
// Runs fn at the start of every wait, that is between frames, without being
// a script entry (which would end the wait at once).
void RunAtEveryWait(std::function<void()> fn);

// ---------------------------------------------------------------------------
// Window state seen by the fake

bool WindowExists();
bool WindowVisible();
bool WindowFullscreen();  // created with WS_POPUP while the display mode is changed
std::string WindowTitle();
int WindowX();  // position and size passed to CreateWindowExA
int WindowY();
int WindowWidth();
int WindowHeight();
DWORD WindowStyle();  // styles passed to CreateWindowExA
DWORD WindowExStyle();
bool WindowFocused();       // the window has the keyboard focus
int CursorCounter();        // ShowCursor's display counter
bool DisplayModeChanged();  // a mode change is in force
bool ContextCurrent();
bool ClassRegistered();
// The last mode record passed to ChangeDisplaySettingsA and its flags.
DEVMODEA LastDisplayMode();
DWORD LastDisplayModeFlags();
// The last request passed to ChoosePixelFormat.
PIXELFORMATDESCRIPTOR LastPixelFormatRequest();
// The last CreateFontA description.
struct FontRequest {
    int height, width, escapement, orientation, weight;
    DWORD italic, underline, strikeOut, charSet, outputPrecision, clipPrecision, quality,
        pitchAndFamily;
    std::string face;
};
const FontRequest& LastFont();

// The fake font of GetGlyphOutlineA: code c (1 to 255) has an 8 by 1 glyph
// whose pixels are c's bits, the high bit leftmost, with its top-left corner
// at the pen position, so glBitmap would put it right at the raster
// position; every code advances 12 pixels. Code 0 is blank. The rules of the
// call (identity matrix only, GGO_METRICS as GGO_BITMAP's metrics, sizes and
// short buffers) are the SDL layer's, held by tests/contract.
constexpr int kFakeGlyphWidth = 8;
constexpr int kFakeGlyphAdvance = 12;

// ---------------------------------------------------------------------------
// OpenGL recorder: the functions the programs call, and nothing else (but
// glDisable, for tests), so a program that starts calling another one no
// longer links with the fake. Drawing is recorded per frame: a frame's record
// starts empty after each SwapBuffers. Quads come from glBegin/glEnd and from
// glDrawArrays; quads of an alpha texture are glyphs of the fake font and
// become texts instead: a glyph standing where the last one's advance ended
// continues its text, any other starts a text at its pen position. The
// context's GL_MAX_TEXTURE_SIZE is 2048.

struct Vertex {
    float x, y, z;
    float s, t;  // texture coordinate given before the vertex
};
struct Quad {
    GLuint texture;  // bound 2D texture when glBegin(GL_QUADS) was called
    bool textured;   // GL_TEXTURE_2D enabled
    std::array<Vertex, 4> v;
};
struct Text {
    double x, y;       // the first glyph's pen position, in the view's coordinates
    std::string text;  // the characters of its glyphs
};
struct Frame {
    int clears = 0;  // glClear calls
    std::vector<Quad> quads;
    std::vector<Text> texts;
};

// What the frame being drawn holds so far, and the last frame swapped.
const Frame& CurrentFrame();
const Frame& LastFrame();

// Texture names alive, generated in all, and the size of each upload.
int TexturesAlive();
int TexturesGenerated();
struct Upload {
    GLuint texture;
    int width, height;
    int unpackAlignment;
    GLenum format;
};
const std::vector<Upload>& Uploads();

// The next `count` glTexImage2D calls upload nothing and leave `error` for
// glGetError, as a driver does that cannot take the picture.
void FailNextUploads(GLenum error, int count = 1);
// A GL error left pending by some earlier call.
void SetPendingGlError(GLenum error);

// GL calls since the last SwapBuffers (or Reset), with their arguments, e.g.
// "glEnable(GL_TEXTURE_2D)", "glOrtho(0,640,480,0,-1,1)"; per-vertex calls
// (glVertex3f, glTexCoord2f, glColor4fv) are left out.
const std::vector<std::string>& GlLog();
GLint UnpackAlignment();
GLenum MatrixMode();
GLuint BoundTexture();
GLenum HintMode(GLenum target);  // GL_DONT_CARE unless set
std::array<float, 4> CurrentColor();

// GL state as last set.
bool GlEnabled(GLenum cap);
GLenum DepthFunc();
GLenum ShadeModel();
std::array<float, 4> ClearColor();
double ClearDepth();
std::array<int, 4> Viewport();
std::array<double, 6> Ortho();  // left, right, bottom, top, near, far of the last glOrtho

// ---------------------------------------------------------------------------
// Files: a working directory per test and pictures in it, read by the real
// BMP reader.

// Makes a fresh empty temporary directory the working directory and returns
// its path (removed again by the next call or at exit).
std::string EnterTempDir();
// Writes a 24-bit BMP of width by height grey pixels at a relative path,
// with directories.
void WriteBmp(const std::string& path, int width, int height);
// A 4 by 4 picture at each relative path.
void StagePictures(const std::vector<std::string>& paths);
// Writes a file with the given bytes at a relative path, with directories.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace fake
