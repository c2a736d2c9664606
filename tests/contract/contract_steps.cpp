/*
 * Drives the Win32 and WGL calls directly to open a 640 by 480 OpenGL window whose procedure logs
 * each message it sees as a text line through the Log that OpenWindow stores. The other steps
 * (mode change, box, waits, picture loading, refresh rate and glyph outlines) log what the
 * platform answered in the same way, for comparison against the contract's table. The window,
 * device context, GL context and font live in file-scope variables. OpenWindow must come before
 * any step that uses them, SelectProgramFont before ReadGlyph, and CloseWindow releases them all
 * and clears them. ChangeMode and AskBox need no window.
 */
#include "tests/contract/contract_steps.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "tests/contract/contract_table.h"

namespace contract {
namespace {

// The client size and the bit depth serve both for the fullscreen display mode and for the pixel
// format's colour bits.
constexpr const char* kClassName = "OpenGL";
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBits = 16;

// Set by OpenWindow and MakeGlContext and reset to null by CloseWindow, so only one window exists
// at a time.
HINSTANCE module = nullptr;
HWND window = nullptr;
HDC deviceContext = nullptr;
HGLRC glContext = nullptr;
HFONT font = nullptr;
// While this is empty, messages that still arrive are dropped instead of logged.
Log windowLog;

std::string Number(std::uintptr_t value) { return std::to_string(value); }

// Bit 29 of a key message's lParam is the context code, which is set while Alt is held. For
// example, lParam 0x20000000 gives "alt=1".
std::string KeyLine(const char* kind, WPARAM code, LPARAM lParam) {
    return std::string(kind) + " " + Number(code) + " alt=" + ((lParam >> 29) & 1 ? "1" : "0");
}

// Activation, size, plain keys and close are logged and return 0 without default handling. System
// keys and system commands are logged and then fall through to DefWindowProcA, so the default
// system behaviour still runs for them.
LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto log = [](const std::string& line) {
        if (windowLog) windowLog(line);
    };
    const auto low = [](std::uintptr_t v) { return Number(v & 0xFFFF); };
    const auto high = [](std::uintptr_t v) { return Number((v >> 16) & 0xFFFF); };
    switch (message) {
        case WM_ACTIVATE: log("activate " + low(wParam) + " " + high(wParam)); return 0;
        case WM_SIZE: {
            // The cast to an unsigned value lets both words be taken without sign extension. For
            // example, 0x01E00280 logs "size 640 480".
            const auto size = static_cast<std::uintptr_t>(lParam);
            log("size " + low(size) + " " + high(size));
            return 0;
        }
        case WM_KEYDOWN: log(KeyLine("keydown", wParam, lParam)); return 0;
        case WM_KEYUP: log(KeyLine("keyup", wParam, lParam)); return 0;
        case WM_SYSKEYDOWN: log(KeyLine("syskeydown", wParam, lParam)); break;
        case WM_SYSKEYUP: log(KeyLine("syskeyup", wParam, lParam)); break;
        case WM_SYSCOMMAND: log("syscommand " + Number(wParam)); break;
        case WM_CLOSE:
            log("close");
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Requests 640 by 480 at 16 bits per pixel, and CDS_FULLSCREEN makes the change temporary. The
// ChangeDisplaySettingsA result code is returned for the caller to log.
LONG EnterMode() {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = kBits;
    mode.dmPelsWidth = kWidth;
    mode.dmPelsHeight = kHeight;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
}

// Gets the device context, chooses and sets a double-buffered RGBA format with a 16-bit depth
// buffer, then creates the context and makes it current. It stops at the first step that fails,
// and the handles got before that stay in the file-scope variables.
bool MakeGlContext() {
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = kBits;
    request.cDepthBits = 16;
    request.iLayerType = PFD_MAIN_PLANE;
    deviceContext = GetDC(window);
    if (deviceContext == nullptr) return false;
    const int format = ChoosePixelFormat(deviceContext, &request);
    if (format == 0 || !SetPixelFormat(deviceContext, format, &request)) return false;
    glContext = wglCreateContext(deviceContext);
    return glContext != nullptr && wglMakeCurrent(deviceContext, glContext);
}

// Logs the failure and returns false, so that OpenWindow can end with return Fail(log).
bool Fail(const Log& log) {
    log("open failed");
    return false;
}

// MAT2 entries are FIXED values {fraction, integer}, so {0, 1} is 1.0. The scaled matrix doubles x
// and leaves y as it is. The Null case returns a null matrix pointer.
const MAT2* MatrixOf(GlyphMatrix matrix) {
    static constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    static constexpr MAT2 kScaled{{0, 2}, {0, 0}, {0, 0}, {0, 1}};
    switch (matrix) {
        case GlyphMatrix::Identity: return &kIdentity;
        case GlyphMatrix::Scaled: return &kScaled;
        case GlyphMatrix::Null: break;
    }
    return nullptr;
}

// GGO_BITMAP rows are padded to 32 bits. A box 20 wide gives (20+31)/32*4 = 4 bytes a row, and one
// 33 wide gives 8.
DWORD RowBytes(const GLYPHMETRICS& metrics) { return (metrics.gmBlackBoxX + 31) / 32 * 4; }

// Compares the black box, the origin and the cell advance; no other field is compared.
bool SameMetrics(const GLYPHMETRICS& a, const GLYPHMETRICS& b) {
    return a.gmBlackBoxX == b.gmBlackBoxX && a.gmBlackBoxY == b.gmBlackBoxY &&
           a.gmptGlyphOrigin.x == b.gmptGlyphOrigin.x &&
           a.gmptGlyphOrigin.y == b.gmptGlyphOrigin.y && a.gmCellIncX == b.gmCellIncX &&
           a.gmCellIncY == b.gmCellIncY;
}

// The bits of each row right of the black box.
bool PaddingClear(const std::vector<unsigned char>& bits, const GLYPHMETRICS& metrics) {
    // Tests each bit from gmBlackBoxX to the row's end, counting from the high bit of each byte.
    // For a box 20 wide with 4 bytes a row, these are bits 20 to 31. bits must hold at least
    // rowBytes times gmBlackBoxY bytes.
    const DWORD rowBytes = RowBytes(metrics);
    for (DWORD row = 0; row < metrics.gmBlackBoxY; ++row) {
        for (DWORD bit = metrics.gmBlackBoxX; bit < rowBytes * 8; ++bit) {
            if ((bits[row * rowBytes + bit / 8] & (0x80u >> (bit % 8))) != 0) return false;
        }
    }
    return true;
}

// What a case line says when its rule did not hold.
std::string Details(DWORD result, const GLYPHMETRICS& metrics) {
    // For example, a result of 0 with a box 12 by 20 gives " 0 box 12x20".
    return " " + std::to_string(result) + " box " + std::to_string(metrics.gmBlackBoxX) + "x" +
           std::to_string(metrics.gmBlackBoxY);
}

// The rule holds when the GGO_METRICS call returned 0 and its metrics equal those that GGO_BITMAP
// reports for the same code and matrix. The return of the second call is not checked.
void CheckMetrics(const GlyphCase& c, DWORD result, const GLYPHMETRICS& metrics, const Log& log) {
    GLYPHMETRICS bitmap{};
    GetGlyphOutlineA(deviceContext, c.code, GGO_BITMAP, &bitmap, 0, nullptr, MatrixOf(c.matrix));
    const bool same = result == 0 && SameMetrics(metrics, bitmap);
    log(same ? "glyph metrics" : "glyph metrics" + Details(result, metrics));
}

// size is the result of ReadGlyph's size query. A size of 0, for example from a glyph with no
// outline, copies nothing, and that is logged as such.
void CheckCopy(const GlyphCase& c, DWORD size, const Log& log) {
    if (size == 0) {
        log("glyph copied nothing to copy");
        return;
    }
    // Every bit set beforehand, so that padding left as it was shows.
    std::vector<unsigned char> bits(size, 0xFF);
    // The early return above guarantees that size is at least 1, so size - 1 cannot wrap around.
    const DWORD bufferSize = c.buffer == GlyphBuffer::Exact ? size : size - 1;
    GLYPHMETRICS metrics{};
    const DWORD copied = GetGlyphOutlineA(
        deviceContext, c.code, c.format, &metrics, bufferSize, bits.data(), MatrixOf(c.matrix));
    if (copied == GDI_ERROR) {
        log("glyph error");
        return;
    }
    // The metrics come from this copying call. The rule needs the copy to fill exactly the queried
    // size and exactly the padded rows of the box.
    const bool whole = copied == size && copied == RowBytes(metrics) * metrics.gmBlackBoxY;
    log(whole && PaddingClear(bits, metrics) ? "glyph copied"
                                             : "glyph copied" + Details(copied, metrics));
}

}  // namespace

// The log is stored first so that messages sent while the window is created and shown are logged
// too. The class is unregistered again on close, so the pair can be repeated. The fullscreen mode
// result is logged but not acted on, and opening goes on either way.
bool OpenWindow(bool fullscreen, const Log& log) {
    windowLog = log;
    module = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassA(&windowClass) == 0) return Fail(log);
    if (fullscreen) log("mode " + std::to_string(EnterMode()));

