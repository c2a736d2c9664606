// State shared by the fake's platform and GL parts. Not for tests: they use
// fake_platform.h.
#pragma once

#include <string>

#include "tests/fake/fake_platform.h"

namespace fake::detail {

// Appends a platform call to CallLog().
void LogCall(std::string name);
// Appends a GL call to GlLog().
void LogGl(std::string text);

// Back to a fresh GL state (used by Reset).
void ResetGl();
// The context went away: its textures with it.
void DropGlObjects();
// SwapBuffers: the frame being drawn becomes the last frame.
void EndGlFrame();

}  // namespace fake::detail
