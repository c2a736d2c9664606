// The contract between the fake platform and the SDL implementation: one
// table of cases with what the programs see in each. contract_steps.h runs a
// case on whichever implementation is linked; contract_fake_test.cpp runs the
// table against the fake in-process, contract_window_test.cpp against the SDL
// implementation on Xvfb, through contract_probe.cpp. Only the inputs differ:
// the fake is scripted, the SDL layer gets real keys, screens and answers.
//
// What a case sees is a list of lines, from the steps and from the window
// procedure:
//   mode R             ChangeDisplaySettingsA's result for 640 by 480 at 16 bits
//   desktop R          its result for the return to the desktop mode
//   outer W H          AdjustWindowRectEx for a 640 by 480 client area
//   activate LOW HIGH  WM_ACTIVATE: WA_* and the minimized flag
//   size W H           WM_SIZE: the client size
//   shown R            ShowWindow's result
//   focus window       GetFocus() is the window once it is shown and focused
//   keydown VK alt=A   WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP with
//   keyup ... / syskeydown ... / syskeyup ...   bit 29 (Alt) of the long parameter
//   syscommand N       WM_SYSCOMMAND
//   close              WM_CLOSE (the procedure posts the quit message)
//   answer N           MessageBoxA's result
//   picture W H        auxDIBImageLoadA's picture, or "picture none"
//   glyph error        GetGlyphOutlineA failed (GDI_ERROR)
//   glyph size         GGO_BITMAP without a buffer: the black box's rows,
//                      each padded to 32 bits (more than none)
//   glyph copied       GGO_BITMAP into a buffer of that size: the same size,
//                      and the padding bits after the box's width clear
//   glyph metrics      GGO_METRICS: 0, and the metrics GGO_BITMAP gives
//   (a line "glyph ..." with numbers says which of these did not hold)
//   wait message|timeout   MsgWaitForMultipleObjects's result
//   woke early | waited the timeout   how long it took, by the performance
//                      counter
//   quit               the quit message taken after the wait
//   refresh R          GetDeviceCaps(VREFRESH) of the open window
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace contract {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------
// The table

// Opening the window as the programs do, on a screen that offers 640 by 480.
struct OpeningCase {
    const char* name;
    bool fullscreen;
    Lines lines;  // everything up to "focus"
};

// A display-mode change there or on a screen without that mode.
struct ModeCase {
    const char* name;
    bool screenOffersMode;
    Lines lines;
};

// Keys pressed and released in order in the open window. The fake takes them
// as its key script, the SDL layer as real keys.
struct KeyStep {
    bool down;
    int vk;
};
struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    Lines lines;  // the key, system-command and close lines, ending in "close"
};

// A box answered with its default button (Return) or the other one (Escape).
struct BoxCase {
    const char* name;
    UINT type;
    bool byDefault;
    Lines lines;
};

// A picture file loaded in the open window with its context current.
enum class PictureFile {
    Valid5By3,
    Missing,
    Empty,
    NotBmp,
    WiderThanAnyTexture,  // 8193 by 1
};
struct PictureCase {
    const char* name;
    PictureFile file;
    bool errorBox;  // the reader shows its box, caption "Error"
    Lines lines;
};

// One GetGlyphOutlineA call on the open window's device context with the
// programs' font selected. The fake's glyphs are made up (a code's bits), so
// the cases hold the rules of the call, which no glyph's shape changes.
enum class GlyphMatrix {
    Identity,
    Scaled,  // twice as wide
    Null,
};
enum class GlyphBuffer {
    Query,  // no buffer: the size
    Exact,  // as large as the query said
    Short,  // a byte less
};
struct GlyphCase {
    const char* name;
    UINT code;
    UINT format;
    GlyphMatrix matrix;
    GlyphBuffer buffer;
    Lines lines;
};

// A wait for a message (MsgWaitForMultipleObjects) in the open window once
// the messages of its opening have been taken. The fake gets the input as
// script, the SDL layer for real.
enum class WaitInput {
    Nothing,     // nothing arrives
    KeyPress,    // a key is pressed during the wait
    QuitPosted,  // the quit message was posted before the wait
};
struct WaitCase {
    const char* name;
    WaitInput input;
    DWORD timeoutMs;
    Lines lines;  // the wait's lines and the message taken after it
};

const std::vector<OpeningCase>& OpeningCases();
const std::vector<ModeCase>& ModeCases();
const std::vector<KeyCase>& KeyCases();
const std::vector<BoxCase>& BoxCases();
const std::vector<PictureCase>& PictureCases();
const std::vector<GlyphCase>& GlyphCases();
const std::vector<WaitCase>& WaitCases();

// What GetDeviceCaps(VREFRESH) gives for the open window on the test's X
// server (which tells no rate) and on the fake by default.
inline constexpr const char* kRefreshLine = "refresh 0";

// The caption and text of the boxes of the box cases.
inline constexpr const char* kBoxCaption = "Contract Box";
inline constexpr const char* kBoxText = "Yes or no?";

// The lines of a key case among all lines of a session: those of keys,
// system commands and the close request.
Lines KeyLines(const Lines& all);
// The lines up to and with the "focus" line.
Lines OpeningLines(const Lines& all);

}  // namespace contract
