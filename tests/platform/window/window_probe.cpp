// A small program on the platform layer alone, for the real-window tests: it
// opens a GL window the way the programs do, draws four known quadrants in the
// 640 by 480 view (red top-left, green top-right, blue bottom-left, white
// bottom-right), toggles fullscreen on F1 and reports on standard output what
// its window procedure sees:
//   opened fullscreen=F client=WxH    after each window opening
//   drawn                             after the first frame of each window
//   keydown VK / keyup VK             key messages
//   key VK 1 / key VK 0               changes of its key table
//   syskeydown VK / syskeyup VK       system-key messages
//   size W H / activate LOW HIGH      size and activation messages
//   paint                             the window was exposed (WM_PAINT)
//   close / closed                    close request, window released
//   rss KB                            resident memory after each opening
// Arguments: --fullscreen starts fullscreen; --slow spends 50 ms per frame.
// Exit codes: 0 closed, 3 class registration failed, 4 display mode refused,
// 5 window or GL set-up failed.
#include <GL/gl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "resident_memory.h"

namespace {

// OpenWindow fills these handles and CloseWindow releases them. CloseWindow resets each one to
// null, so it can run after a partial OpenWindow and again before every reopening.
HINSTANCE module = nullptr;
HWND window = nullptr;
HDC deviceContext = nullptr;
HGLRC glContext = nullptr;
// Read by OpenWindow and CloseWindow alike. main flips it only between the two calls, so
// CloseWindow still sees the mode it has to undo.
bool fullscreen = false;
// Indexed by virtual-key code, 1 while down. The window procedure writes it through SetKey, and
// the main loop reads the F1 entry.
std::array<unsigned char, 256> keys{};

// The viewport follows the client size while the projection stays 640 by 480 with y growing
// downward, so the picture stretches with the window. A height of 0 is drawn as 1.
void View(int width, int height) {
    glViewport(0, 0, width, height == 0 ? 1 : height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Prints only on a change. For a held key, each repeated WM_KEYDOWN prints "keydown" but "key VK
// 1" appears once. Codes of 256 and above are ignored.
void SetKey(WPARAM code, unsigned char down) {
    if (code < keys.size() && keys[code] != down) {
        keys[code] = down;
        std::printf("key %u %u\n", static_cast<unsigned>(code), down);
    }
}

LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The low word of wParam is the activation state and the high word the minimized flag, so
        // an iconified window reports "activate 0 1".
        case WM_ACTIVATE:
            std::printf("activate %u %u\n",
                        static_cast<unsigned>(wParam & 0xFFFF),
                        static_cast<unsigned>((wParam >> 16) & 0xFFFF));
            return 0;
        case WM_CLOSE:
            std::printf("close\n");
            // The main loop then receives WM_QUIT with wParam 0, and main returns that 0 as the
            // exit code.
            PostQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
            std::printf("keydown %u\n", static_cast<unsigned>(wParam));
            SetKey(wParam, 1);
            return 0;
        case WM_KEYUP:
            std::printf("keyup %u\n", static_cast<unsigned>(wParam));
            SetKey(wParam, 0);
            return 0;
        // System keys are only logged and left to DefWindowProcA. They never reach SetKey, so Alt
        // combinations and F10 leave the key table untouched.
        case WM_SYSKEYDOWN: std::printf("syskeydown %u\n", static_cast<unsigned>(wParam)); break;
        case WM_SYSKEYUP: std::printf("syskeyup %u\n", static_cast<unsigned>(wParam)); break;
        case WM_SIZE:
            std::printf("size %u %u\n",
                        static_cast<unsigned>(lParam & 0xFFFF),
                        static_cast<unsigned>((lParam >> 16) & 0xFFFF));
            View(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
            return 0;
        // Logged, then passed to DefWindowProcA like every message not answered above.
        case WM_PAINT: std::printf("paint\n"); break;
        default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The display mode is restored first. The GL context is released before the DC it was made on, and
// the DC before its window. Unregistering the class last lets the next OpenWindow register
// "OpenGL" again.
void CloseWindow() {
    if (fullscreen) {
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    if (glContext != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(glContext);
        glContext = nullptr;
    }
    if (deviceContext != nullptr) {
        ReleaseDC(window, deviceContext);
        deviceContext = nullptr;
    }
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
    UnregisterClassA("OpenGL", module);
}

// Returns 0, or the exit code 3, 4 or 5. On failure it has already undone the steps it took.
int OpenWindow() {
    module = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{CS_HREDRAW | CS_VREDRAW | CS_OWNDC,
                          Procedure,
                          0,
                          0,
                          module,
                          LoadIconA(nullptr, IDI_WINLOGO),
                          LoadCursorA(nullptr, IDC_ARROW),
                          nullptr,
                          nullptr,
                          "OpenGL"};
    if (RegisterClassA(&windowClass) == 0) {
        std::printf("register failed\n");
        return 3;
    }
    if (fullscreen) {
        // A 16-bit 640 by 480 mode. If it is refused, no window exists yet, so only the class has
        // to be unregistered.
        DEVMODEA mode{sizeof(DEVMODEA), DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT, 16, 640, 480};
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            std::printf("mode refused\n");
            UnregisterClassA("OpenGL", module);
            return 4;
        }
        ShowCursor(FALSE);
    }
    // AdjustWindowRectEx grows this rectangle by any frame the style adds, so the client area
    // stays 640 by 480. The "client=" report prints this adjusted size.
    RECT rect{0, 0, 640, 480};
    DWORD style = fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    DWORD exStyle = fullscreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    window = CreateWindowExA(exStyle,
                             "OpenGL",
                             "Window Probe",
                             style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             0,
                             0,
                             rect.right - rect.left,
                             rect.bottom - rect.top,
                             nullptr,
                             nullptr,
                             module,
                             nullptr);
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 16;
    request.cDepthBits = 16;
    // Each step runs only if the one before it succeeded. failed names the first step that did
    // not, and CloseWindow then releases whatever was set up.
    const char* failed = nullptr;
    int format = 0;
    if (window == nullptr) {
        failed = "window";
    } else if ((deviceContext = GetDC(window)) == nullptr) {
        failed = "dc";
    } else if ((format = ChoosePixelFormat(deviceContext, &request)) == 0) {
        failed = "choose";
    } else if (!SetPixelFormat(deviceContext, format, &request)) {
        failed = "set";
    } else if ((glContext = wglCreateContext(deviceContext)) == nullptr) {
        failed = "context";
    } else if (!wglMakeCurrent(deviceContext, glContext)) {
        failed = "current";
    }
    if (failed != nullptr) {
        CloseWindow();
        std::printf("open failed %s\n", failed);
        return 5;
    }
    // The window is shown, brought to the foreground and focused so key messages reach Procedure.
    // View sets the projection even if no WM_SIZE arrives before the first frame.
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    View(640, 480);
    std::printf("opened fullscreen=%d client=%ldx%ld\n",
                fullscreen ? 1 : 0,
                static_cast<long>(rect.right - rect.left),
                static_cast<long>(rect.bottom - rect.top));
    // One rss line per opening lets a test compare memory across many fullscreen toggles.
    std::printf("rss %ld\n", ResidentKb());
    return 0;
}

void Quad(float left, float top, float right, float bottom, GLubyte r, GLubyte g, GLubyte b) {
    glColor3ub(r, g, b);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// Fills the 640 by 480 view with red top-left, green top-right, blue bottom-left and white
// bottom-right, in view coordinates with y downward.
void Draw() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Quad(0, 0, 320, 240, 255, 0, 0);
    Quad(320, 0, 640, 240, 0, 255, 0);
    Quad(0, 240, 320, 480, 0, 0, 255);
    Quad(320, 240, 640, 480, 255, 255, 255);
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering sends each report line to the reading test as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool slow = false;
    for (int i = 1; i < argc; ++i) {
        // The flags only accumulate, and any other argument is ignored.
        fullscreen = fullscreen || std::strcmp(argv[i], "--fullscreen") == 0;
        slow = slow || std::strcmp(argv[i], "--slow") == 0;
    }
    if (int failed = OpenWindow(); failed != 0) {
        return failed;
    }
    bool drawn = false;
    MSG msg{};
    while (true) {
        // All pending messages are drained before a frame is drawn, because continue skips drawing
        // while any remain.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        Draw();
        SwapBuffers(deviceContext);
        if (!drawn) {
            // glFinish makes sure the frame is complete before "drawn" is reported. The flag is
            // reset for each new window, so every window reports its first frame once.
            glFinish();
            std::printf("drawn\n");
            drawn = true;
        }
        if (slow) {
            usleep(50000);
        }
        // F1 is acted on after a frame. Clearing its entry means every later key-down, autorepeats
        // included, toggles again.
        if (keys[VK_F1]) {
            keys[VK_F1] = 0;
            CloseWindow();
            fullscreen = !fullscreen;
            if (int failed = OpenWindow(); failed != 0) {
                return failed;
            }
            drawn = false;
        }
    }
    CloseWindow();
    std::printf("closed\n");
    // The wParam of WM_QUIT, which Procedure posts as 0.
    return static_cast<int>(msg.wParam);
}
