// The editor under Wine and on Linux, driven by the same keys: a map drawn
// and saved to slot 3 has the same bytes from both, and ESC ends both with 0.
// The pictures are solid colours, one per texture entry, so the cursor's
// picture on a cell tells when a key has acted.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "box_pictures.h"
#include "manifest/pictures.h"
#include "staged_dir.h"
#include "wine_kit.h"

namespace {

namespace fs = std::filesystem;
using wine::System;
using wine::WineTest;
using xkit::Is;
using xkit::Millis;
using xkit::Rgb;
using xkit::Screenshot;
using xkit::WaitFor;
using namespace editor;

Rgb ColourOf(int entry) {
    static constexpr std::uint8_t kLevels[] = {48, 112, 176, 232};
    return Rgb{kLevels[entry % 4], kLevels[(entry / 4) % 4], kLevels[(entry + 1) % 3 + 1]};
}

// A key and the cursor picture it leaves on a cell.
struct Step {
    XKeySym key;
    int cx, cy;
    int cursor;
};

// Right, a wall, right, an item (two presses), down, player 1's start, down
// twice, player 2's start.
const Step kDrawing[] = {
    {XK_Right, 2, 1, CursorEmptyTexture},
    {XK_space, 2, 1, CursorWallTexture},
    {XK_Right, 3, 1, CursorEmptyTexture},
    {XK_space, 3, 1, CursorWallTexture},
    {XK_space, 3, 1, CursorItemTexture},
    {XK_Down, 3, 2, CursorEmptyTexture},
    {XK_1, 3, 2, CursorSnake1Texture},
    {XK_Down, 3, 3, CursorEmptyTexture},
    {XK_Down, 3, 4, CursorEmptyTexture},
    {XK_2, 3, 4, CursorSnake2Texture},
};

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The editor of one system on an X server larger than its window, so the
// whole client area shows wherever it is put, in a folder with its pictures
// and the walled default map.
struct EditorSession {
    explicit EditorSession(System system)
        : dir("trevla-wine-edit",
              kEditorTextureFiles,
              ColourOf,
              "Data/maps/mapdefault",
              xkit::WalledMap()),
          program(wine::Start(x, system, editor, dir.Path().string())) {}

    // The first frame, with the cursor on cell (1, 1); the window has the
    // keyboard and keys do not repeat.
    bool Ready() {
        const auto area = wine::ClientArea(x, editor.title);
        if (!area) return false;
        left = area->x;
        top = area->y;
        if (!WaitFor(x, CursorOn(1, 1, CursorEmptyTexture), Millis(30000))) return false;
        FocusEditor();
        x.SetAutoRepeat(false);
        return true;
    }

    void FocusEditor() {
        x.Focus(x.FindWindow(editor.title));
        std::this_thread::sleep_for(Millis(300));
    }

    std::function<bool(const Screenshot&)> CursorOn(int cx, int cy, int entry) const {
        return [=, this](const Screenshot& s) {
            return Is(s, left + cx * 8 + 4, top + cy * 8 + 4, ColourOf(entry));
        };
    }

    // The prompt's last line, "0: Abort", on its base line 380.
    bool PromptShows(const Screenshot& s) const {
        return !xkit::ExtentOf(s, Rgb{255, 255, 255}, left + 481, top + 362, left + 640, top + 384)
                    .Empty();
    }

    // A key is held until its effect shows (the editor reads its keys once a
    // frame), and a frame sees it up before the next press (SPACE's latch).
    bool TapUntil(XKeySym key, const std::function<bool(const Screenshot&)>& shown) {
        x.PressKey(key);
        const bool ok = WaitFor(x, shown, Millis(20000)).has_value();
        x.ReleaseKey(key);
        std::this_thread::sleep_for(Millis(300));
        return ok;
    }

    bool OpenSavePrompt() {
        return TapUntil(XK_s, [this](const Screenshot& s) { return PromptShows(s); });
    }

