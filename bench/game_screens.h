// Scripts that drive a freshly started game to one of its screens and leave
// the plan for measuring it: the keys still to press and the window.
#pragma once

#include "measure.h"
#include "session.h"

namespace bench {

inline constexpr const char* kGameTitle = "Trevla - SnAkE";

bool ReachMenu(Session& session, Plan& plan);
bool ReachLoading(Session& session, Plan& plan);
// Map 4 at speed 3; the snakes are steered round loops clear of the walls
// for as long as the window lasts.
bool ReachOnePlayer(Session& session, Plan& plan);
bool ReachTwoPlayers(Session& session, Plan& plan);
bool ReachPaused(Session& session, Plan& plan);
// Player 1 runs into the wall on map 4.
bool ReachRoundOver(Session& session, Plan& plan);
// The menu, minimised by the window manager.
bool ReachMinimised(Session& session, Plan& plan);

}  // namespace bench
