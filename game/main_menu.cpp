/*
 * Runs the main menu's five items. MenuFrame acts on each arrow and Enter once per press, using
 * the latches. It moves the selection with wrap-around, steps the map or speed with clamping, and
 * carries out the selected item on Enter, which can start the loading screen. DrawMenuScreen draws
 * the frames, the selected item's preview and the five buttons.
 */
#include "game/main_menu.h"

#include "base/picture_quad.h"
#include "base/sound.h"
#include "base/window_proc.h"
#include "game/frame_timer.h"
#include "game/game_state.h"
#include "manifest/pictures.h"
#include "manifest/sounds.h"

namespace game {

namespace {

constexpr int kItemCount = 5;
constexpr int kMapItem = 3;
constexpr int kSpeedItem = 4;
constexpr int kExitItem = 5;
constexpr int kLastMap = kMapSlotCount;
constexpr int kLastSpeed = 3;

// Called only from Enter. The loading time stamped here is on the frame timer, and CompleteLoading
// waits 2000 ms from it.
void StartLoading(bool forTwoPlayers) {
    PlayWav(SoundPath(Sound::Swoosh), WavMode::Async);
    inMenu = false;
    isLoading = true;
    loadingStartTime = static_cast<float>(ReadFrameTimer());
    twoPlayer = forTwoPlayers;
}

void Enter() {
    switch (menuSelection) {
        case 1: StartLoading(false); break;
        case 2: StartLoading(true); break;
        case kMapItem:
            PlayWav(SoundPath(Sound::Menu), WavMode::Async);
            // Enter wraps the slot where the arrows clamp it: the last slot goes back to 1.
            if (++mapSlot > kLastMap) mapSlot = 1;
            break;
        case kSpeedItem:
            PlayWav(SoundPath(Sound::Menu), WavMode::Async);
            if (++speedLevel > kLastSpeed) speedLevel = 1;
            break;
        // The loop ends before its next pass; no sound is played.
        case kExitItem: quitRequested = true; break;
        default: break;
    }
}

// The arrows stop at the ends of the map and speed ranges.
void Step(int delta) {
    // On any other item the arrows change nothing but still play the menu sound.
    if (menuSelection == kMapItem) {
        mapSlot += delta;
        if (mapSlot > kLastMap) mapSlot = kLastMap;
        if (mapSlot < 1) mapSlot = 1;
    } else if (menuSelection == kSpeedItem) {
        speedLevel += delta;
        if (speedLevel > kLastSpeed) speedLevel = kLastSpeed;
        if (speedLevel < 1) speedLevel = 1;
    }
    PlayWav(SoundPath(Sound::Menu), WavMode::Async);
}

int PreviewTexture() {
    static constexpr int kMapPreviews[] = {Map1PreviewTexture,
                                           Map2PreviewTexture,
                                           Map3PreviewTexture,
                                           Map4PreviewTexture,
                                           Map5PreviewTexture};
    static constexpr int kSpeedPreviews[] = {
        Speed1PreviewTexture, Speed2PreviewTexture, Speed3PreviewTexture};
    switch (menuSelection) {
        case 1: return SinglePreviewTexture;
        case 2: return MultiPreviewTexture;
        // The slot is checked before indexing, so a slot that IsPlayableMapSlot rejects shows no
        // preview.
        case kMapItem: return IsPlayableMapSlot(mapSlot) ? kMapPreviews[mapSlot - 1] : -1;
        case kSpeedItem:
            return speedLevel >= 1 && speedLevel <= kLastSpeed ? kSpeedPreviews[speedLevel - 1]
                                                               : -1;
        default: return -1;
    }
}

}  // namespace

void MenuFrame() {
    if (IsKeyDown(VK_UP) && !upLatch) {
        // The pre-decrement wraps item 1 to item 5; the down arrow wraps item 5 to item 1.
        if (--menuSelection == 0) menuSelection = kItemCount;
        upLatch = true;
        PlayWav(SoundPath(Sound::Menu), WavMode::Async);
    }
    if (IsKeyDown(VK_DOWN) && !downLatch) {
        if (++menuSelection == kItemCount + 1) menuSelection = 1;
        downLatch = true;
        PlayWav(SoundPath(Sound::Menu), WavMode::Async);
    }
    if (IsKeyDown(VK_RIGHT) && !rightLatch) {
        Step(+1);
        rightLatch = true;
    }
    if (IsKeyDown(VK_LEFT) && !leftLatch) {
        Step(-1);
        leftLatch = true;
    }
    if (IsKeyDown(VK_RETURN) && !enterLatch) {
        Enter();
        enterLatch = true;
    }
    // The latches are released only after every action, so a held key acts in its first frame and
    // acts again only after a frame in which it is up.
    if (!IsKeyDown(VK_UP)) upLatch = false;
    if (!IsKeyDown(VK_DOWN)) downLatch = false;
    if (!IsKeyDown(VK_LEFT)) leftLatch = false;
    if (!IsKeyDown(VK_RIGHT)) rightLatch = false;
    if (!IsKeyDown(VK_RETURN)) enterLatch = false;
}

void DrawMenuScreen() {
    DrawPicture(MenuHeaderTexture, 0, 3, 640, 80);
    DrawPicture(PreviewFrameTexture, 300, 100, 556, 356);
    DrawPicture(InfoPanelTexture, 320, 380, 576, 444);
    const int preview = PreviewTexture();
    // -1 means no preview, as for the Exit item.
    if (preview >= 0) DrawPicture(preview, 340, 140, 516, 316);
    for (int item = 1; item <= kItemCount; ++item) {
        // Each button is 50 high and the buttons are 70 apart: item 3 runs from 260 to 310.
        const float top = 120.0f + 70.0f * (item - 1);
        DrawPicture(ButtonTexture(item, item == menuSelection), 30, top, 230, top + 50);
    }
}

}  // namespace game
