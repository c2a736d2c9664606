// One program under the bench: its own Xvfb (with a window manager where the
// screen needs one), the program started with the counter library preloaded,
// and the keys and screen polls that drive it to the screen to measure.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "counter_file.h"
#include "xkit.h"

namespace bench {

using Clock = std::chrono::steady_clock;
using xkit::Millis;

// The programs of one build and the staged tree they run in.
struct Build {
    std::string label;
    std::string game;    // path of Trevla
    std::string editor;  // path of Trevla_edit
    std::string stage;   // the staged tree: data/ and Data/
};

// What the bench itself brings: the preloaded library and the reference.
struct Tools {
    std::string counterLibrary;
    std::string reference;
};

struct Launch {
    std::string program;
    std::vector<std::string> args;
    std::string workDir;
    std::string title;  // of its window
    bool windowManager = false;
};

// Members in the order they are made; they go in reverse, the program first.
struct Session {
    std::unique_ptr<xkit::XServer> x;
    std::unique_ptr<xkit::Program> windowManager;
    std::unique_ptr<CounterFile> counters;
    std::unique_ptr<xkit::Program> program;
    Clock::time_point started;
    XWindowId window = 0;
    double firstFrameMs = -1;  // from just before the start to the first swap
    std::string failure;       // what went wrong, for the table's notes
};

// Starts the server, the window manager if asked, and the program; waits for
// its first swap and its window. False (with `failure` set) when any fails.
bool Start(Session& session, const Tools& tools, const Launch& launch);

// Region of the screen, right and bottom exclusive.
struct Region {
    int left = 0, top = 0, right = 640, bottom = 480;
};

// Whether two screenshots differ within the region.
bool Differs(const xkit::Screenshot& a, const xkit::Screenshot& b, Region region);

// Holds `key` until the region shows a change, lets it go, and waits a
// moment so that a frame sees it up before the next key. False when nothing
// changed in time.
bool HoldUntilChanged(Session& session, XKeySym key, Region region = {});

// Waits until the region differs from what it shows now.
bool WaitForChange(Session& session, Region region, Millis timeout);

}  // namespace bench
