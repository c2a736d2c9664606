#include "base/message_loop.h"

#include "base/frame_draw.h"
#include "base/frame_pacing.h"
#include "base/frame_record.h"
#include "base/gl_window.h"
#include "base/window_proc.h"

namespace {

// Takes one pending message, if any, and hands it on. True when there was one.
bool TakeMessage(bool& quit, MSG& lastMessage) {
    MSG message{};
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    lastMessage = message;
    if (message.message == WM_QUIT) {
        quit = true;
    } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

double MsUntilDue(double (*msUntilDue)()) {
    return msUntilDue != nullptr ? msUntilDue() : kNothingDue;
}

}  // namespace

bool RunMessageLoop(bool& quit, bool (*runFrame)(), MSG& lastMessage, double (*msUntilDue)()) {
    StartFramePacing();
    while (!quit) {
        if (TakeMessage(quit, lastMessage)) continue;
        // A frame that runs the timed event (a tick, the end of the loading
        // picture) is followed at once by one that shows what it did.
        const bool eventDue = MsUntilDue(msUntilDue) <= 0;
        BeginPacedFrame();
        if (!runFrame()) return false;
        if (!quit && !eventDue) WaitForNextFrame(MsUntilDue(msUntilDue));
    }
    return true;
}

bool ShowFrame(bool (*drawScene)(), bool& quit) {
    if (!windowActive) {
        // Nothing of ours shows while minimized: the next picture is drawn afresh.
        RequestRedraw();
        return false;
    }
    OpenFrameRecord();
    const bool drawn = drawScene();
    CloseFrameRecord();
    if (!drawn) {
        quit = true;
        return false;
    }
    if (!FrameNeedsDrawing()) return false;
    DrawFrameRecord(frameRecord);
    MarkFrameShown();
    SwapFrameBuffers(glWindow.deviceContext);
    return true;
}
