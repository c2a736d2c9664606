// The program's one window with its GL context: creation, release, the
// fullscreen switch and the fixed 640 by 480 view.
#include <GL/gl.h>

#include <string>

#include "base/font_lists.h"
#include "base/frame_record.h"
#include "base/gl_state.h"
#include "base/gl_window.h"
#include "base/message.h"
#include "base/texture_table.h"
#include "base/window_proc.h"
#include "platform/platform.h"

// Each handle is null when not held, and CloseGlWindow releases only the ones that are set.
GlWindow glWindow;
// Only the first OpenGlWindow fills this. Later windows, including those from ToggleFullscreen,
// reuse its colour bits.
PIXELFORMATDESCRIPTOR PixelFormatRequest{};

namespace {

constexpr const char* kClassName = "OpenGL";
// Every window maps to this fixed view in ResizeView, and ToggleFullscreen reopens at this size.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kColourBits = 16;

bool pixelFormatFilled = false;
// The title is kept so ToggleFullscreen can reopen the window with it.
std::string windowTitle;
// What this program did to the desktop and to the class registry, so that a
// second CloseGlWindow undoes nothing twice.
bool displayModeChanged = false;
// This is set only on a successful register and cleared only on a successful unregister.
bool classRegistered = false;

void CreationError(const char* text) { ShowMessage(text, "ERROR", MessageKind::Warning); }
void ShutdownError(const char* text) {
    ShowMessage(text, "SHUTDOWN ERROR", MessageKind::Information);
}

// Closes what was made so far, then tells the user.
bool FailAfterClose(const char* text) {
    // Closing first releases whatever was made so far and restores a changed display mode before
    // the box appears.
    CloseGlWindow();
    CreationError(text);
    return false;
}

bool RegisterWindowClass() {
    WNDCLASSA windowClass{};
    // CS_OWNDC gives the window a device context of its own, which the GL context is made on.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = GlWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = glWindow.module;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kClassName;
    if (RegisterClassA(&windowClass) == 0) return false;
    classRegistered = true;
    return true;
}

// Asks for the fullscreen mode; on refusal the user may go on windowed.
// False when the program is to end.
bool EnterFullscreenMode(int width, int height, int bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        displayModeChanged = true;
        return true;
    }
    const int answer = ShowMessage(
        "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
        "Instead?",
        "Vemo GL",
        MessageKind::Question);
    if (answer == IDYES) {
        // From here on the window is windowed: OpenGlWindow takes the framed styles, and
        // displayModeChanged stays false, so nothing is restored later.
        glWindow.fullscreen = false;
        return true;
    }
    ShowMessage("Program Will Now Close.", "ERROR", MessageKind::Stop);
    return false;
}

void FillPixelFormatRequest(int bits) {
    PixelFormatRequest = PIXELFORMATDESCRIPTOR{};
    PixelFormatRequest.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    PixelFormatRequest.nVersion = 1;
    PixelFormatRequest.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    PixelFormatRequest.iPixelType = PFD_TYPE_RGBA;
    PixelFormatRequest.cColorBits = static_cast<BYTE>(bits);
    PixelFormatRequest.cDepthBits = 16;
    PixelFormatRequest.iLayerType = PFD_MAIN_PLANE;
    pixelFormatFilled = true;
}

}  // namespace

