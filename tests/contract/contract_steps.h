// The steps of the contract's cases (contract_table.h), on whichever platform
// implementation is linked: each step logs the lines it sees, and the window
// procedure of the opened window logs the messages it receives.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"
#include "tests/contract/contract_table.h"

namespace contract {

using Log = std::function<void(const std::string&)>;

// Opens the window as the programs do (class, mode change when fullscreen,
// adjusted rectangle, window, device context, pixel format, GL context,
// show, foreground, focus). False after "open failed" when a step fails.
bool OpenWindow(bool fullscreen, const Log& log);
// Releases all of it again, and the display mode.
void CloseWindow(bool fullscreen);
// The programs' loop: one message per pass, else one frame (cleared and
// swapped), until the quit message. afterFirstFrame runs once.
void PumpUntilQuit(const std::function<void()>& afterFirstFrame);
// The display-mode case: 640 by 480 at 16 bits, then the desktop mode.
void ChangeMode(const Log& log);
// One box of the given type, without owner.
void AskBox(UINT type, const Log& log);
// Takes the messages that are waiting, then those that come within
// quietMs, until none comes for that long (the opening's own messages).
void Settle(DWORD quietMs);
// A wait for a message of timeoutMs, how long it took, and the message it
// woke for, taken.
void WaitForMessage(DWORD timeoutMs, const Log& log);
// The open window's refresh rate.
void ReadRefreshRate(const Log& log);
// auxDIBImageLoadA on the path.
void LoadPicture(const char* path, const Log& log);
// The programs' font (bold Courier New, 20 pixels) made the open window's
// font; CloseWindow deletes it.
void SelectProgramFont();
// One glyph case on the open window's device context.
void ReadGlyph(const GlyphCase& glyphCase, const Log& log);

}  // namespace contract
