// The program's one window with its GL context: creation, release, the
// fullscreen switch and the fixed 640 by 480 view.
#pragma once

#include "platform/platform.h"

struct GlWindow {
    HINSTANCE module = nullptr;
    HWND window = nullptr;
    HDC deviceContext = nullptr;
    HGLRC glContext = nullptr;
    bool fullscreen = false;
};

extern GlWindow glWindow;

// The pixel format asked of every window; filled in by the first OpenGlWindow.
extern PIXELFORMATDESCRIPTOR PixelFormatRequest;

bool OpenGlWindow(const char* title, int width, int height, int bits, bool fullscreen);
void CloseGlWindow();
// Closes the window and opens it again in the other mode, with the title of
// the last OpenGlWindow call.
bool ToggleFullscreen();
void ResizeView(int width, int height);

// Puts the window state, KeyState, windowActive, TextureTable and the font's
// records back to their start values (used between whole-program runs in one
// test process).
void ResetGlWindowState();
