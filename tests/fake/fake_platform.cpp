// The fake's platform services: window class and window, display mode,
// cursor, device and GL contexts, the scripted message pump, message boxes,
// sounds and clocks. Everything is program-wide and put back by Reset().
// Where the programs can tell, each behaves as its SDL implementation in
// platform/sdl/ does.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/fake/fake_platform.h"
#include "tests/fake/fake_state.h"

namespace fake {
namespace {

// Emulates the Win32, WGL, winmm and GDI calls the programs make, against one program-wide State
// reached through S(); Reset() restores that state together with the GL side. Tests write a script
// of messages, frame runs, callbacks and clock settings with the Push functions. PeekMessageA
// plays the script back one entry at a time and, once it is used up, delivers a single WM_CLOSE.
// The window procedure is called only through SendToProc: from ShowWindow, DispatchMessageA and
// DefWindowProcA. Time moves only when tests set it, or when SwapBuffers, timed-out waits and
// synchronous sounds add to clockMs, and both clocks read from that value.
constexpr int kPeeksAfterCloseLimit = 10000;

// Bit 29 of a key message's long parameter: Alt is down.
constexpr LPARAM kAltDownBit = LPARAM{1} << 29;
// The button set of a message box's type.
constexpr UINT kButtonsMask = 0x0F;

// One kind per Push function; a ScriptEntry uses only the fields of its kind.
enum class EntryKind { Message, Frames, Call, Clock };

struct ScriptEntry {
    EntryKind kind = EntryKind::Message;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int frames = 0;
    std::function<void()> fn;
    double ms = 0;
};

struct State {
    // Remaining scripted failures per operation. A negative count fails every call, because Fails
    // decrements only positive counts.
    std::map<Op, int> failures;
    std::vector<std::string> callLog;

    // Answers queued by AnswerNextBox, consumed one per MessageBoxA in order.
    std::deque<int> boxAnswers;
    std::vector<Box> boxes;

    std::vector<Sound> sounds;
    double syncSoundMs = 0;

    double clockMs = 0;
    // Counts per second for QueryPerformanceCounter; the default makes one millisecond 1000
    // counts.
    LONGLONG frequency = 1000000;
    // Added to the clock by timeGetTime.
    DWORD timeBase = 0;

    std::deque<ScriptEntry> script;
    bool altDown = false;                  // while the script is written
    std::array<bool, 256> downAsSystem{};  // each key's last key-down
    // Frames still left from the Frames entry being played. Each is taken by one PeekMessageA that
    // returns FALSE.
    int framesPending = 0;
    // Set once the end-of-script WM_CLOSE has been delivered; after that every peek is a frame.
    bool closeDelivered = false;
    int peeksAfterClose = 0;
    // Set by PostQuitMessage. PeekMessageA delivers WM_QUIT with quitCode ahead of any script
    // entry.
    bool quitPending = false;
    int quitCode = 0;
    int swaps = 0;
    int frames = 0;

    bool classRegistered = false;
    std::string className;
    WNDPROC procedure = nullptr;

    // One serial shared by every handle kind, so no two handles handed out are equal.
    std::uintptr_t handleSerial = 0;
    HWND window = nullptr;
    bool visible = false;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND focus = nullptr;

    // The window's one device context, created by the first GetDC and forgotten by CreateWindowExA
    // and DestroyWindow.
    HDC dc = nullptr;
    bool pixelFormatSet = false;
    PIXELFORMATDESCRIPTOR pixelRequest{};
    // The one GL context; a later wglCreateContext replaces it.
    HGLRC context = nullptr;
    HGLRC current = nullptr;

    // ShowCursor's display count, starting at 0: each show adds 1 and each hide subtracts 1.
    int cursorCounter = 0;
    bool modeChanged = false;
    DEVMODEA lastMode{};
    DWORD lastModeFlags = 0;

    FontRequest font{};
    HGDIOBJ selectedFont = nullptr;

