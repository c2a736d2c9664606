// LoadMap and SaveMap on real files in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/editor_map.h"
#include "editor/editor_state.h"
#include "mapfile/map_file.h"
#include "tests/support/board.h"
#include "tests/support/in_temp_dir.h"

namespace {

using namespace editor;
using support::FilledGrid;
using support::PatternGrid;
using support::ReadFile;
using support::WriteFile;

// Each test starts in its own temporary directory with reset editor state, so mapSlot and
// editorGrid never carry over from an earlier test.
class EditorMapTest : public support::InTempDir {
protected:
    void SetUp() override {
        InTempDir::SetUp();
        ResetEditorState();
    }
};

TEST_F(EditorMapTest, SaveThenLoadEverySlot) {
    std::filesystem::create_directories("Data/maps");
    // All five slots are saved with different patterns before any load, so a load that read
    // another slot's file would not match.
    for (MapSlot slot = 1; slot <= 5; ++slot) {
        mapSlot = slot;
        editorGrid = PatternGrid(slot);
        SaveMap();
    }
    for (MapSlot slot = 1; slot <= 5; ++slot) {
        mapSlot = slot;
        // The grid is filled first so the comparison shows that the load replaced every cell.
        editorGrid = FilledGrid(3);
        LoadMap();
        EXPECT_EQ(editorGrid.cells, PatternGrid(slot).cells) << slot;
    }
}

TEST_F(EditorMapTest, SavingTwiceLeavesOnlyTheSecondGrid) {
    std::filesystem::create_directories("Data/maps");
    mapSlot = 2;
    editorGrid = PatternGrid();
    // -123 needs more characters than the pattern's value, so the first file is longer and the
    // second save has to leave none of its tail.
    editorGrid.at(5, 5) = -123;  // a longer first file
    SaveMap();
    editorGrid = PatternGrid(4);
    SaveMap();
    WriteMapFile("expected", PatternGrid(4));
    EXPECT_EQ(ReadFile("Data/maps/map2"), ReadFile("expected"));
    EXPECT_EQ(ReadFile("Data/maps/map2").size(), 60u * 122u);
}

TEST_F(EditorMapTest, LoadClearsFirst) {
    std::filesystem::create_directories("Data/maps");
    WriteFile("Data/maps/map3", "1 2 3 x 4");
    WriteFile("Data/maps/map4", "1 2 3");
    struct Case {
        MapSlot slot;
        int filled;  // leading cells from the file; the rest must be Empty
    };
    // In slot 3, the unreadable "x" leaves 0 in the fourth cell and nothing after it is read. Slot
    // 4 holds three values. Slots 5, 99, 0 and 7 have no file, so their grids end fully Empty.
    for (Case c : {Case{3, 4}, Case{4, 3}, Case{5, 0}, Case{99, 0}, Case{0, 0}, Case{7, 0}}) {
        mapSlot = c.slot;
        editorGrid = FilledGrid(Wall);
        LoadMap();
        const std::int32_t file[] = {1, 2, 3, 0};
        for (int k = 0; k < kMapSize * kMapSize; ++k) {
            // k runs in file order: k = 61 is cell (1, 1).
            ASSERT_EQ(editorGrid.at(k % 60, k / 60), k < c.filled ? file[k] : Empty)
                << "slot " << c.slot << ", cell " << k;
        }
    }
}

TEST_F(EditorMapTest, LoadReadsTheDefaultMap) {
    std::filesystem::create_directories("Data/maps");
    WriteMapFile("Data/maps/mapdefault", PatternGrid(1));
    mapSlot = kDefaultMapSlot;
    LoadMap();
    EXPECT_EQ(editorGrid.cells, PatternGrid(1).cells);
}

TEST_F(EditorMapTest, SaveWritesOnlySlotsOneToFive) {
    std::filesystem::create_directories("Data/maps");
    WriteFile("Data/maps/mapdefault", "template");
    editorGrid = PatternGrid();
    // Slots outside 1 to 5 write nothing: the default map stays untouched and stays the
    // directory's only file.
    for (MapSlot slot : {99, 0, 6, -1}) {
        mapSlot = slot;
        SaveMap();
    }
    EXPECT_EQ(ReadFile("Data/maps/mapdefault"), "template");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data/maps"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(EditorMapTest, SaveWithoutMapsDirectoryWritesNothing) {
    mapSlot = 1;
    editorGrid = PatternGrid();
    SaveMap();
    // Without the maps directory, the save neither creates it nor changes the slot or the grid.
    EXPECT_FALSE(std::filesystem::exists("Data"));
    EXPECT_EQ(mapSlot, 1);
    EXPECT_EQ(editorGrid.cells, PatternGrid().cells);
}

}  // namespace
