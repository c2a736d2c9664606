#include "editor_screens.h"

#include <X11/keysym.h>

#include <fstream>

namespace bench {
namespace {

namespace fs = std::filesystem;

// The panel's lines below "(S)ave", where the prompts appear.
constexpr Region kPromptLines{481, 225, 640, 390};

// Each key is held for most of its step: a frame must run while it is down,
// and a stress frame on a busy machine takes tens of milliseconds.
constexpr Millis kStep{50};
constexpr Millis kStepHeld{35};
constexpr int kMapSide = 60;

}  // namespace

void StepCursor(Plan& plan) {
    const Millis until = plan.windowStart + plan.windowLength;
    for (int step = 0; kStep * step <= until; ++step) {
        // Right and left in turn: the cursor stays where it started, however
        // many windows a session steps through, and never meets an edge.
        const XKeySym key = step % 2 == 0 ? XK_Right : XK_Left;
        plan.keys.push_back({kStep * step, key, true});
        plan.keys.push_back({kStep * step + kStepHeld, key, false});
    }
}

bool SetLoadPrompt(Session& session, bool open) {
    if (HoldUntilChanged(session, open ? XK_l : XK_0, kPromptLines)) return true;
    session.failure = open ? "no load prompt" : "the load prompt stayed";
    return false;
}

bool ReachEditorIdle(Session&, Plan&) { return true; }

bool ReachEditorPrompt(Session& session, Plan& plan) {
    if (!SetLoadPrompt(session, true)) return false;
    plan.origin = Clock::now();
    return true;
}

bool ReachEditorPromptStepping(Session& session, Plan& plan) {
    if (!SetLoadPrompt(session, true)) return false;
    plan.origin = Clock::now();
    StepCursor(plan);
    return true;
}

bool MakeStressTree(const fs::path& stage, const fs::path& dir) {
    std::error_code error;
    fs::copy(stage / "data", dir / "data", fs::copy_options::recursive, error);
    if (error) return false;
    fs::create_directories(dir / "Data/maps", error);
    if (error) return false;
    std::ofstream map(dir / "Data/maps/mapdefault");
    for (int y = 0; y < kMapSide; ++y) {
        for (int x = 0; x < kMapSide; ++x) map << ((x + y) % 2 == 0 ? "1 " : "2 ");
        map << '\n';
    }
    return static_cast<bool>(map.flush());
}

}  // namespace bench
