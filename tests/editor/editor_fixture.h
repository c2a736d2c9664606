// Whole-program runs of the editor on the fake platform: a fresh temporary
// working directory with the editor's pictures and a "Data/maps" directory,
// map files written by the test, and a script of key messages and frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gl_window.h"
#include "base/texture_table.h"
#include "base/window_proc.h"
#include "editor/editor_main.h"
#include "editor/editor_state.h"
#include "manifest/pictures.h"
#include "mapfile/map_file.h"
#include "tests/fake/fake_platform.h"
#include "tests/support/board.h"

namespace editor_test {

using namespace editor;

constexpr int kKeyH = 'H';
constexpr int kKeyL = 'L';
constexpr int kKeyN = 'N';
constexpr int kKeyS = 'S';
constexpr int Digit(int d) { return '0' + d; }

// A map file as a user might write it: rows of values separated by spaces.
inline std::string MapText(const MapGrid& grid) {
    std::ostringstream out;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            out << grid.at(x, y) << (x + 1 < kMapSize ? " " : "\n");
        }
    }
    return out.str();
}

inline void WriteMap(const std::string& path, const MapGrid& grid) {
    fake::WriteFile(path, MapText(grid));
}

// The 3600 values of a written map file, in file order.
inline MapGrid ReadMapValues(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    MapGrid grid;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            in >> grid.at(x, y);
        }
    }
    EXPECT_TRUE(in) << path << " holds fewer than 3600 values";
    return grid;
}

// A grid with a wall border, as most maps have (the board kit's walled map,
// by the name the editor's tests know it).
inline MapGrid WalledGrid() { return support::WalledMap(); }

// Key down, `frames` frames with it held, key up, one frame.
inline void Press(int vk, int frames = 1) {
    fake::PushKeyDown(vk);
    fake::PushFrames(frames);
    fake::PushKeyUp(vk);
    fake::PushFrames(1);
}

// The quads of the grid's cells by position, y * 60 + x (null where no cell
// was drawn): a frame draws its cells grouped by picture, in an order that
// does not show on the screen.
inline std::vector<const fake::Quad*> CellQuads(const fake::Frame& frame) {
    std::vector<const fake::Quad*> cells(kMapSize * kMapSize, nullptr);
    for (const fake::Quad& q : frame.quads) {
        const float left = q.v[3].x;
        const float top = q.v[3].y;
        const int x = static_cast<int>(left) / 8;
        const int y = static_cast<int>(top) / 8;
        const bool isCell = q.v[1].x == left + 8 && q.v[1].y == top + 8 && left == 8.0f * x &&
                            top == 8.0f * y && x >= 0 && x < kMapSize && y >= 0 && y < kMapSize;
        if (isCell) cells[static_cast<std::size_t>(y * kMapSize + x)] = &q;
    }
    return cells;
}

// Runs fn at this point of the script, between two loop passes.
inline void At(std::function<void()> fn) { fake::PushCall(std::move(fn)); }

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ResetGlWindowState();
        ResetEditorState();
        fake::EnterTempDir();
        fake::StagePictures({kEditorTextureFiles.begin(), kEditorTextureFiles.end()});
        std::filesystem::create_directories("Data/maps");
    }

    // Runs the editor to its end: the script, then the fake's closing of the
    // window.
    void Run() { ASSERT_EQ(EditorMain(), 0); }
};

}  // namespace editor_test
