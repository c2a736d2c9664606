// The platform layer: the Windows services that the two programs were
// designed against, under their Windows names, and the BMP reader, which is
// ours on every system. Everything above this layer (base/, game/, editor/,
// mapfile/) includes this header and <GL/gl.h>, never SDL or a system header
// of its own, so that the same code builds on Windows and on SDL.
//
// What it declares is as wide as the programs use, and no wider: where a
// Windows operation does more than the programs read, the other
// implementations do only what they read.
//
// Where each concern lives:
//   platform/platform.h   this interface
//   platform/sdl/         the implementation on SDL2 (Linux): sdl_video the
//                         shared tables of windows and contexts, window_class,
//                         window, display_mode, cursor, gl_context,
//                         message_pump with key_codes, message_box, sound,
//                         clocks, and font with glyph_raster (FreeType) and
//                         glyph_outline
//   platform/win32/       Windows: the system itself implements this
//                         interface (<windows.h>, WGL, winmm); the folder
//                         holds only Windows' atomic file save and the
//                         timer resolution the paced loop needs
//   platform/dib/         the BMP reader auxDIBImageLoadA (dib_reader) with
//                         its decoder, ours on every system
//   platform/atomic_file.h  the atomic file save that map files are written
//                         with, one file per system: posix/ and win32/
//   tests/fake/           the scriptable stand-in that tests link instead of
//                         an implementation; tests/contract/ holds it to the
//                         SDL implementation
// On Windows the system provides the declarations (<windows.h>) and the
// operations; only the BMP reader is ours there too.
#pragma once

#include <cstdint>

#if defined(_WIN32)

// std::min and std::max stay usable.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// PlaySoundA and timeGetTime, also where WIN32_LEAN_AND_MEAN leaves them out.
#include <mmsystem.h>

#include <GL/gl.h>

#else

// ---------------------------------------------------------------------------
// Types

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using LONGLONG = std::int64_t;
using ATOM = WORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HANDLE = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque pointers to records that only an implementation knows.
struct PlatformModule;
struct PlatformWindow;
struct PlatformDeviceContext;
struct PlatformGlContext;
struct PlatformIcon;
struct PlatformCursor;
struct PlatformBrush;
struct PlatformMenu;
struct PlatformGdiObject;

using HINSTANCE = PlatformModule*;
using HMODULE = PlatformModule*;
using HWND = PlatformWindow*;
using HDC = PlatformDeviceContext*;
using HGLRC = PlatformGlContext*;
using HICON = PlatformIcon*;
using HCURSOR = PlatformCursor*;
using HBRUSH = PlatformBrush*;
using HMENU = PlatformMenu*;
using HGDIOBJ = PlatformGdiObject*;
using HFONT = PlatformGdiObject*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// What the loops read of a message; Windows also has its time and the
// pointer's position.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

// Only the fields the programs fill in; dmFields says which of them are set.
struct DEVMODEA {
    WORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
};

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};

union LARGE_INTEGER {
    LONGLONG QuadPart;
};

// A 16.16 fixed-point number and the 2 by 2 transformation of a glyph outline.
struct FIXED {
    WORD fract;
    short value;
};

struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct POINT {
    LONG x;
    LONG y;
};

// A glyph's black box (the smallest rectangle around its set pixels), the
// offset of the box's top-left corner from the pen position on the baseline
// (y upward), and the pen movement to the next glyph.
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};

// ---------------------------------------------------------------------------
// Constants

// Window messages the window procedures receive. The word parameter of
// WM_ACTIVATE holds WA_* in its low half and 1 while minimized in its high
// half; the long parameter of WM_SIZE holds the client width and height.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCOMMAND = 0x0112;

constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_MONITORPOWER = 0xF170;

constexpr UINT PM_REMOVE = 0x0001;

// MsgWaitForMultipleObjects: the loops wait on no object, for any input.
constexpr DWORD QS_ALLINPUT = 0x04FF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;  // with no objects: a message is waiting
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// GetDeviceCaps: the display's vertical refresh rate in Hz (0 or 1: the
// hardware's default, unknown).
constexpr int VREFRESH = 116;

// Class and window styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC = 0x0020;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// Caption, system menu, sizing border, minimize and maximize boxes.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr int SW_SHOW = 5;

// ChangeDisplaySettingsA
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;  // the screen has no such mode
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;

// Pixel formats
constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

// Message boxes: one button set, at most one icon.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// PlaySoundA
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;

// Fonts
constexpr int FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD OUT_TT_PRECIS = 4;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD ANTIALIASED_QUALITY = 4;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FF_DONTCARE = 0;

