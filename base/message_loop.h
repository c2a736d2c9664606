// The main loop that both programs run: one window message or one frame per
// pass. Between frames the loop is paced (frame_pacing.h): it never delays a
// message, nor a frame whose timed event has fallen due.
#pragma once

#include "platform/platform.h"

// Runs passes until quit is set. Each pass takes at most one pending message,
// without waiting, and dispatches it to the window procedure; WM_QUIT sets
// quit instead. A pass that finds no message runs one frame and then waits
// as the pacing asks, at most until a message arrives or until msUntilDue
// (the milliseconds until the program's next timed event; null when the
// program has none) says the event is due. Returns false as soon as a frame
// does (an F1 switch that could not rebuild the window), in which case the
// program must end at once. lastMessage receives the last message taken.
bool RunMessageLoop(bool& quit, bool (*runFrame)(), MSG& lastMessage, double (*msUntilDue)());

// The first step of every frame, so that it shows what the previous frame's
// logic left: the scene recorded through drawScene, then drawn and swapped
// unless it shows exactly what the screen shows already (and no redraw is
// due). A minimized window shows nothing, so nothing is drawn or swapped. A
// scene that cannot be drawn sets quit. True when the buffers were swapped.
bool ShowFrame(bool (*drawScene)(), bool& quit);
