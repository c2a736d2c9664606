#include "base/message_loop.h"

#include "base/frame_draw.h"
#include "base/frame_record.h"
#include "base/gl_window.h"
#include "base/window_proc.h"

bool RunMessageLoop(bool& quit, bool (*runFrame)(), MSG& lastMessage) {
    while (!quit) {
        MSG message{};
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            lastMessage = message;
            if (message.message == WM_QUIT) {
                quit = true;
            } else {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            continue;
        }
        if (!runFrame()) return false;
    }
    return true;
}

bool ShowFrame(bool (*drawScene)(), bool& quit) {
    if (!windowActive) {
        // The swap shows no picture of ours: the next one is drawn afresh.
        RequestRedraw();
        SwapBuffers(glWindow.deviceContext);
        return true;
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
    SwapBuffers(glWindow.deviceContext);
    return true;
}
