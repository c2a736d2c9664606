/*
 * Frame logic and text of the paused state. pauseLatch, shared with the playing frame, is set when
 * P acts and freed by ReleasePauseLatch once P is up, so one held press cannot pause and then
 * resume.
 */
#include "game/pause.h"

#include <GL/gl.h>

#include "base/print_text.h"
#include "base/sound.h"
#include "base/window_proc.h"
#include "game/game_state.h"
#include "manifest/sounds.h"

namespace game {

namespace {

constexpr int kKeyP = 'P';

}  // namespace

void PausedFrame() {
    // SPACE resumes whatever the latch holds.
    if ((IsKeyDown(kKeyP) && !pauseLatch) || IsKeyDown(VK_SPACE)) {
        paused = false;
        PlayWav(SoundPath(Sound::Menu), WavMode::Async);
        pauseLatch = true;
    }
    if (IsKeyDown(VK_ESCAPE)) {
        inMenu = true;
        paused = false;
        PlayWav(SoundPath(Sound::Buzzer), WavMode::Blocking);
    }
}

void ReleasePauseLatch() {
    if (!IsKeyDown(kKeyP)) pauseLatch = false;
}

void DrawPauseText() {
    glRasterPos2d(525, 370);
    PrintText("%s", "PAUSE");
}

}  // namespace game
