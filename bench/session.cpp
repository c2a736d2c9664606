#include "session.h"

#include <thread>

#include "frame_counters.h"
#include "stage.h"

namespace bench {
namespace {

// The window manager's own start, before the program's window appears.
bool StartWindowManager(Session& session, const Launch& launch) {
    session.windowManager = std::make_unique<xkit::Program>(
        *session.x, "/usr/bin/openbox", std::vector<std::string>{"--sm-disable"}, launch.workDir);
    if (!session.windowManager->Started() || !session.x->WaitForWindowManager()) {
        session.failure = "openbox did not start";
        return false;
    }
    return true;
}

bool WaitForFirstSwap(Session& session) {
    const auto end = Clock::now() + Millis(30000);
    const FrameCounters& counters = *session.counters->counters;
    while (counters.firstSwapNs.load() == 0) {
        if (Clock::now() > end || session.program->WaitExit(Millis(0))) {
            session.failure = "no frame";
            return false;
        }
        std::this_thread::sleep_for(Millis(2));
    }
    // steady_clock is CLOCK_MONOTONIC, the clock the counter library reads.
    const double startNs = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(session.started.time_since_epoch())
            .count());
    session.firstFrameMs = (static_cast<double>(counters.firstSwapNs.load()) - startNs) / 1e6;
    return true;
}

// Until two looks a moment apart show the same picture: a program's first
// frames may still change on their own (the window settling at its size),
// and a key's effect is told by a change on the screen.
bool WaitForStill(Session& session) {
    const auto end = Clock::now() + Millis(10000);
    xkit::Screenshot last = session.x->Grab();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(Millis(200));
        xkit::Screenshot now = session.x->Grab();
        if (!Differs(now, last, Region{})) return true;
        last = std::move(now);
    }
    session.failure = "the first picture did not settle";
    return false;
}

}  // namespace

bool Start(Session& session, const Tools& tools, const Launch& launch) {
    session.x = std::make_unique<xkit::XServer>(640, 480);
    if (!session.x->Ok()) {
        session.failure = "Xvfb did not start";
        return false;
    }
    if (launch.windowManager && !StartWindowManager(session, launch)) return false;
    session.counters = std::make_unique<CounterFile>();
    if (session.counters->counters == nullptr) {
        session.failure = "no counter file";
        return false;
    }
    const std::vector<std::string> env{
        "LD_PRELOAD=" + tools.counterLibrary,
        std::string(kCountersVariable) + "=" + session.counters->path,
    };
    session.started = Clock::now();
    session.program = std::make_unique<xkit::Program>(
        *session.x, launch.program, launch.args, launch.workDir, env);
    if (!session.program->Started() || !WaitForFirstSwap(session)) {
        if (session.failure.empty()) session.failure = "did not start";
        return false;
    }
    session.window = session.x->FindWindow(launch.title, Millis(10000));
    if (session.window == 0) {
        session.failure = "no window";
        return false;
    }
    // Without a window manager nobody else gives the window the keyboard.
    if (!launch.windowManager) session.x->Focus(session.window);
    // One key-down per press: a held key stands for one action, as in the tests.
    session.x->SetAutoRepeat(false);
    return WaitForStill(session);
}

bool Differs(const xkit::Screenshot& a, const xkit::Screenshot& b, Region region) {
    if (a.width != b.width || a.height != b.height) return true;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (!xkit::Near(a.At(x, y), b.At(x, y))) return true;
        }
    }
    return false;
}

bool WaitForChange(Session& session, Region region, Millis timeout) {
    const xkit::Screenshot before = session.x->Grab();
    return xkit::WaitFor(
               *session.x,
               [&](const xkit::Screenshot& shot) { return Differs(shot, before, region); },
               timeout)
        .has_value();
}

bool HoldUntilChanged(Session& session, XKeySym key, Region region) {
    // A press can be lost: when a key-up and the next key-down reach the
    // program between two of its frames, no frame sees the key up and the
    // program's latch stays set. No change in two seconds means the press
    // went unseen (a frame takes milliseconds), so it is made again.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const xkit::Screenshot before = session.x->Grab();
        session.x->PressKey(key);
        const bool changed =
            xkit::WaitFor(
                *session.x,
                [&](const xkit::Screenshot& shot) { return Differs(shot, before, region); },
                Millis(2000))
                .has_value();
        session.x->ReleaseKey(key);
        std::this_thread::sleep_for(Millis(changed ? 150 : 300));
        if (changed) return true;
    }
    return false;
}

}  // namespace bench
