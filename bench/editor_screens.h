// Scripts that drive a freshly started editor to one of its screens, and the
// stress map: every cell a wall or an item, alternating like a chess board.
#pragma once

#include <filesystem>
#include <string>

#include "measure.h"
#include "session.h"

namespace bench {

inline constexpr const char* kEditorTitle = "Trevla_edit - SnAkE";

bool ReachEditorIdle(Session& session, Plan& plan);
bool ReachEditorPrompt(Session& session, Plan& plan);
// The load prompt open and the cursor stepping (see StepCursor).
bool ReachEditorPromptStepping(Session& session, Plan& plan);

// Opens (L) or closes (0) the load prompt; false when the panel shows no change.
bool SetLoadPrompt(Session& session, bool open);
// Adds to the plan, for all of its window, cursor steps right and left in
// turn, one cell every 50 ms, so that the picture changes twenty times a second
// whatever a build redraws.
void StepCursor(Plan& plan);

// Characters the load prompt adds to the panel ("Load map:", "1: Map1" to
// "5: Map5", "0: Abort").
inline constexpr int kPromptCharacters = 9 + 5 * 7 + 8;

// A working tree for the editor in `dir`: the staged pictures, and the
// stress map as the default map. False when it could not be written.
bool MakeStressTree(const std::filesystem::path& stage, const std::filesystem::path& dir);

}  // namespace bench