bool OpenGlWindow(const char* title, int width, int height, int bits, bool fullscreen) {
    // A null title becomes an empty string.
    windowTitle = title != nullptr ? title : "";
    RECT rect{0, 0, width, height};
    glWindow.fullscreen = fullscreen;
    glWindow.module = GetModuleHandleA(nullptr);

    // Nothing has been made yet, so no close is needed on this failure.
    if (!RegisterWindowClass()) {
        CreationError("Failed To Register The Window Class.");
        return false;
    }
    if (glWindow.fullscreen && !EnterFullscreenMode(width, height, bits)) return false;

    DWORD exStyle = WS_EX_APPWINDOW;
    DWORD style = WS_POPUP;
    if (glWindow.fullscreen) {
        // CloseGlWindow shows the cursor again only if the mode change succeeded.
        ShowCursor(FALSE);
    } else {
        exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        style = WS_OVERLAPPEDWINDOW;
    }
    // This grows the rectangle from client size to outer size for these styles, so the drawable
    // area is exactly width by height.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);

    glWindow.window = CreateWindowExA(exStyle,
                                      kClassName,
                                      windowTitle.c_str(),
                                      WS_CLIPSIBLINGS | WS_CLIPCHILDREN | style,
                                      0,
                                      0,
                                      rect.right - rect.left,
                                      rect.bottom - rect.top,
                                      nullptr,
                                      nullptr,
                                      glWindow.module,
                                      nullptr);
    if (glWindow.window == nullptr) return FailAfterClose("Window Creation Error.");

    // Only the first call fills the request, so the bits of later calls do not change it.
    if (!pixelFormatFilled) FillPixelFormatRequest(bits);

    glWindow.deviceContext = GetDC(glWindow.window);
    if (glWindow.deviceContext == nullptr) {
        return FailAfterClose("Can't Create A GL Device Context.");
    }
    const int format = ChoosePixelFormat(glWindow.deviceContext, &PixelFormatRequest);
    if (format == 0) return FailAfterClose("Can't Find A Suitable PixelFormat.");
    if (!SetPixelFormat(glWindow.deviceContext, format, &PixelFormatRequest)) {
        return FailAfterClose("Can't Set The PixelFormat.");
    }
    // The pixel format must be set before a context can be made. Each failure from here on closes
    // everything made so far.
    glWindow.glContext = wglCreateContext(glWindow.deviceContext);
    if (glWindow.glContext == nullptr) {
        return FailAfterClose("Can't Create A GL Rendering Context.");
    }
    // ResizeView and InitGlState below issue GL calls that need this context current.
    if (!wglMakeCurrent(glWindow.deviceContext, glWindow.glContext)) {
        return FailAfterClose("Can't Activate The GL Rendering Context.");
    }

    ShowWindow(glWindow.window, SW_SHOW);
    SetForegroundWindow(glWindow.window);
    SetFocus(glWindow.window);
    // Size events during creation came before the context was current.
    ResizeView(width, height);

    if (!InitGlState()) return FailAfterClose("Initialization Failed.");
    return true;
}

void CloseGlWindow() {
    // The desktop is restored and the cursor shown only when this program changed the mode, once
    // per change.
    if (glWindow.fullscreen && displayModeChanged) {
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
        displayModeChanged = false;
    }
    if (glWindow.glContext != nullptr) {
        // The context is made non-current before it is deleted, and the device context is released
        // before its window is destroyed.
        if (!wglMakeCurrent(nullptr, nullptr)) ShutdownError("Release Of DC And RC Failed.");
        if (!wglDeleteContext(glWindow.glContext)) {
            ShutdownError("Release Rendering Context Failed.");
        }
        // Each handle is nulled whatever the outcome, so a second call skips it.
        glWindow.glContext = nullptr;
    }
    if (glWindow.deviceContext != nullptr) {
        if (!ReleaseDC(glWindow.window, glWindow.deviceContext)) {
            ShutdownError("Release Device Context Failed.");
        }
        glWindow.deviceContext = nullptr;
    }
    if (glWindow.window != nullptr) {
        if (!DestroyWindow(glWindow.window)) ShutdownError("Could Not Release hWnd.");
        glWindow.window = nullptr;
    }
    if (classRegistered) {
        if (UnregisterClassA(kClassName, glWindow.module)) {
            classRegistered = false;
        } else {
            // classRegistered stays set, so a later close tries again.
            ShutdownError("Could Not Unregister Class.");
        }
    }
}

bool ToggleFullscreen() {
    // The new window starts with F1 seen as up.
    KeyState[VK_F1] = 0;
    CloseGlWindow();
    glWindow.fullscreen = !glWindow.fullscreen;
    // This copy is needed because OpenGlWindow assigns windowTitle from its title argument.
    // Passing windowTitle.c_str() would hand it a pointer into windowTitle itself.
    const std::string title = windowTitle;
    // The window reopens at the fixed 640 by 480 and 16 bits, whatever size the first call used.
    return OpenGlWindow(title.c_str(), kViewWidth, kViewHeight, kColourBits, glWindow.fullscreen);
}

void ResizeView(int width, int height) {
    // A zero height is raised to 1.
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The 640 by 480 view fills the whole viewport with y pointing down, so drawing coordinates
    // stay the same at any window size. In a 1280 by 960 window each unit covers two pixels.
    glOrtho(0, kViewWidth, kViewHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Forgets every handle without releasing it. ForgetFontObject keeps the next CreateFontLists from
// deleting a font held by the earlier run.
void ResetGlWindowState() {
    glWindow = GlWindow{};
    PixelFormatRequest = PIXELFORMATDESCRIPTOR{};
    pixelFormatFilled = false;
    windowTitle.clear();
    displayModeChanged = false;
    classRegistered = false;
    KeyState.fill(0);
    windowActive = true;
    TextureTable.fill(0);
    fontTexture = FontTexture{};
    ForgetFontObject();
    ResetFrameRecords();
}
