// The message queue: SDL events become the Windows messages the window
// procedures handle (keys by virtual-key code with the Alt bit, activation
// with the minimized flag, client size, exposure, close), posted and quit
// messages are kept in order, and SIGINT/SIGTERM become close requests.
// Events that no program handles never become messages: the loops take one
// message per pass, and a stream of mouse motion would otherwise hold key
// presses back for seconds. Key messages carry no repeat count, scan code or
// release bits and make no characters, since no program reads them.
#include <csignal>

#include <array>
#include <chrono>
#include <deque>
#include <initializer_list>

#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_video.h"

namespace {

std::deque<MSG> queue;
bool quitPosted = false;
int quitCode = 0;
volatile std::sig_atomic_t closeSignal = 0;

// Whether each key's last key-down went out as a system key, so that its
// key-up is of the same kind: a key released while Alt is held must not stay
// down in a table that only sees non-system messages.
std::array<bool, 256> downAsSystem{};

// Bit 29 of a key message's long parameter: Alt is down (Alt+F4 reads it).
constexpr LPARAM kAltDownBit = LPARAM{1} << 29;

extern "C" void OnCloseSignal(int) { closeSignal = 1; }

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue.push_back(MSG{window, message, wParam, lParam});
}

WPARAM Activation(WORD state, bool minimized) {
    return static_cast<WPARAM>(sdlvideo::MakeLong(state, minimized ? 1 : 0));
}