// GetGlyphOutlineA
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_BITMAP = 1;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// Stock icon and cursor names (resource numbers, as Windows passes them)
inline const char* const IDI_WINLOGO = reinterpret_cast<const char*>(32517);
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);

// Virtual-key codes. Letters and main-row digits are their upper-case ASCII
// codes ('A' = 65, '0' = 48); the keypad's digits have codes of their own.
// Alt, F4 and F10 are the keys that make system keys and Alt+F4.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_NUMPAD0 = 0x60;  // keypad digits 0x60 to 0x69
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;

// ---------------------------------------------------------------------------
// Operations: what the programs rely on of the Windows originals.

// The running program; icons and cursors by stock name (the desktop shows its
// own); window classes. RegisterClassA fails (returns 0) when there is no
// display to open a window on.
HMODULE GetModuleHandleA(const char* moduleName);
HICON LoadIconA(HINSTANCE instance, const char* iconName);
HCURSOR LoadCursorA(HINSTANCE instance, const char* cursorName);
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);

// A mode record changes the screen to exactly that size (or fails); a null
// record returns to the desktop's own mode.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
// Counted: the cursor shows while the counter is >= 0.
int ShowCursor(BOOL show);
// The outer rectangle of a window whose client area is `rect`.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// Windows are created hidden. Showing one activates it, gives it the
// keyboard and sends WM_ACTIVATE, then WM_SIZE with its client size, straight
// to the class's window procedure.
HWND CreateWindowExA(DWORD exStyle,
                     const char* className,
                     const char* windowName,
                     DWORD style,
                     int x,
                     int y,
                     int width,
                     int height,
                     HWND parent,
                     HMENU menu,
                     HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
// The window that has the keyboard (null when none of ours has).
HWND GetFocus();

// Device context, pixel format and GL context
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
// The context current on this thread, or null.
HGLRC wglGetCurrentContext();
BOOL SwapBuffers(HDC dc);
// Only VREFRESH: the refresh rate of the display the window is on, 0 where
// unknown.
int GetDeviceCaps(HDC dc, int index);

// Message pump. PeekMessageA takes the oldest message without waiting (the
// programs always pass no window, no filter and PM_REMOVE); TranslateMessage
// makes no characters, since no program reads them. DefWindowProcA turns
// Alt+F4 into SC_CLOSE and SC_CLOSE into WM_CLOSE.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Waits until a message is waiting or `milliseconds` have passed
// (WAIT_OBJECT_0 or WAIT_TIMEOUT) and takes no message; the programs wait on
// no object (count 0, no handles) for QS_ALLINPUT. A message already waiting
// ends the wait at once.
DWORD MsgWaitForMultipleObjects(
    DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);

// Modal; the result is the button pressed (IDOK, IDYES, IDNO). Return
// presses the first button, Escape the last.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// A WAV file by path. SND_SYNC returns when it has ended, SND_ASYNC at once.
// A new sound cuts one still playing. Missing or broken files and a missing
// audio device play nothing and return at once.
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);

// Clocks
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
DWORD timeGetTime();

// Bitmap font: a font object by description, made the device context's font,
// and the glyph of one character at a time.
HFONT CreateFontA(int height,
                  int width,
                  int escapement,
                  int orientation,
                  int weight,
                  DWORD italic,
                  DWORD underline,
                  DWORD strikeOut,
                  DWORD charSet,
                  DWORD outputPrecision,
                  DWORD clipPrecision,
                  DWORD quality,
                  DWORD pitchAndFamily,
                  const char* faceName);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// One character of the device context's font: its metrics and, for
// GGO_BITMAP, its 1-bit bitmap, rows from the top, each padded to 32 bits,
// the leftmost pixel in the high bit. Only the identity matrix is supported.
// The result is the size of the bitmap in bytes (0 for a blank glyph, and
// what a call without a buffer returns), or GDI_ERROR.
DWORD GetGlyphOutlineA(HDC dc,
                       UINT character,
                       UINT format,
                       GLYPHMETRICS* metrics,
                       DWORD bufferSize,
                       void* buffer,
                       const MAT2* matrix);

#endif

// ---------------------------------------------------------------------------
// Ours on every system (platform/dib/): the BMP reader.

// The decoded picture: 24-bit RGB rows, bottom row first. The record and its
// pixel array are separate heap blocks (malloc); the receiver frees the
// pixels first, then the record.
struct AUX_RGBImageRec {
    std::int32_t sizeX;
    std::int32_t sizeY;
    unsigned char* data;
};

// A BMP file to 24-bit RGB, bottom row first. On failure it shows its own box
// (caption "Error", owned by the focus window) and returns null.
AUX_RGBImageRec* auxDIBImageLoadA(const char* path);
