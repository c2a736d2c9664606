// The running module, the stock icon and cursor, and window classes: a class
// is a name with a window procedure. Registering one is also where the
// display is first opened, so a machine without one fails here.
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/sdl_video.h"

struct PlatformModule {};
struct PlatformIcon {};
struct PlatformCursor {};

namespace {

PlatformModule runningModule;
// The desktop shows its own application icon and arrow: these handles only
// stand for them.
PlatformIcon desktopIcon;
PlatformCursor arrowCursor;

struct WindowClass {
    std::string name;
    WNDPROC procedure;
};
std::vector<WindowClass> classes;

std::vector<WindowClass>::iterator FindClass(const char* name) {
    return std::find_if(classes.begin(), classes.end(), [name](const WindowClass& c) {
        return strcasecmp(c.name.c_str(), name) == 0;
    });
}

}  // namespace

HMODULE GetModuleHandleA(const char* moduleName) {
    // Only the running program itself is a module here.
    return moduleName == nullptr ? &runningModule : nullptr;
}

HICON LoadIconA(HINSTANCE, const char*) { return &desktopIcon; }

HCURSOR LoadCursorA(HINSTANCE, const char*) { return &arrowCursor; }

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr ||
        FindClass(windowClass->lpszClassName) != classes.end()) {
        return 0;
    }
    if (!sdlvideo::EnsureVideo()) {
        return 0;
    }
    classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc});
    return static_cast<ATOM>(classes.size());
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    auto it = className != nullptr ? FindClass(className) : classes.end();
    if (it == classes.end()) {
        return FALSE;
    }
    classes.erase(it);
    return TRUE;
}

namespace sdlvideo {

WNDPROC ClassProcedure(const char* className) {
    auto it = className != nullptr ? FindClass(className) : classes.end();
    return it == classes.end() ? nullptr : it->procedure;
}

}  // namespace sdlvideo
