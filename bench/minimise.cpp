#include "minimise.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace bench {

bool Minimise(xkit::XServer& x, XWindowId window) {
    Display* display = x.Display();
    // XIconifyWindow sends the ICCCM WM_CHANGE_STATE request to the root
    // window; the manager unmaps the window and marks it hidden, which is
    // what the program sees as being minimised.
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        const auto geometry = x.WindowGeometry(window);
        if (geometry && !geometry->viewable) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace bench