    int refreshHz = 0;
    double swapMs = 0;
    std::vector<Wait> waits;
    // Run by MsgWaitForMultipleObjects at the start of every wait.
    std::function<void()> atEveryWait;
};

State& S() {
    static State state;
    return state;
}

// Takes one scripted failure of op, if any.
bool Fails(Op op) {
    // Example: FailNext(op, 2) makes the next two calls of op fail, and the calls after that
    // succeed.
    auto it = S().failures.find(op);
    if (it == S().failures.end() || it->second == 0) return false;
    if (it->second > 0) --it->second;
    return true;
}

// Distinct, never dereferenced handle values.
template <typename Handle>
Handle NewHandle() {
    // Handles step by 0x10 from 0x10010, giving 0x10010, 0x10020 and so on.
    S().handleSerial += 0x10;
    return reinterpret_cast<Handle>(std::uintptr_t{0x10000} + S().handleSerial);
}

LRESULT SendToProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing reaches a procedure before RegisterClassA succeeds. Messages carry the current
    // window handle, which may be null.
    if (!S().classRegistered || S().procedure == nullptr) return 0;
    return S().procedure(S().window, message, wParam, lParam);
}

void FillMessage(MSG* msg, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null msg is ignored. The hwnd is the current window, and the MSG fields after lParam are
    // value-initialized.
    if (msg == nullptr) return;
    *msg = MSG{S().window, message, wParam, lParam};
}

// Virtual-key codes 1 to 255, the index range of downAsSystem.
bool KnownKey(int vk) { return vk > 0 && vk < 256; }

// The only transformation GetGlyphOutlineA takes.
bool IsIdentity(const MAT2& m) {
    // Each entry must have a zero fraction and the whole part of the identity matrix.
    const auto is = [](const FIXED& f, short value) { return f.fract == 0 && f.value == value; };
    return is(m.eM11, 1) && is(m.eM12, 0) && is(m.eM21, 0) && is(m.eM22, 1);
}

// Whether the next PeekMessageA would find something other than a frame:
// frames are where time passes.
bool MessageNext() {
    // A pending quit, or any script entry other than Frames, counts as a message. An empty script
    // also counts as one.
    if (S().quitPending) return true;
    if (S().framesPending > 0) return false;
    return S().script.empty() || S().script.front().kind != EntryKind::Frames;
}

}  // namespace

// ---------------------------------------------------------------------------
// Control

void Reset() {
    // Clears the script, the window, the contexts, the failures, the clocks and the logs, and
    // resets the GL state with them.
    S() = State{};
    detail::ResetGl();
}

// Replaces any count left over for op rather than adding to it.
void FailNext(Op op, int count) { S().failures[op] = count; }

const std::vector<std::string>& CallLog() { return S().callLog; }

int CallCount(const std::string& name) {
    int n = 0;
    // Names must match exactly, so "wglMakeCurrent" and "wglMakeCurrent(null)" are counted
    // separately.
    for (const auto& entry : S().callLog) n += entry == name ? 1 : 0;
    return n;
}

void detail::LogCall(std::string name) { S().callLog.push_back(std::move(name)); }

void AnswerNextBox(int button) { S().boxAnswers.push_back(button); }
const std::vector<Box>& Boxes() { return S().boxes; }

const std::vector<Sound>& Sounds() { return S().sounds; }
void SetSyncSoundLengthMs(double ms) { S().syncSoundMs = ms; }

void SetClockMs(double ms) { S().clockMs = ms; }
void AdvanceClockMs(double ms) { S().clockMs += ms; }
double ClockMs() { return S().clockMs; }
void SetPerformanceFrequency(LONGLONG countsPerSecond) { S().frequency = countsPerSecond; }
void SetTimeGetTimeBase(DWORD baseMs) { S().timeBase = baseMs; }

void PushMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ScriptEntry e;
    e.kind = EntryKind::Message;
    e.message = message;
    e.wParam = wParam;
    e.lParam = lParam;
    S().script.push_back(std::move(e));
}
void PushKeyDown(int vk) {
    // Unknown codes are dropped without scripting anything.
    if (!KnownKey(vk)) return;
    if (vk == VK_MENU) S().altDown = true;
    // Alt itself, F10, and any key pressed while Alt is down are scripted as system keys. Example:
    // PushKeyDown(VK_MENU) then PushKeyDown(VK_F4) script two WM_SYSKEYDOWN messages, both
    // carrying the Alt bit.
    const bool system = vk == VK_MENU || vk == VK_F10 || S().altDown;
    S().downAsSystem[static_cast<std::size_t>(vk)] = system;
    PushMessage(system ? WM_SYSKEYDOWN : WM_KEYDOWN,
                static_cast<WPARAM>(vk),
                S().altDown ? kAltDownBit : 0);
}
void PushKeyUp(int vk) {
    if (!KnownKey(vk)) return;
    if (vk == VK_MENU) S().altDown = false;
    // The up message matches the key's own down message. Releasing VK_MENU clears altDown first,
    // so its WM_SYSKEYUP carries no Alt bit, while F4 pressed under Alt still comes up as
    // WM_SYSKEYUP.
    const bool system = S().downAsSystem[static_cast<std::size_t>(vk)];
    S().downAsSystem[static_cast<std::size_t>(vk)] = false;
    PushMessage(
        system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), S().altDown ? kAltDownBit : 0);
}
// Each frame is one PeekMessageA that returns FALSE. A count of zero or less is skipped during
// playback.
void PushFrames(int n) {
    ScriptEntry e;
    e.kind = EntryKind::Frames;
    e.frames = n;
    S().script.push_back(std::move(e));
}
// Runs inside PeekMessageA once playback reaches this entry, so it sees the program at exactly
// that point in the script.
void PushCall(std::function<void()> fn) {
    ScriptEntry e;
    e.kind = EntryKind::Call;
    e.fn = std::move(fn);
    S().script.push_back(std::move(e));
}
// Sets the clock to ms at playback rather than adding to it.
void PushClockMs(double ms) {
    ScriptEntry e;
    e.kind = EntryKind::Clock;
    e.ms = ms;
    S().script.push_back(std::move(e));
}
void PushClose() { PushMessage(WM_CLOSE); }
// Also counts frames still pending. The final WM_CLOSE is not part of the script.
bool ScriptEmpty() { return S().script.empty() && S().framesPending == 0; }

int SwapCount() { return S().swaps; }
int FramesRun() { return S().frames; }

void SetRefreshRate(int hz) { S().refreshHz = hz; }
void SetSwapLengthMs(double ms) { S().swapMs = ms; }
const std::vector<Wait>& Waits() { return S().waits; }
void RunAtEveryWait(std::function<void()> fn) { S().atEveryWait = std::move(fn); }

bool WindowExists() { return S().window != nullptr; }
bool WindowVisible() { return S().window != nullptr && S().visible; }
bool WindowFullscreen() {
    // Needs both the WS_POPUP style and a display mode change that is still in effect.
    return S().window != nullptr && (S().style & WS_POPUP) != 0 && S().modeChanged;
}
std::string WindowTitle() { return S().title; }
int WindowWidth() { return S().width; }
int WindowHeight() { return S().height; }
int WindowX() { return S().x; }
int WindowY() { return S().y; }
DWORD WindowStyle() { return S().style; }
DWORD WindowExStyle() { return S().exStyle; }
bool WindowFocused() { return S().window != nullptr && S().focus == S().window; }
int CursorCounter() { return S().cursorCounter; }
bool DisplayModeChanged() { return S().modeChanged; }
bool ContextCurrent() { return S().current != nullptr; }
bool ClassRegistered() { return S().classRegistered; }
DEVMODEA LastDisplayMode() { return S().lastMode; }
DWORD LastDisplayModeFlags() { return S().lastModeFlags; }
PIXELFORMATDESCRIPTOR LastPixelFormatRequest() { return S().pixelRequest; }
const FontRequest& LastFont() { return S().font; }

}  // namespace fake

using namespace fake;

// ---------------------------------------------------------------------------
// Module and window class

HMODULE GetModuleHandleA(const char* moduleName) {
    detail::LogCall("GetModuleHandleA");
    // Only a null name, meaning the program's own module, is known; any other name returns null.
    if (moduleName != nullptr) return nullptr;
    return reinterpret_cast<HMODULE>(std::uintptr_t{0x400000});
}

HICON LoadIconA(HINSTANCE, const char*) {
    detail::LogCall("LoadIconA");
    return reinterpret_cast<HICON>(std::uintptr_t{0x20000});
}

