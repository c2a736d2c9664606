// Frame pacing for the loops: where a buffer swap does not wait for the
// display (no vsync, or a swap that returns at once) or a frame swaps
// nothing, the loop waits out the rest of one display refresh before the
// next frame, so that an unchanging screen does not cost a spinning core. A
// wait ends early when a window message arrives or when the program's next
// timed event falls due, so keys and the program's clock act as without it.
#pragma once

#include <limits>

#include "platform/platform.h"

// For programs, or moments, without a timed event.
inline constexpr double kNothingDue = std::numeric_limits<double>::infinity();

// Refresh rate taken where the display does not tell its own.
inline constexpr int kDefaultRefreshHz = 60;
// Longest wait for a message while the window is minimized: nothing is shown
// then, so only messages and the timed events matter.
inline constexpr double kMinimizedWaitMs = 100.0;

struct FramePacing {
    LONGLONG frequency = 0;   // counts per second; 0: the millisecond timer serves
    double frameStartMs = 0;  // when the current frame began
    bool swapped = false;     // the current frame's picture went to the screen
    double swapMs = 0;        // how long its swap took
};

extern FramePacing framePacing;

// Once, before the first frame: chooses the clock.
void StartFramePacing();
// At the start of every frame.
void BeginPacedFrame();
// The frame's buffer swap, timed.
void SwapFrameBuffers(HDC dc);
// After a frame: how long the loop waits before the next one, in whole
// milliseconds (0: none). msUntilDue is the time until the program's next
// timed event (kNothingDue for none).
DWORD PacingWaitMs(double msUntilDue);
// Waits that long, or until a window message arrives.
void WaitForNextFrame(double msUntilDue);
