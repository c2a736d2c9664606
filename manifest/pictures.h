// The pictures of the data tree, one row per file: its path, the painter the
// generator draws it with, and the entry under which each program loads it.
// Both programs' texture lists are read off this one table, so no picture is
// listed in one place and painted or loaded from another.
//
// Header-only, in a folder of its own: the programs, the generator and the
// tests include it without linking one another's code. The programs see a
// painter only as a name; the generator maps each name to its function.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// Entries of the game's TextureTable.
enum GameTexture : int {
    MenuHeaderTexture = 0,
    PreviewFrameTexture = 1,
    Map1PreviewTexture = 2,
    SinglePreviewTexture = 3,
    MultiPreviewTexture = 4,
    FirstButtonTexture = 5,  // see ButtonTexture
    Speed1PreviewTexture = 15,
    Speed2PreviewTexture = 16,
    Speed3PreviewTexture = 17,
    Map2PreviewTexture = 18,
    Map3PreviewTexture = 19,
    InfoPanelTexture = 20,
    LoadingTexture = 21,
    WallTexture = 22,
    ItemTexture = 23,
    Snake1Texture = 24,
    Snake2Texture = 25,
    Player1LabelTexture = 26,
    Player2LabelTexture = 27,
    PanelHeaderTexture = 28,
    Map4PreviewTexture = 29,
    Map5PreviewTexture = 30,
};

inline constexpr std::size_t kTextureCount = 31;

// The button of menu item 1 to 5: entry 2N + 3 selected, 2N + 4 not.
constexpr int ButtonTexture(int item, bool selected) {
    return FirstButtonTexture + 2 * (item - 1) + (selected ? 0 : 1);
}

}  // namespace game

namespace editor {

// Entries of the editor's TextureTable.
enum EditorTexture : int {
    CursorEmptyTexture = 0,
    CursorWallTexture = 1,
    CursorItemTexture = 2,
    CursorSnake1Texture = 3,
    CursorSnake2Texture = 4,
    WallTexture = 5,
    ItemTexture = 6,
    Snake1Texture = 7,
    Snake2Texture = 8,
    EmptyTexture = 9,
    PanelTexture = 10,
};

inline constexpr std::size_t kTextureCount = 11;

}  // namespace editor

