// A window of one program's pictures on the base and the SDL layer, for the
// pixel tests and the measurements of the drawing. Arguments:
//   game|editor compare
//     Draws every scene of that program twice in one GL context, as the
//     programs draw now (recorded, cells batched, text from the font
//     texture) and as they drew before (reference_drawing.h), reads both
//     back and compares every pixel. Again whenever the window changes size,
//     until it is closed. Reports:
//       same NAME WxH cells C pictures P texts T lit L
//       differs NAME WxH: N pixels, first at (X, Y) new R,G,B old R,G,B
//       round WxH scenes S differ D        after each round
//   game|editor bench FRAMES [SCENE...]
//     Draws each scene (or only those named) FRAMES times each way and
//     reports the CPU time of the whole process (all threads) and the wall
//     time per frame:
//       bench NAME old|drawn|changed|unchanged CPU_MS WALL_MS
//     old: the drawing before; drawn: the frame recorded and drawn;
//     changed: a small change each frame, drawn by ShowFrame; unchanged:
//     ShowFrame on a frame the screen shows already.
// Run in the data tree (the build's stage/ folder). Exit codes: 0 done,
// 2 bad arguments, 5 no window.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "base/font_lists.h"
#include "base/frame_draw.h"
#include "base/frame_record.h"
#include "base/gl_window.h"
#include "base/message_loop.h"
#include "base/texture_table.h"
#include "base/window_proc.h"
#include "probe_scenes.h"
#include "reference_drawing.h"

namespace {

constexpr const char* kTitle = "Draw Probe";

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

std::array<GLint, 4> Viewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// The back buffer over the viewport. The buffer starts filled with `fill`,
// so pixels that GL did not return cannot pass for drawn ones.
Image ReadBack(unsigned char fill) {
    const std::array<GLint, 4> viewport = Viewport();
    Image image{viewport[2], viewport[3], {}};
    image.rgb.assign(static_cast<std::size_t>(image.width * image.height * 3), fill);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

void Record(const Scene& scene) {
    scene.setUp();
    OpenFrameRecord();
    scene.drawScene();
    CloseFrameRecord();
}

// Every pixel of the scene both ways; true when all agree.
bool Compare(const Scene& scene, GLuint glyphLists) {
    Record(scene);
    DrawFrameRecord(frameRecord);
    const Image now = ReadBack(0x11);
    DrawReferenceFrame(frameRecord, glyphLists);
    const Image before = ReadBack(0x22);
    SwapBuffers(glWindow.deviceContext);

    long differing = 0;
    long lit = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < now.rgb.size(); i += 3) {
        const bool same = std::memcmp(&now.rgb[i], &before.rgb[i], 3) == 0;
        if (!same && differing++ == 0) first = i;
        if (now.rgb[i] != 0 || now.rgb[i + 1] != 0 || now.rgb[i + 2] != 0) ++lit;
    }
    if (differing == 0) {
        std::printf("same %s %dx%d cells %zu pictures %zu texts %zu lit %ld\n",
                    scene.name,
                    now.width,
                    now.height,
                    frameRecord.cells.size(),
                    frameRecord.pictures.size(),
                    frameRecord.texts.size(),
                    lit);
        return true;
    }
    const auto pixel = static_cast<int>(first / 3);
    std::printf("differs %s %dx%d: %ld pixels, first at (%d, %d) new %d,%d,%d old %d,%d,%d\n",
                scene.name,
                now.width,
                now.height,
                differing,
                pixel % now.width,
                now.height - 1 - pixel / now.width,
                now.rgb[first],
                now.rgb[first + 1],
                now.rgb[first + 2],
                before.rgb[first],
                before.rgb[first + 1],
                before.rgb[first + 2]);
    return false;
}

void CompareRound(std::span<const Scene> scenes, GLuint glyphLists) {
    int differ = 0;
    for (const Scene& scene : scenes) differ += Compare(scene, glyphLists) ? 0 : 1;
    const std::array<GLint, 4> viewport = Viewport();
    std::printf(
        "round %dx%d scenes %zu differ %d\n", viewport[2], viewport[3], scenes.size(), differ);
}

// False once the window has been closed.
bool Pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

int RunCompare(std::span<const Scene> scenes) {
    const GLuint glyphLists = BuildReferenceGlyphLists(glWindow.deviceContext);
    std::array<GLint, 4> compared{};
    while (Pump()) {
        if (Viewport() != compared) {
            compared = Viewport();
            CompareRound(scenes, glyphLists);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    DeleteReferenceGlyphLists(glyphLists);
    return 0;
}

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One way of drawing a frame, timed over `frames` frames after a warm-up.
template <typename DrawFrame>
void Time(const Scene& scene, const char* way, int frames, DrawFrame drawFrame) {
    for (int i = 0; i < 20; ++i) drawFrame(i);
    glFinish();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = Seconds(CLOCK_MONOTONIC);
    for (int i = 0; i < frames; ++i) {
        drawFrame(i);
        Pump();
    }
    glFinish();
    std::printf("bench %s %s %.4f %.4f\n",
                scene.name,
                way,
                (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000 / frames,
                (Seconds(CLOCK_MONOTONIC) - wall) * 1000 / frames);
}

int RunBench(std::span<const Scene> scenes, int frames, const std::vector<std::string>& only) {
    const GLuint glyphLists = BuildReferenceGlyphLists(glWindow.deviceContext);
    bool quit = false;
    for (const Scene& scene : scenes) {
        if (!only.empty() && std::find(only.begin(), only.end(), scene.name) == only.end())
            continue;
        Record(scene);
        const FrameRecord record = frameRecord;
        Time(scene, "old", frames, [&](int) {
            DrawReferenceFrame(record, glyphLists);
            SwapBuffers(glWindow.deviceContext);
        });
        Time(scene, "drawn", frames, [&](int) {
            OpenFrameRecord();
            scene.drawScene();
            CloseFrameRecord();
            DrawFrameRecord(frameRecord);
            MarkFrameShown();
            SwapBuffers(glWindow.deviceContext);
        });
        if (scene.change != nullptr) {
            Time(scene, "changed", frames, [&](int i) {
                scene.change(i);
                ShowFrame(scene.drawScene, quit);
            });
        }
        scene.setUp();
        RequestRedraw();
        ShowFrame(scene.drawScene, quit);
        Time(scene, "unchanged", frames, [&](int) { ShowFrame(scene.drawScene, quit); });
    }
    DeleteReferenceGlyphLists(glyphLists);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3) return 2;
    const std::string program = argv[1];
    const std::string mode = argv[2];
    if ((program != "game" && program != "editor") || (mode != "compare" && mode != "bench")) {
        return 2;
    }
    const bool game = program == "game";
    UseTextureList(game ? GamePictures() : EditorPictures());
    if (!OpenGlWindow(kTitle, 640, 480, 16, false)) {
        std::printf("no window\n");
        return 5;
    }
    const std::span<const Scene> scenes = game ? GameScenes() : EditorScenes();
    const std::vector<std::string> only(argv + std::min(argc, 4), argv + argc);
    const int result = mode == "compare"
                           ? RunCompare(scenes)
                           : RunBench(scenes, argc > 3 ? std::atoi(argv[3]) : 200, only);
    DeleteFontLists();
    CloseGlWindow();
    std::printf("closed\n");
    return result;
}
