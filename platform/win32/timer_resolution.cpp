// The system timer at one millisecond while the program runs. Windows ends
// a wait only on its timer's ticks, 15.6 ms apart unless a program asks for
// finer ones, so the loop's waits for the next frame or for the game's next
// tick (MsgWaitForMultipleObjects) would end up to a tick late wherever swaps
// do not wait for the display; and since each tick is timed from the one
// before, the delays would add up and slow the snakes.
#include <windows.h>

#include <mmsystem.h>

namespace {

// Asked for when the program starts and given back when it ends, whichever
// way it ends normally.
struct TimerResolution {
    TimerResolution() { timeBeginPeriod(1); }
    ~TimerResolution() { timeEndPeriod(1); }
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;
};

const TimerResolution timerResolution;

}  // namespace