namespace manifest {

// The generator's painters. A row's argument tells the pictures of one
// painter apart; it is 0 where the painter takes none.
enum Painter {
    MenuHeader,
    PreviewFrame,
    InfoPanel,
    ButtonOn,   // menu item 1 to 5, selected
    ButtonOff,  // menu item 1 to 5, not selected
    OnePlayerPreview,
    TwoPlayerPreview,
    SpeedPreview,  // speed 1 to 3
    MapPreview,    // map slot 1 to 5, drawn from the tree's own map file
    LoadingScreen,
    WallCell,
    ItemCell,
    SnakeCell,    // player 1 or 2
    PlayerLabel,  // player 1 or 2
    GamePanelHeader,
    EmptyCell,
    CursorCell,  // the cell code under the cursor, 0 to 4
    EditorPanelHeader,
};

// The entry of a picture that a program does not load.
inline constexpr int kNotLoaded = -1;

struct PictureFile {
    const char* path;
    Painter painter;
    int argument;
    int gameEntry;
    int editorEntry;
};

// The game's pictures in the order of its entries, then the editor's own.
inline constexpr std::array<PictureFile, 38> kPictureFiles{{
    {"data/textures/menu/top.bmp", MenuHeader, 0, game::MenuHeaderTexture, kNotLoaded},
    {"data/textures/menu/pic_frame.bmp", PreviewFrame, 0, game::PreviewFrameTexture, kNotLoaded},
    {"data/textures/menu/map1.bmp", MapPreview, 1, game::Map1PreviewTexture, kNotLoaded},
    {"data/textures/menu/single.bmp", OnePlayerPreview, 0, game::SinglePreviewTexture, kNotLoaded},
    {"data/textures/menu/multi.bmp", TwoPlayerPreview, 0, game::MultiPreviewTexture, kNotLoaded},
    {"data/textures/menu/menuitem1_1.bmp", ButtonOn, 1, game::ButtonTexture(1, true), kNotLoaded},
    {"data/textures/menu/menuitem1_2.bmp", ButtonOff, 1, game::ButtonTexture(1, false), kNotLoaded},
    {"data/textures/menu/menuitem2_1.bmp", ButtonOn, 2, game::ButtonTexture(2, true), kNotLoaded},
    {"data/textures/menu/menuitem2_2.bmp", ButtonOff, 2, game::ButtonTexture(2, false), kNotLoaded},
    {"data/textures/menu/menuitem3_1.bmp", ButtonOn, 3, game::ButtonTexture(3, true), kNotLoaded},
    {"data/textures/menu/menuitem3_2.bmp", ButtonOff, 3, game::ButtonTexture(3, false), kNotLoaded},
    {"data/textures/menu/menuitem4_1.bmp", ButtonOn, 4, game::ButtonTexture(4, true), kNotLoaded},
    {"data/textures/menu/menuitem4_2.bmp", ButtonOff, 4, game::ButtonTexture(4, false), kNotLoaded},
    {"data/textures/menu/menuitem5_1.bmp", ButtonOn, 5, game::ButtonTexture(5, true), kNotLoaded},
    {"data/textures/menu/menuitem5_2.bmp", ButtonOff, 5, game::ButtonTexture(5, false), kNotLoaded},
    {"data/textures/menu/speed1.bmp", SpeedPreview, 1, game::Speed1PreviewTexture, kNotLoaded},
    {"data/textures/menu/speed2.bmp", SpeedPreview, 2, game::Speed2PreviewTexture, kNotLoaded},
    {"data/textures/menu/speed3.bmp", SpeedPreview, 3, game::Speed3PreviewTexture, kNotLoaded},
    {"data/textures/menu/map2.bmp", MapPreview, 2, game::Map2PreviewTexture, kNotLoaded},
    {"data/textures/menu/map3.bmp", MapPreview, 3, game::Map3PreviewTexture, kNotLoaded},
    {"data/textures/menu/info.bmp", InfoPanel, 0, game::InfoPanelTexture, kNotLoaded},
    {"data/textures/menu/loading.bmp", LoadingScreen, 0, game::LoadingTexture, kNotLoaded},
    {"data/textures/ingame/wall.bmp", WallCell, 0, game::WallTexture, editor::WallTexture},
    {"data/textures/ingame/item.bmp", ItemCell, 0, game::ItemTexture, editor::ItemTexture},
    {"data/textures/ingame/snake1.bmp", SnakeCell, 1, game::Snake1Texture, editor::Snake1Texture},
    {"data/textures/ingame/snake2.bmp", SnakeCell, 2, game::Snake2Texture, editor::Snake2Texture},
    {"data/textures/ingame/player1.bmp", PlayerLabel, 1, game::Player1LabelTexture, kNotLoaded},
    {"data/textures/ingame/player2.bmp", PlayerLabel, 2, game::Player2LabelTexture, kNotLoaded},
    {"data/textures/ingame/top.bmp", GamePanelHeader, 0, game::PanelHeaderTexture, kNotLoaded},
    {"data/textures/menu/map4.bmp", MapPreview, 4, game::Map4PreviewTexture, kNotLoaded},
    {"data/textures/menu/map5.bmp", MapPreview, 5, game::Map5PreviewTexture, kNotLoaded},
    {"data/mapedit/cur_0.bmp", CursorCell, 0, kNotLoaded, editor::CursorEmptyTexture},
    {"data/mapedit/cur_1.bmp", CursorCell, 1, kNotLoaded, editor::CursorWallTexture},
    {"data/mapedit/cur_2.bmp", CursorCell, 2, kNotLoaded, editor::CursorItemTexture},
    {"data/mapedit/cur_3.bmp", CursorCell, 3, kNotLoaded, editor::CursorSnake1Texture},
    {"data/mapedit/cur_4.bmp", CursorCell, 4, kNotLoaded, editor::CursorSnake2Texture},
    {"data/mapedit/empty.bmp", EmptyCell, 0, kNotLoaded, editor::EmptyTexture},
    {"data/mapedit/top.bmp", EditorPanelHeader, 0, kNotLoaded, editor::PanelTexture},
}};

using EntryColumn = int PictureFile::*;

// A program's texture list: the path of each of its N entries, in entry order.
// An entry of N or more stops the compilation here.
template <std::size_t N>
constexpr std::array<const char*, N> TextureList(EntryColumn entry) {
    std::array<const char*, N> list{};
    for (const PictureFile& file : kPictureFiles) {
        if (file.*entry != kNotLoaded) list.at(static_cast<std::size_t>(file.*entry)) = file.path;
    }
    return list;
}

// Whether each of the N entries is given to exactly one picture.
template <std::size_t N>
constexpr bool EachEntryOnce(EntryColumn entry) {
    std::array<int, N> uses{};
    for (const PictureFile& file : kPictureFiles) {
        if (file.*entry != kNotLoaded) ++uses.at(static_cast<std::size_t>(file.*entry));
    }
    for (int count : uses) {
        if (count != 1) return false;
    }
    return true;
}

// Whether every picture is loaded by some program and lies at a path of its own.
constexpr bool EachPictureLoadedOnce() {
    for (std::size_t i = 0; i < kPictureFiles.size(); ++i) {
        const PictureFile& file = kPictureFiles[i];
        if (file.gameEntry == kNotLoaded && file.editorEntry == kNotLoaded) return false;
        for (std::size_t j = i + 1; j < kPictureFiles.size(); ++j) {
            if (std::string_view(file.path) == kPictureFiles[j].path) return false;
        }
    }
    return true;
}

static_assert(EachEntryOnce<game::kTextureCount>(&PictureFile::gameEntry));
static_assert(EachEntryOnce<editor::kTextureCount>(&PictureFile::editorEntry));
static_assert(EachPictureLoadedOnce());

}  // namespace manifest

namespace game {

// The pictures that InitGlState loads into the game's TextureTable.
inline constexpr auto kGameTextureFiles =
    manifest::TextureList<kTextureCount>(&manifest::PictureFile::gameEntry);

}  // namespace game

namespace editor {

// The pictures that InitGlState loads into the editor's TextureTable.
inline constexpr auto kEditorTextureFiles =
    manifest::TextureList<kTextureCount>(&manifest::PictureFile::editorEntry);

}  // namespace editor