    // ESC ends the editor with exit code 0.
    void Quit() {
        x.PressKey(XK_Escape);
        EXPECT_EQ(program.WaitExit(Millis(20000)), 0);
        x.ReleaseKey(XK_Escape);
    }

    const wine::Programs editor = wine::Editor();
    xkit::StagedDir dir;
    xkit::XServer x{800, 600};
    xkit::Program program;
    int left = 0;
    int top = 0;
};

// The editor of `system` draws kDrawing, saves to slot 3 over the map there
// and ends with ESC; the bytes of the saved map, or nothing when a step did
// not show. Nothing but the two maps is left in the folder.
std::optional<std::string> DrawAndSave(System system) {
    SCOPED_TRACE(wine::NameOf(system));
    EditorSession s(system);
    const fs::path maps = s.dir.Path() / "Data/maps";
    WriteMapFile((maps / "map3").c_str(), MapGrid{});
    EXPECT_TRUE(s.Ready());
    for (const Step& step : kDrawing) {
        if (!s.TapUntil(step.key, s.CursorOn(step.cx, step.cy, step.cursor))) {
            ADD_FAILURE() << "step to " << step.cx << "," << step.cy;
            return std::nullopt;
        }
    }
    EXPECT_TRUE(s.OpenSavePrompt());
    EXPECT_TRUE(s.TapUntil(XK_3, [&](const Screenshot& shot) { return !s.PromptShows(shot); }));
    s.Quit();
    EXPECT_EQ(std::distance(fs::directory_iterator(maps), fs::directory_iterator()), 2)
        << "the default map and map 3, no temporary file";
    return FileBytes(maps / "map3");
}

TEST_F(WineTest, TheEditorSavesTheBytesThatTheLinuxEditorWrites) {
    const auto onLinux = DrawAndSave(System::Linux);
    const auto onWindows = DrawAndSave(System::Windows);
    ASSERT_TRUE(onLinux.has_value());
    ASSERT_TRUE(onWindows.has_value());
    EXPECT_EQ(onLinux->size(), 60u * (60u * 2u + 2u)) << "60 lines of 60 one-digit codes";
    EXPECT_TRUE(*onWindows == *onLinux) << "the Windows editor wrote other bytes";
    MapGrid map;
    for (auto& row : map.cells) row.fill(-1);
    {
        xkit::TempDir scratch("trevla-wine-map");
        std::ofstream(scratch.Path() / "map", std::ios::binary) << *onWindows;
        ReadMapFile((scratch.Path() / "map").c_str(), map);
    }
    EXPECT_EQ(map.at(2, 1), Wall);
    EXPECT_EQ(map.at(3, 1), Item);
    EXPECT_EQ(map.at(3, 2), Snake1);
    EXPECT_EQ(map.at(3, 4), Snake2);
}

}  // namespace

namespace {

// A save that cannot replace the map (a folder has its name) is told in a box
// with the path and the reason in the C library's words, the text the Linux
// editor shows; the folder stays, no temporary file is left, and the editor
// goes on.
TEST_F(WineTest, AFailedSaveIsToldWithTheLinuxText) {
    EditorSession s(System::Windows);
    const fs::path maps = s.dir.Path() / "Data/maps";
    fs::create_directories(maps / "map3");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.OpenSavePrompt());
    s.x.PressKey(XK_3);
    const XWindowId box = s.x.FindWindow("ERROR", Millis(20000));
    s.x.ReleaseKey(XK_3);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(wine::BoxText(s.x, "ERROR"),
              "The map was not saved to Data/maps/map3: Is a directory.");
    boxes::Answer(s.x, box);
    EXPECT_TRUE(fs::is_directory(maps / "map3"));
    EXPECT_EQ(std::distance(fs::directory_iterator(maps), fs::directory_iterator()), 2)
        << "the default map and the folder, nothing else";
    // Still editing: the cursor moves.
    s.FocusEditor();
    EXPECT_TRUE(s.TapUntil(XK_Right, s.CursorOn(2, 1, CursorEmptyTexture)));
    s.Quit();
}

}  // namespace