LPARAM ClientSize(const PlatformWindow& window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window.sdl, &width, &height);
    return sdlvideo::MakeLong(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void ConvertKey(const SDL_KeyboardEvent& key) {
    HWND window = sdlvideo::FindWindow(SDL_GetWindowFromID(key.windowID));
    if (window == nullptr) {
        window = sdlvideo::FocusWindow();
    }
    const int code = sdlvideo::VirtualKeyCode(key.keysym.sym, key.keysym.scancode);
    if (window == nullptr || code <= 0 || code > 255) {
        return;
    }
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const LPARAM lParam = alt ? kAltDownBit : 0;
    if (key.type == SDL_KEYDOWN) {
        // Alt combinations (not Ctrl+Alt, which is AltGr on many layouts),
        // Alt itself and F10 are system keys.
        const bool system = code == VK_F10 || code == VK_MENU || (alt && !ctrl);
        downAsSystem[code] = system;
        Post(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(code), lParam);
    } else {
        const bool system = downAsSystem[code];
        downAsSystem[code] = false;
        Post(window, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(code), lParam);
    }
}

void ConvertWindowEvent(const SDL_WindowEvent& event) {
    PlatformWindow* record = sdlvideo::FindWindow(SDL_GetWindowFromID(event.windowID));
    if (record == nullptr) {
        return;
    }
    HWND window = record;
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!record->minimized) {
                Post(window, WM_SIZE, SIZE_RESTORED, ClientSize(*record));
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!record->minimized) {
                record->minimized = true;
                Post(window, WM_ACTIVATE, Activation(WA_INACTIVE, true), 0);
                Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Coming back from the task bar: active again, at its real size.
            if (record->minimized) {
                record->minimized = false;
                Post(window, WM_ACTIVATE, Activation(WA_ACTIVE, false), 0);
                Post(window, WM_SIZE, SIZE_RESTORED, ClientSize(*record));
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            sdlvideo::SetFocusWindow(window);
            Post(window, WM_ACTIVATE, Activation(WA_ACTIVE, record->minimized), 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (sdlvideo::FocusWindow() == window) {
                sdlvideo::SetFocusWindow(nullptr);
            }
            Post(window, WM_ACTIVATE, Activation(WA_INACTIVE, record->minimized), 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be lost: it must be drawn again.
            Post(window, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The window manager's close button, as the system menu's Close.
            Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        default: break;
    }
}

void Convert(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: ConvertKey(event.key); break;
        case SDL_WINDOWEVENT: ConvertWindowEvent(event.window); break;
        default: break;  // everything else is dropped here
    }
}

// A pending SIGINT or SIGTERM closes the focus window (or any window of
// ours); without a window it ends the loop directly.
void TakeCloseSignal() {
    if (closeSignal == 0) {
        return;
    }
    closeSignal = 0;
    HWND window = sdlvideo::FocusWindow();
    if (window == nullptr) {
        window = sdlvideo::AnyWindow();
    }
    if (window != nullptr) {
        Post(window, WM_CLOSE, 0, 0);
    } else {
        PostQuitMessage(0);
    }
}

// Whether PeekMessageA has a message to hand out without converting events.
bool MessageWaiting() { return !queue.empty() || quitPosted || closeSignal != 0; }

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT) {
    if (msg == nullptr) {
        return FALSE;
    }
    TakeCloseSignal();
    // Posted messages first, then the quit message, then new events.
    if (queue.empty() && quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
        quitPosted = false;
        return TRUE;
    }
    // Convert events until one gives a message; the rest stay in SDL's queue.
    SDL_Event event;
    while (queue.empty() && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_PollEvent(&event)) {
        Convert(event);
    }
    if (queue.empty()) {
        return FALSE;
    }
    *msg = queue.front();
    queue.pop_front();
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(
    DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD wakeMask) {
    if (count != 0 || (wakeMask & QS_ALLINPUT) == 0) {
        return WAIT_FAILED;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Events that make no message (mouse motion, exposure) go on waiting for
    // the rest of the time, so that only messages wake the loop.
    while (!MessageWaiting()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return WAIT_TIMEOUT;
        }
        SDL_Event event;
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            SDL_Delay(static_cast<Uint32>(left));
        } else if (SDL_WaitEventTimeout(&event, static_cast<int>(left)) != 0) {
            Convert(event);
        }
    }
    return WAIT_OBJECT_0;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return sdlvideo::SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 asks the window to close, window manager or not, by the way the
    // system menu's Close does.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & kAltDownBit) != 0) {
        sdlvideo::SendToWindow(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (message == WM_SYSCOMMAND && wParam == SC_CLOSE) {
        sdlvideo::SendToWindow(window, WM_CLOSE, 0, 0);
    }
    return 0;
}

namespace sdlvideo {

void DropMessagesFor(HWND window) {
    std::erase_if(queue, [window](const MSG& msg) { return msg.hwnd == window; });
}

void InstallCloseSignals() {
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // A second signal ends the program the hard way, should the first one
    // find it unable to close.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void IgnoreUnusedEvents() {
    for (Uint32 type : {SDL_MOUSEMOTION,
                        SDL_MOUSEBUTTONDOWN,
                        SDL_MOUSEBUTTONUP,
                        SDL_MOUSEWHEEL,
                        SDL_TEXTINPUT,
                        SDL_TEXTEDITING,
                        SDL_TEXTEDITING_EXT,
                        SDL_KEYMAPCHANGED,
                        SDL_FINGERDOWN,
                        SDL_FINGERUP,
                        SDL_FINGERMOTION,
                        SDL_MULTIGESTURE,
                        SDL_DOLLARGESTURE,
                        SDL_DOLLARRECORD,
                        SDL_DROPFILE,
                        SDL_DROPTEXT,
                        SDL_DROPBEGIN,
                        SDL_DROPCOMPLETE,
                        SDL_CLIPBOARDUPDATE,
                        SDL_DISPLAYEVENT,
                        SDL_JOYAXISMOTION,
                        SDL_JOYBALLMOTION,
                        SDL_JOYHATMOTION,
                        SDL_JOYBUTTONDOWN,
                        SDL_JOYBUTTONUP,
                        SDL_CONTROLLERAXISMOTION,
                        SDL_CONTROLLERBUTTONDOWN,
                        SDL_CONTROLLERBUTTONUP,
                        SDL_SENSORUPDATE,
                        SDL_LOCALECHANGED}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

}  // namespace sdlvideo
