/*
 * Measures one editor session with its load prompt alternately closed and open, so that both
 * states share one process, server and warm-up. Each of eight turns after the first toggles the
 * prompt with SetLoadPrompt, then measures a window of cursor stepping and folds it into its
 * state's total with Add. Any failure abandons the pair, sets `failure` and returns an empty
 * TextPair.
 */
#include "text_pair.h"

#include <algorithm>

#include "editor_screens.h"

namespace bench {
namespace {

// Turns per state: each state is measured this many times, alternating.
constexpr int kTurns = 4;

// Adds a window's figures to the total of its state.
void Add(Figures& total, const Figures& window) {
    // The first window is copied whole, so the total keeps its start memory and its measured flag.
    if (!total.measured) {
        total = window;
        return;
    }
    total.seconds += window.seconds;
    total.frames += window.frames;
    total.swaps += window.swaps;
    total.cpuMs += window.cpuMs;
    total.xServerCpuMs += window.xServerCpuMs;
    // The end memory is the latest window's; the highest memory is the greatest over all windows.
    total.atEnd = window.atEnd;
    total.maxResidentKb = std::max(total.maxResidentKb, window.maxResidentKb);
}

}  // namespace

TextPair MeasureTextPair(const Tools& tools,
                         const Launch& launch,
                         Millis eachState,
                         std::string& failure) {
    Session session;
    TextPair pair;
    if (!Start(session, tools, launch)) {
        failure = session.failure;
        return {};
    }
    // Turn 0 measures the state the program starts in without toggling; odd turns are open and
    // even turns closed.
    for (int turn = 0; turn < 2 * kTurns; ++turn) {
        const bool open = turn % 2 == 1;
        if (turn > 0 && !SetLoadPrompt(session, open)) {
            failure = session.failure;
            return {};
        }
        Plan plan;
        plan.windowStart = Millis(200);
        // Each state's four windows add up to `eachState`: 8000 ms gives four of 2000 ms.
        plan.windowLength = eachState / kTurns;
        StepCursor(plan);
        const Figures window = MeasureWindow(session, plan);
        if (!window.measured) {
            failure = "the program ended";
            return {};
        }
        Add(open ? pair.open : pair.closed, window);
    }
    return pair;
}

}  // namespace bench
