// A GL window on the platform layer alone, for the real-window tests of the
// font's glyphs and the message boxes. Reports on standard output:
//   drawn          after the first frame with text
//   answer N       what a message box returned
// Arguments:
//   text                               draws "MMMM" with its baseline at
//                                      (100, 200) and "\x7f M" at (100, 300),
//                                      white on black, until closed
//   box CAPTION ok|yesno TEXT [owned]  shows one box (owned by the window
//                                      when "owned" is given) and ends
// Exit codes: 0 done, 2 bad arguments, 5 window or GL set-up failed.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "glyph_lists.h"
#include "platform/platform.h"

namespace {

// Globals shared by OpenWindow, ShowText, the window procedure and main. OpenWindow fills them,
// CloseWindow releases them, and closing is set only by the procedure.
HINSTANCE module = nullptr;
HWND window = nullptr;
HDC deviceContext = nullptr;
HGLRC glContext = nullptr;
bool closing = false;

// WM_CLOSE only raises the flag and returns 0, so the window stays alive until ShowText's loop
// ends and main calls CloseWindow.
LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        closing = true;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool OpenWindow() {
    module = GetModuleHandleA(nullptr);
    // CS_OWNDC gives the window one device context of its own, which is kept for the GL context
    // and the buffer swaps.
    WNDCLASSA windowClass{CS_HREDRAW | CS_VREDRAW | CS_OWNDC,
                          Procedure,
                          0,
                          0,
                          module,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          "OpenGL"};
    if (RegisterClassA(&windowClass) == 0) {
        return false;
    }
    window = CreateWindowExA(WS_EX_APPWINDOW,
                             "OpenGL",
                             "Services Probe",
                             WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             0,
                             0,
                             640,
                             480,
                             nullptr,
                             nullptr,
                             module,
                             nullptr);
    // The window's device context is taken in the same test, so either failure ends set-up.
    if (window == nullptr || (deviceContext = GetDC(window)) == nullptr) {
        return false;
    }
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    // 16-bit colour and depth are only a request; ChoosePixelFormat returns the closest format it
    // has, and 0 when none fits.
    request.cColorBits = 16;
    request.cDepthBits = 16;
    const int format = ChoosePixelFormat(deviceContext, &request);
    if (format == 0 || !SetPixelFormat(deviceContext, format, &request) ||
        (glContext = wglCreateContext(deviceContext)) == nullptr ||
        !wglMakeCurrent(deviceContext, glContext)) {
        return false;
    }
    // The window is shown and focused only once the GL context is current.
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A top-left origin with y growing downward, so the raster positions passed to Print are
    // pixels from the window's top-left corner.
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

void CloseWindow() {
    // Teardown runs in reverse order of set-up: the context is unbound before it is deleted, the
    // device context is released before the window is destroyed, and the class is unregistered
    // last.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(glContext);
    ReleaseDC(window, deviceContext);
    DestroyWindow(window);
    UnregisterClassA("OpenGL", module);
}

void Print(GLuint base, double x, double y, const char* text) {
    glRasterPos2d(x, y);
    // Saving GL_LIST_BIT restores the list base that glListBase changes below.
    glPushAttrib(GL_LIST_BIT);
    // The lists start at code 32, so each byte calls list base + (byte - 32); 'M' (77) calls base
    // + 45.
    glListBase(base - 32);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

int ShowText() {
    HFONT font = CreateFontA(-20,
                             0,
                             0,
                             0,
                             FW_BOLD,
                             FALSE,
                             FALSE,
                             FALSE,
                             ANSI_CHARSET,
                             OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY,
                             FF_DONTCARE | DEFAULT_PITCH,
                             "Courier New");
    SelectObject(deviceContext, font);
    GLYPHMETRICS metrics{};
    static constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // Probing the glyph of 'M' finds a missing font before any lists are built, and that ends in
    // exit code 5.
    if (GetGlyphOutlineA(deviceContext, 'M', GGO_BITMAP, &metrics, 0, nullptr, &kIdentity) ==
        GDI_ERROR) {
        std::printf("no glyphs\n");
        return 5;
    }
    const GLuint base = glyphlists::Build(deviceContext);
    // The lists stay usable once the font object is gone.
    DeleteObject(font);
    const auto start = std::chrono::steady_clock::now();
    bool reported = false;
    // Frames are drawn until the window is closed or 30 seconds have passed, so the probe ends
    // even if nothing closes it.
    while (!closing && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        MSG msg;
        // Pending messages are handed out before each frame, so WM_CLOSE reaches Procedure and
        // sets closing.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        Print(base, 100, 200, "MMMM");
        // Code 0x7f has no glyph, so only its advance shows, as the gap before the space and the
        // M.
        Print(base, 100, 300, "\x7f M");
        SwapBuffers(deviceContext);
        // "drawn" is printed once, after the first swap, and flushed, so a reader of the pipe sees
        // it at once.
        if (!reported) {
            std::printf("drawn\n");
            std::fflush(stdout);
            reported = true;
        }
    }
    glyphlists::Delete(base);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // A box needs a caption, a kind and a text, which are arguments 2 to 4.
    const bool box = mode == "box" && argc >= 5;
    if (mode != "text" && !box) {
        return 2;
    }
    // Only text mode or a box given "owned" opens a window; any other box is shown with no owner.
    const bool needsWindow = mode == "text" || (argc > 5 && std::strcmp(argv[5], "owned") == 0);
    if (needsWindow && !OpenWindow()) {
        std::printf("window failed\n");
        return 5;
    }
    int result = 0;
    if (box) {
        // Any kind other than "yesno" gives an OK box.
        const UINT type = std::strcmp(argv[3], "yesno") == 0 ? MB_YESNO | MB_ICONWARNING : MB_OK;
        std::printf("answer %d\n",
                    MessageBoxA(needsWindow ? window : nullptr, argv[4], argv[2], type));
    } else {
        result = ShowText();
    }
    // Output is flushed before the window is torn down.
    std::fflush(stdout);
    if (needsWindow) {
        CloseWindow();
    }
    return result;
}