    RECT rect{0, 0, kWidth, kHeight};
    const DWORD style = fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const DWORD exStyle = fullscreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    log("outer " + std::to_string(rect.right - rect.left) + " " +
        std::to_string(rect.bottom - rect.top));
    window = CreateWindowExA(exStyle,
                             kClassName,
                             "Contract Probe",
                             style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             0,
                             0,
                             rect.right - rect.left,
                             rect.bottom - rect.top,
                             nullptr,
                             nullptr,
                             module,
                             nullptr);
    if (window == nullptr || !MakeGlContext()) return Fail(log);
    // ShowWindow's result tells whether the window was visible before the call.
    log("shown " + std::to_string(ShowWindow(window, SW_SHOW)));
    SetForegroundWindow(window);
    SetFocus(window);
    log(GetFocus() == window ? "focus window" : "focus elsewhere");
    return true;
}

// Restores the desktop mode only for a fullscreen opening, so the flag must match the one given to
// OpenWindow. It deletes the font, releases the GL context before deleting it, releases the device
// context before destroying the window, and then resets all handles and the log for the next
// opening.
void CloseWindow(bool fullscreen) {
    if (fullscreen) ChangeDisplaySettingsA(nullptr, 0);
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
    if (glContext != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(glContext);
    }
    if (deviceContext != nullptr) ReleaseDC(window, deviceContext);
    if (window != nullptr) DestroyWindow(window);
    UnregisterClassA(kClassName, module);
    glContext = nullptr;
    deviceContext = nullptr;
    window = nullptr;
    windowLog = nullptr;
}

// Dispatches every waiting message. When the queue is empty, it clears and swaps one frame, and
// the callback runs after the first swap only. It returns on WM_QUIT without dispatching it.
void PumpUntilQuit(const std::function<void()>& afterFirstFrame) {
    bool first = true;
    for (;;) {
        MSG message{};
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(deviceContext);
        if (first && afterFirstFrame) afterFirstFrame();
        first = false;
    }
}

// Enters the mode and at once returns to the desktop registry mode, logging both result codes.
void ChangeMode(const Log& log) {
    log("mode " + std::to_string(EnterMode()));
    log("desktop " + std::to_string(ChangeDisplaySettingsA(nullptr, 0)));
}

// The box has no owner, and the button's ID is logged as a number.
void AskBox(UINT type, const Log& log) {
    log("answer " + std::to_string(MessageBoxA(nullptr, kBoxText, kBoxCaption, type)));
}

// Takes messages until quietMs pass with no new input arriving. A timeout or a failed wait ends
// the loop, and only a wake for input goes round again.
void Settle(DWORD quietMs) {
    MSG message{};
    for (;;) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) != WAIT_OBJECT_0) {
            return;
        }
    }
}