HCURSOR LoadCursorA(HINSTANCE, const char*) {
    detail::LogCall("LoadCursorA");
    return reinterpret_cast<HCURSOR>(std::uintptr_t{0x30000});
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    detail::LogCall("RegisterClassA");
    // One class at a time: a second registration fails until UnregisterClassA succeeds.
    if (Fails(Op::RegisterClassA) || windowClass == nullptr ||
        windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        S().classRegistered) {
        return 0;
    }
    S().classRegistered = true;
    S().className = windowClass->lpszClassName;
    S().procedure = windowClass->lpfnWndProc;
    return 1;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    detail::LogCall("UnregisterClassA");
    if (Fails(Op::UnregisterClassA)) return FALSE;
    // The name must match the registered class exactly.
    if (!S().classRegistered || className == nullptr || S().className != className) return FALSE;
    S().classRegistered = false;
    S().className.clear();
    S().procedure = nullptr;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Display mode and cursor

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    // A null mode restores the desktop mode, and that call is never made to fail.
    if (mode == nullptr) {
        detail::LogCall("ChangeDisplaySettingsA(null)");
        S().modeChanged = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    detail::LogCall("ChangeDisplaySettingsA");
    // The request is recorded before the failure check, so tests can see a rejected mode as well.
    S().lastMode = *mode;
    S().lastModeFlags = flags;
    if (Fails(Op::ChangeDisplaySettingsA)) return DISP_CHANGE_BADMODE;
    S().modeChanged = true;
    return DISP_CHANGE_SUCCESSFUL;
}

int ShowCursor(BOOL show) {
    detail::LogCall(show ? "ShowCursor(1)" : "ShowCursor(0)");
    S().cursorCounter += show ? 1 : -1;
    return S().cursorCounter;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    detail::LogCall("AdjustWindowRectEx");
    // The frame belongs to the window manager: outer = client.
    return rect != nullptr ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Windows

HWND CreateWindowExA(DWORD exStyle,
                     const char* className,
                     const char* windowName,
                     DWORD style,
                     int x,
                     int y,
                     int width,
                     int height,
                     HWND,
                     HMENU,
                     HINSTANCE,
                     void*) {
    detail::LogCall("CreateWindowExA");
    if (Fails(Op::CreateWindowExA)) return nullptr;
    // Needs the registered class. The new window replaces any old one in the state and forgets the
    // old device context and pixel format, so it needs its own GetDC and SetPixelFormat.
    if (!S().classRegistered || className == nullptr || S().className != className) return nullptr;
    S().window = NewHandle<HWND>();
    S().visible = false;
    S().title = windowName != nullptr ? windowName : "";
    S().style = style;
    S().exStyle = exStyle;
    S().x = x;
    S().y = y;
    S().width = width;
    S().height = height;
    S().dc = nullptr;
    S().pixelFormatSet = false;
    return S().window;
}

BOOL DestroyWindow(HWND window) {
    detail::LogCall("DestroyWindow");
    if (Fails(Op::DestroyWindow) || window == nullptr || window != S().window) return FALSE;
    // A context current on the window loses its surface with it.
    if (S().dc != nullptr) S().current = nullptr;
    // The context itself survives; only wglDeleteContext removes it.
    if (S().focus == S().window) S().focus = nullptr;
    S().window = nullptr;
    S().dc = nullptr;
    S().visible = false;
    return TRUE;
}

BOOL ShowWindow(HWND window, int) {
    detail::LogCall("ShowWindow");
    if (window == nullptr || window != S().window) return FALSE;
    // A second ShowWindow on a visible window sends nothing.
    if (S().visible) return TRUE;
    S().visible = true;
    // Showing activates the window and reports its client size.
    S().focus = window;
    SendToProc(WM_ACTIVATE, WA_ACTIVE, 0);
    // The low word holds the width and the high word the height: 640 by 480 gives 0x01E00280.
    SendToProc(WM_SIZE,
               SIZE_RESTORED,
               static_cast<LPARAM>((static_cast<DWORD>(S().height & 0xFFFF) << 16) |
                                   static_cast<DWORD>(S().width & 0xFFFF)));
    // FALSE reports that the window was hidden before, as the Win32 return value does.
    return FALSE;
}

BOOL SetForegroundWindow(HWND window) {
    detail::LogCall("SetForegroundWindow");
    // Reports success without moving the focus.
    return window != nullptr && window == S().window ? TRUE : FALSE;
}

HWND SetFocus(HWND window) {
    detail::LogCall("SetFocus");
    // Returns the previously focused window, or null when the argument is not the current window.
    if (window == nullptr || window != S().window) return nullptr;
    HWND previous = S().focus;
    S().focus = window;
    return previous;
}

HWND GetFocus() {
    detail::LogCall("GetFocus");
    return S().focus;
}

// ---------------------------------------------------------------------------
// Device context, pixel format and GL context

HDC GetDC(HWND window) {
    detail::LogCall("GetDC");
    if (Fails(Op::GetDC) || window == nullptr || window != S().window) return nullptr;
    // Every window keeps its own device context.
    if (S().dc == nullptr) S().dc = NewHandle<HDC>();
    return S().dc;
}

int ReleaseDC(HWND window, HDC dc) {
    detail::LogCall("ReleaseDC");
    // The device context stays kept, so the next GetDC returns the same handle.
    if (Fails(Op::ReleaseDC) || window != S().window || dc == nullptr || dc != S().dc) return 0;
    return 1;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    detail::LogCall("ChoosePixelFormat");
    // The request is recorded even when the call then fails.
    if (request != nullptr) S().pixelRequest = *request;
    if (Fails(Op::ChoosePixelFormat) || dc == nullptr || dc != S().dc || request == nullptr) {
        return 0;
    }
    return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    detail::LogCall("SetPixelFormat");
    // Only format 1, the one ChoosePixelFormat gives, is accepted.
    if (Fails(Op::SetPixelFormat) || dc == nullptr || dc != S().dc || format != 1) return FALSE;
    S().pixelFormatSet = true;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    detail::LogCall("wglCreateContext");
    // Needs SetPixelFormat on the window's current device context first.
    if (Fails(Op::wglCreateContext) || dc == nullptr || dc != S().dc || !S().pixelFormatSet) {
        return nullptr;
    }
    S().context = NewHandle<HGLRC>();
    return S().context;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    // Releasing the context has its own scripted failure, separate from making one current.
    if (context == nullptr) {
        detail::LogCall("wglMakeCurrent(null)");
        if (Fails(Op::wglMakeCurrentNone)) return FALSE;
        S().current = nullptr;
        return TRUE;
    }
    detail::LogCall("wglMakeCurrent");
    if (Fails(Op::wglMakeCurrent) || dc == nullptr || dc != S().dc || context != S().context) {
        return FALSE;
    }
    S().current = context;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
    detail::LogCall("wglDeleteContext");
    if (Fails(Op::wglDeleteContext) || context == nullptr || context != S().context) return FALSE;
    if (S().current == context) S().current = nullptr;
    S().context = nullptr;
    // Deleting the context destroys its textures and glyph images on the GL side.
    detail::DropGlObjects();
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    detail::LogCall("wglGetCurrentContext");
    return S().current;
}

int GetDeviceCaps(HDC dc, int index) {
    detail::LogCall("GetDeviceCaps");
    // Only VREFRESH is answered; it reads 0 until SetRefreshRate is called.
    if (dc == nullptr || dc != S().dc || index != VREFRESH) return 0;
    return S().refreshHz;
}

BOOL SwapBuffers(HDC dc) {
    detail::LogCall("SwapBuffers");
    ++S().swaps;
    // Each swap adds swapMs to the clock and ends the GL frame, even for a null device context,
    // which then returns FALSE.
    S().clockMs += S().swapMs;
    detail::EndGlFrame();
    return dc != nullptr ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Message pump

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT) {
    detail::LogCall("PeekMessageA");
    // The quit message comes before anything the script has not posted yet.
    if (S().quitPending) {
        // A pending quit comes first, even in the middle of a Frames run.
        FillMessage(msg, WM_QUIT, static_cast<WPARAM>(S().quitCode), 0);
        S().quitPending = false;
        return TRUE;
    }
    // Example: PushFrames(3) gives three FALSE returns, the first from the entry itself and two
    // from framesPending.
    if (S().framesPending > 0) {
        --S().framesPending;
        ++S().frames;
        return FALSE;
    }
    while (!S().script.empty()) {
        ScriptEntry& front = S().script.front();
        switch (front.kind) {
            case EntryKind::Call: {
                // The callback is moved out and popped before it runs, so it can push entries or
                // call platform functions without disturbing the deque's front.
                auto fn = std::move(front.fn);
                S().script.pop_front();
                if (fn) fn();
                // A callback that posted quit ends this peek with WM_QUIT.
                if (S().quitPending) {
                    FillMessage(msg, WM_QUIT, static_cast<WPARAM>(S().quitCode), 0);
                    S().quitPending = false;
                    return TRUE;
                }
                continue;
            }
            // Clock and Call entries are used up within one peek, and playback goes on to the next
            // entry.
            case EntryKind::Clock:
                S().clockMs = front.ms;
                S().script.pop_front();
                continue;
            case EntryKind::Frames: {
                const int n = front.frames;
                S().script.pop_front();
                if (n <= 0) continue;
                S().framesPending = n - 1;
                ++S().frames;
                return FALSE;
            }
            case EntryKind::Message: {
                FillMessage(msg, front.message, front.wParam, front.lParam);
                S().script.pop_front();
                return TRUE;
            }
        }
    }
    // Once the script is used up, one WM_CLOSE is delivered, and every peek after that is a frame.
    if (!S().closeDelivered) {
        FillMessage(msg, WM_CLOSE, 0, 0);
        S().closeDelivered = true;
        return TRUE;
    }
    ++S().frames;
    // After 10000 frames past the final WM_CLOSE the process aborts, so a program that never exits
    // cannot hang a test.
    if (++S().peeksAfterClose > kPeeksAfterCloseLimit) {
        std::fprintf(stderr,
                     "fake platform: the program still asks for messages %d calls after the "
                     "script's final WM_CLOSE; aborting instead of hanging\n",
                     kPeeksAfterCloseLimit);
        std::abort();
    }
    return FALSE;
}

DWORD MsgWaitForMultipleObjects(
    DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD wakeMask) {
    detail::LogCall("MsgWaitForMultipleObjects");
    // Only waits on messages alone, with no handles, are accepted.
    if (count != 0 || (wakeMask & QS_ALLINPUT) == 0) return WAIT_FAILED;
    // The hook runs before the decision, so it can push script entries that end this wait.
    if (S().atEveryWait) S().atEveryWait();
    const bool byMessage = MessageNext();
    // Each wait is recorded with its timeout, the clock at its start, and whether a message ended
    // it.
    S().waits.push_back(Wait{milliseconds, S().clockMs, byMessage});
    if (byMessage) return WAIT_OBJECT_0;
    // A timed-out wait moves the clock by its whole timeout.
    S().clockMs += milliseconds;
    return WAIT_TIMEOUT;
}

BOOL TranslateMessage(const MSG*) {
    // No character messages are produced.
    detail::LogCall("TranslateMessage");
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    detail::LogCall("DispatchMessageA");
    // WM_QUIT never reaches the procedure.
    if (msg == nullptr || msg->message == WM_QUIT) return 0;
    return SendToProc(msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    detail::LogCall("PostQuitMessage");
    // Delivered by the next PeekMessageA, ahead of the script.
    S().quitPending = true;
    S().quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    detail::LogCall("DefWindowProcA");
    // Alt+F4 closes by the way the system menu's Close does.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & kAltDownBit) != 0) {
        // The procedure gets WM_SYSCOMMAND SC_CLOSE. If it passes that back here, the next branch
        // sends WM_CLOSE.
        SendToProc(WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (message == WM_SYSCOMMAND && wParam == SC_CLOSE) {
        SendToProc(WM_CLOSE, 0, 0);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Message boxes and sounds

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    detail::LogCall("MessageBoxA");
    // MB_YESNO defaults to IDYES and any other button set to IDOK, unless a queued answer takes
    // their place. A box with no caption is recorded as "Error".
    int answer = (type & kButtonsMask) == MB_YESNO ? IDYES : IDOK;
    if (!S().boxAnswers.empty()) {
        answer = S().boxAnswers.front();
        S().boxAnswers.pop_front();
    }
    S().boxes.push_back(Box{text != nullptr ? text : "",
                            caption != nullptr ? caption : "Error",
                            type,
                            owner != nullptr,
                            answer});
    return answer;
}

BOOL PlaySoundA(const char* sound, HMODULE, DWORD flags) {
    detail::LogCall("PlaySoundA");
    // Records the clock at the start. Only synchronous sounds advance the clock, by syncSoundMs.
    S().sounds.push_back(Sound{sound != nullptr ? sound : "", flags, S().clockMs});
    if ((flags & SND_ASYNC) == 0) S().clockMs += S().syncSoundMs;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Clocks

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    detail::LogCall("QueryPerformanceFrequency");
    if (Fails(Op::QueryPerformanceFrequency)) {
        // A failure still writes 0 when given somewhere to write it.
        if (frequency != nullptr) frequency->QuadPart = 0;
        return FALSE;
    }
    if (frequency != nullptr) frequency->QuadPart = S().frequency;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    detail::LogCall("QueryPerformanceCounter");
    if (count != nullptr) {
        // Floors the count: 2.5 ms at the default frequency gives 2500.
        count->QuadPart = static_cast<LONGLONG>(
            std::floor(S().clockMs * static_cast<double>(S().frequency) / 1000.0));
    }
    return TRUE;
}

DWORD timeGetTime() {
    detail::LogCall("timeGetTime");
    // A negative clock reads as 0. Example: base 1000 and clock 16.7 give 1016; the DWORD sum
    // wraps at 32 bits.
    const auto whole = static_cast<std::uint64_t>(std::floor(std::max(S().clockMs, 0.0)));
    return static_cast<DWORD>(S().timeBase + whole);
}

// ---------------------------------------------------------------------------
// Bitmap font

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
                  const char* faceName) {
    detail::LogCall("CreateFontA");
    // Only the last request is kept, and each call returns a new handle.
    S().font = FontRequest{height,
                           width,
                           escapement,
                           orientation,
                           weight,
                           italic,
                           underline,
                           strikeOut,
                           charSet,
                           outputPrecision,
                           clipPrecision,
                           quality,
                           pitchAndFamily,
                           faceName != nullptr ? faceName : ""};
    return NewHandle<HFONT>();
}

HGDIOBJ SelectObject(HDC, HGDIOBJ object) {
    detail::LogCall("SelectObject");
    // Tracks a single selected object of any kind, whatever the device context.
    HGDIOBJ previous = S().selectedFont;
    S().selectedFont = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    detail::LogCall("DeleteObject");
    // Reports success for any non-null object and frees nothing.
    return object != nullptr ? TRUE : FALSE;
}

DWORD GetGlyphOutlineA(HDC dc,
                       UINT character,
                       UINT format,
                       GLYPHMETRICS* metrics,
                       DWORD bufferSize,
                       void* buffer,
                       const MAT2* matrix) {
    detail::LogCall("GetGlyphOutlineA");
    // Only the identity matrix, codes 0 to 255, and GGO_METRICS or GGO_BITMAP are accepted.
    if (dc == nullptr || metrics == nullptr || matrix == nullptr || !IsIdentity(*matrix) ||
        character > 255 || (format != GGO_METRICS && format != GGO_BITMAP)) {
        return GDI_ERROR;
    }
    *metrics = GLYPHMETRICS{1, 1, POINT{0, 0}, static_cast<short>(kFakeGlyphAdvance), 0};
    // Every character advances by kFakeGlyphAdvance. Code 0 is an empty 1 by 1 glyph with no bits.
    if (character == 0) return 0;
    // GGO_METRICS gives the metrics that GGO_BITMAP gives, without the bits.
    metrics->gmBlackBoxX = kFakeGlyphWidth;
    metrics->gmptGlyphOrigin = POINT{0, 1};
    if (format == GGO_METRICS) return 0;
    constexpr DWORD kRowBytes = 4;  // one row, padded to 32 bits
    // A null buffer or a zero size asks for the size needed: one padded row.
    if (buffer == nullptr || bufferSize == 0) return kRowBytes;
    if (bufferSize < kRowBytes) return GDI_ERROR;
    auto* row = static_cast<unsigned char*>(buffer);
    // The row's first byte holds the character code. Its bits, most significant first, are the
    // glyph's pixels from the left, the same order in which GlyphCode reads texels.
    row[0] = static_cast<unsigned char>(character);
    row[1] = row[2] = row[3] = 0;
    return kRowBytes;
}
