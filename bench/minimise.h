// Minimising a window the way a desktop does it: asking the window manager.
#pragma once

#include "xkit.h"

namespace bench {

// Asks the window manager to iconify the window and waits until it is off
// the screen; false when it stays.
bool Minimise(xkit::XServer& x, XWindowId window);

}  // namespace bench