// Times a single wait, then logs how it ended and whether it lasted at least the timeout. After a
// wake for input, it takes at most one message.
void WaitForMessage(DWORD timeoutMs, const Log& log) {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const DWORD result = MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
    QueryPerformanceCounter(&end);
    log(result == WAIT_OBJECT_0  ? "wait message"
        : result == WAIT_TIMEOUT ? "wait timeout"
                                 : "wait failed");
    // Elapsed milliseconds are ticks times 1000 over the counter frequency. For example, 300000
    // ticks at 10000000 a second give 30 ms.
    const double elapsedMs = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                             static_cast<double>(frequency.QuadPart);
    log(elapsedMs >= timeoutMs ? "waited the timeout" : "woke early");
    if (result != WAIT_OBJECT_0) return;
    MSG message{};
    // A wake for input does not promise that a posted message is left to take. That case is logged
    // as "no message", and a WM_QUIT is logged but not dispatched.
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        log("no message");
    } else if (message.message == WM_QUIT) {
        log("quit");
    } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// VREFRESH is read from the window's device context, so the window must be open.
void ReadRefreshRate(const Log& log) {
    log("refresh " + std::to_string(GetDeviceCaps(deviceContext, VREFRESH)));
}

// A null return means that no picture was read. Otherwise the pixel data is freed first and then
// the record, both with std::free.
void LoadPicture(const char* path, const Log& log) {
    AUX_RGBImageRec* picture = auxDIBImageLoadA(path);
    if (picture == nullptr) {
        log("picture none");
        return;
    }
    log("picture " + std::to_string(picture->sizeX) + " " + std::to_string(picture->sizeY));
    std::free(picture->data);
    std::free(picture);
}

// A height of -20 asks for a character height of 20. The handle is kept in font so that
// CloseWindow can delete it.
void SelectProgramFont() {
    font = CreateFontA(-20,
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
}

// The first call passes no buffer, which yields the size needed and the metrics. The result then
// goes to one of four checks: an error, the metrics format, a size query only, or a copy.
void ReadGlyph(const GlyphCase& glyphCase, const Log& log) {
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(deviceContext,
                                        glyphCase.code,
                                        glyphCase.format,
                                        &metrics,
                                        0,
                                        nullptr,
                                        MatrixOf(glyphCase.matrix));
    if (size == GDI_ERROR) {
        log("glyph error");
    } else if (glyphCase.format == GGO_METRICS) {
        CheckMetrics(glyphCase, size, metrics, log);
    } else if (glyphCase.buffer == GlyphBuffer::Query) {
        // A query holds when the size is nonzero and equals the padded rows times the box height.
        // For example, a box 20 by 20 needs 4 × 20 = 80 bytes.
        const bool rows = size > 0 && size == RowBytes(metrics) * metrics.gmBlackBoxY;
        log(rows ? "glyph size" : "glyph size" + Details(size, metrics));
    } else {
        CheckCopy(glyphCase, size, log);
    }
}

}  // namespace contract
