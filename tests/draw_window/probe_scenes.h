// The frames the draw probe compares and measures: program state set up to
// show one screen, and the program's own DrawScene.
#pragma once

#include <span>

struct Scene {
    const char* name;
    void (*setUp)();      // from fresh program state to the screen
    bool (*drawScene)();  // the program's DrawScene (or the probe's own)
    void (*change)(int);  // one small change per frame for the bench, or null
};

// Each program's scenes, with its picture list.
std::span<const Scene> GameScenes();
std::span<const Scene> EditorScenes();
std::span<const char* const> GamePictures();
std::span<const char* const> EditorPictures();
