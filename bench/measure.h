// One measurement window on a screen reached by a script: CPU time of the
// program and of its X server, its counters and its memory at the start and
// end of the window, while the script's keys go on being pressed.
#pragma once

#include <string>
#include <vector>

#include "process_stats.h"
#include "session.h"

namespace bench {

// A key event at a time after the plan's origin.
struct KeyEvent {
    Millis at{0};
    XKeySym key = 0;
    bool press = true;
};

// What a script leaves for the measurement: keys still to press (steering,
// cursor steps) and where the window lies, both timed from `origin`.
struct Plan {
    Clock::time_point origin = Clock::now();
    std::vector<KeyEvent> keys;
    Millis windowStart{500};
    Millis windowLength{4000};
};

struct Figures {
    bool measured = false;
    double seconds = 0;
    double frames = 0;  // drawn: each drawn frame begins with glClear
    double swaps = 0;
    double cpuMs = 0;
    double xServerCpuMs = 0;
    Memory atStart;
    Memory atEnd;
    long maxResidentKb = 0;
    double firstFrameMs = -1;
};

// Presses the plan's keys up to the window, measures over it (pressing on),
// and gives the figures; not `measured` when the program ended meanwhile.
Figures MeasureWindow(Session& session, const Plan& plan);

}  // namespace bench
