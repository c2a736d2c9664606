#include "base/frame_pacing.h"

#include <cmath>

#include "base/gl_window.h"
#include "base/window_proc.h"

FramePacing framePacing;

namespace {

double NowMs() {
    if (framePacing.frequency > 0) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart) * 1000.0 /
               static_cast<double>(framePacing.frequency);
    }
    return static_cast<double>(timeGetTime());
}

double RefreshPeriodMs() {
    const int hz = GetDeviceCaps(glWindow.deviceContext, VREFRESH);
    return 1000.0 / (hz > 1 ? hz : kDefaultRefreshHz);
}

// A swap that took half a refresh or more waited for the display, which then
// paces the loop by itself.
bool SwapWaitedForDisplay(double periodMs) {
    return framePacing.swapped && framePacing.swapMs >= periodMs / 2;
}

// How long the frame's pacing asks to wait, before the timed event is
// considered: the rest of the refresh that began with the frame.
double PaceMs() {
    if (!windowActive) return kMinimizedWaitMs;
    const double periodMs = RefreshPeriodMs();
    if (SwapWaitedForDisplay(periodMs)) return 0;
    return framePacing.frameStartMs + periodMs - NowMs();
}

}  // namespace

void StartFramePacing() {
    LARGE_INTEGER frequency{};
    framePacing = FramePacing{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        framePacing.frequency = frequency.QuadPart;
    }
}

void BeginPacedFrame() {
    framePacing.frameStartMs = NowMs();
    framePacing.swapped = false;
    framePacing.swapMs = 0;
}

void SwapFrameBuffers(HDC dc) {
    const double start = NowMs();
    SwapBuffers(dc);
    framePacing.swapMs = NowMs() - start;
    framePacing.swapped = true;
}

DWORD PacingWaitMs(double msUntilDue) {
    const double paceMs = PaceMs();
    if (paceMs <= 0 || msUntilDue <= 0) return 0;
    // Rounded up, the wait for a timed event ends at or after it, never
    // before, so the event happens in the first frame after the wait.
    if (msUntilDue < paceMs) return static_cast<DWORD>(std::ceil(msUntilDue));
    return static_cast<DWORD>(std::lround(paceMs));
}

void WaitForNextFrame(double msUntilDue) {
    const DWORD ms = PacingWaitMs(msUntilDue);
    if (ms > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}
