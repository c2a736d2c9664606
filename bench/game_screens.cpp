#include "game_screens.h"

#include <X11/keysym.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "minimise.h"

namespace bench {
namespace {

// The loading picture lasts two seconds from the frame that saw Enter.
constexpr Millis kLoadingWindow{1500};
// Speed 3: a snake moves one cell every 50 ms.
constexpr Millis kTick{50};

// Where the outcome's second line ("Press SPACE ...") is written over cells
// that stay empty on map 4, and where "PAUSE" goes in the side panel.
constexpr Region kOutcomeText{96, 236, 144, 256};
constexpr Region kPauseText{500, 350, 640, 376};

// One straight run of a snake: the key that steers it and its cells.
struct Leg {
    XKeySym key;
    int cells;
};

// Player 1 starts at (26, 53) heading up, player 2 at (33, 6) heading down;
// each goes round a rectangle in its own empty quarter of map 4 with room to
// spare on every side, so a tick more or less on a leg does not matter.
const std::vector<Leg> kPlayer1Loop{{XK_Up, 17}, {XK_Left, 19}, {XK_Down, 17}, {XK_Right, 19}};
const std::vector<Leg> kPlayer2Loop{{XK_s, 17}, {XK_d, 19}, {XK_w, 17}, {XK_a, 19}};

// Key events that turn a snake at the end of each leg: the next leg's key is
// pressed half a tick after the last move of the leg before (the game steers
// by the key held at the tick) and held until the leg after.
void SteerRound(std::vector<KeyEvent>& keys, const std::vector<Leg>& loop, Millis until) {
    int ticks = 0;
    XKeySym held = 0;
    for (std::size_t leg = 0;; leg = (leg + 1) % loop.size()) {
        const Millis at = kTick * ticks + kTick / 2;
        if (at > until) break;
        if (held != 0) keys.push_back({at, held, false});
        held = loop[leg].key;
        keys.push_back({at, held, true});
        ticks += loop[leg].cells;
    }
}

void SortByTime(std::vector<KeyEvent>& keys) {
    std::stable_sort(
        keys.begin(), keys.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.at < b.at; });
}

bool Fail(Session& session, const char* what) {
    session.failure = what;
    return false;
}

// From the first menu (one player, map 1, speed 2) to map 4 and speed 3,
// then back up to `item` (1: one player, 2: two players).
bool ChooseMap4Speed3(Session& session, int item) {
    std::vector<XKeySym> path{XK_Down, XK_Down, XK_Right, XK_Right, XK_Right, XK_Down, XK_Right};
    for (int selection = 4; selection > item; --selection) path.push_back(XK_Up);
    for (std::size_t step = 0; step < path.size(); ++step) {
        if (!HoldUntilChanged(session, path[step])) {
            session.failure = "menu did not answer key " + std::to_string(step + 1);
            return false;
        }
    }
    return true;
}

// Enter, the loading picture, and the playfield's first frame: the left
// edge, black around the loading picture, shows map 4's wall. The plan's
// origin is that frame, which is when the snakes' clock starts.
bool StartRound(Session& session, Plan& plan) {
    if (!HoldUntilChanged(session, XK_Return)) return Fail(session, "no loading picture");
    if (!session.x->WaitForChange(4, 240, Millis(10000))) return Fail(session, "no playfield");
    plan.origin = Clock::now();
    return true;
}

}  // namespace

bool ReachMenu(Session&, Plan&) { return true; }

bool ReachLoading(Session& session, Plan& plan) {
    if (!HoldUntilChanged(session, XK_Return)) return Fail(session, "no loading picture");
    plan.origin = Clock::now();
    plan.windowStart = Millis(100);
    plan.windowLength = std::min(plan.windowLength, kLoadingWindow);
    return true;
}

bool ReachOnePlayer(Session& session, Plan& plan) {
    if (!ChooseMap4Speed3(session, 1) || !StartRound(session, plan)) return false;
    plan.windowStart = Millis(300);
    SteerRound(plan.keys, kPlayer1Loop, plan.windowStart + plan.windowLength);
    return true;
}

bool ReachTwoPlayers(Session& session, Plan& plan) {
    if (!ChooseMap4Speed3(session, 2) || !StartRound(session, plan)) return false;
    plan.windowStart = Millis(300);
    const Millis until = plan.windowStart + plan.windowLength;
    SteerRound(plan.keys, kPlayer1Loop, until);
    SteerRound(plan.keys, kPlayer2Loop, until);
    SortByTime(plan.keys);
    return true;
}

bool ReachPaused(Session& session, Plan& plan) {
    if (!ChooseMap4Speed3(session, 1) || !StartRound(session, plan)) return false;
    // The snake has about a second before it reaches the wall.
    if (!HoldUntilChanged(session, XK_p, kPauseText)) return Fail(session, "no PAUSE");
    plan.origin = Clock::now();
    return true;
}

bool ReachRoundOver(Session& session, Plan& plan) {
    if (!ChooseMap4Speed3(session, 1) || !StartRound(session, plan)) return false;
    if (!WaitForChange(session, kOutcomeText, Millis(10000))) return Fail(session, "no outcome");
    plan.origin = Clock::now();
    return true;
}

bool ReachMinimised(Session& session, Plan& plan) {
    if (!Minimise(*session.x, session.window)) return Fail(session, "not minimised");
    plan.origin = Clock::now();
    return true;
}

}  // namespace bench
