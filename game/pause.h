// The paused state: P or SPACE resumes play, ESC leaves for the menu, and P
// acts once per press however long it is held.
#pragma once

namespace game {

// The logic of a frame in which paused is set.
void PausedFrame();
// The last step of every frame: a P key seen up frees the latch.
void ReleasePauseLatch();
// The PAUSE text over the playfield, drawn by DrawScene.
void DrawPauseText();

}  // namespace game
