/*
 * Turns the picture and sound manifests into files under a data-tree root, alongside the map files
 * the pictures depend on. GenerateDataTree runs four stages in a fixed order: create folders, copy
 * missing maps, paint pictures, synthesise sounds. The order matters because the map previews read
 * their maps from the tree itself, so the maps must be in place before the pictures are painted.
 * Each stage stops at its first failure and leaves its message in the shared error string.
 * DrawMapPreviews repaints only the previews, for after the maps have changed.
 */
#include "assets/data_tree.h"

#include <set>
#include <system_error>
#include <vector>

#include "assets/bmp_writer.h"
#include "assets/cell_pictures.h"
#include "assets/loading_screen.h"
#include "assets/map_preview.h"
#include "assets/menu_pictures.h"
#include "assets/panel_pictures.h"
#include "assets/sound_synthesis.h"
#include "assets/speed_preview.h"
#include "assets/text_render.h"
#include "assets/wav_writer.h"
#include "manifest/pictures.h"
#include "manifest/sounds.h"
#include "mapfile/map_file.h"

// A painter or a sound that the manifest names and the switches below miss
// stops the build.
#pragma GCC diagnostic error "-Wswitch"

namespace fs = std::filesystem;

namespace {

using manifest::PictureFile;
using manifest::SoundFile;

// The slot's map as the tree holds it now.
MapGrid TreeMap(const fs::path& root, int slot) {
    MapGrid grid{};
    // The map is read from the tree rather than from the map source, so a preview shows the user's
    // own edited map once it exists.
    ReadMapFile((root / MapSlotPath(slot)).string().c_str(), grid);
    return grid;
}

Image Paint(const PictureFile& picture, const fs::path& root) {
    const int n = picture.argument;
    switch (picture.painter) {
        case manifest::MenuHeader: return PaintMenuHeader();
        case manifest::PreviewFrame: return PaintPreviewFrame();
        case manifest::InfoPanel: return PaintInfoPanel();
        case manifest::ButtonOn: return PaintMenuButton(n, true);
        case manifest::ButtonOff: return PaintMenuButton(n, false);
        case manifest::OnePlayerPreview: return PaintOnePlayerPreview();
        case manifest::TwoPlayerPreview: return PaintTwoPlayerPreview();
        case manifest::SpeedPreview: return PaintSpeedPreview(n);
        // The picture's argument serves as both the slot number shown in the title and the map
        // file that is read.
        case manifest::MapPreview: return PaintMapPreview(n, TreeMap(root, n));
        case manifest::LoadingScreen: return PaintLoadingScreen();
        case manifest::WallCell: return PaintWallCell();
        case manifest::ItemCell: return PaintItemCell();
        case manifest::SnakeCell: return PaintSnakeCell(n);
        case manifest::PlayerLabel: return PaintPlayerLabel(n);
        case manifest::GamePanelHeader: return PaintGamePanelHeader();
        case manifest::EmptyCell: return PaintEmptyCell();
        case manifest::CursorCell: return PaintCursorCell(n);
        case manifest::EditorPanelHeader: return PaintEditorPanelHeader();
    }
    return {};
}

std::vector<float> Synthesise(game::Sound sound) {
    switch (sound) {
        case game::Sound::Menu: return SynthMenuClick();
        case game::Sound::Swoosh: return SynthSwoosh();
        case game::Sound::Buzzer: return SynthBuzzer();
        case game::Sound::Win: return SynthWinJingle();
    }
    return {};
}

// The folders of every file of the tree.
std::set<fs::path> Folders() {
    // A set, so a folder shared by many files is created only once.
    std::set<fs::path> folders;
    for (const PictureFile& picture : manifest::kPictureFiles) {
        folders.insert(fs::path(picture.path).parent_path());
    }
    for (const SoundFile& sound : manifest::kSoundFiles) {
        folders.insert(fs::path(sound.path).parent_path());
    }
    for (MapSlot slot : kMapFileSlots) folders.insert(fs::path(MapSlotPath(slot)).parent_path());
    return folders;
}

bool MakeDirectories(const fs::path& root, std::string& error) {
    for (const fs::path& folder : Folders()) {
        std::error_code ec;
        // Folders that already exist are not an error here; only a real failure sets ec.
        fs::create_directories(root / folder, ec);
        if (ec) {
            error = "cannot create " + (root / folder).string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Copies each source map that the tree lacks. A name that exists in any form
// (even a broken link) counts as the user's and is left alone.
bool CopyMissingMaps(const fs::path& root, const fs::path& mapSource, std::string& error) {
    for (MapSlot slot : kMapFileSlots) {
        const fs::path target = root / MapSlotPath(slot);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // The source file is found by the target's own file name, so the source folder must use
        // the same names as the slot paths.
        const fs::path source = mapSource / target.filename();
        if (!fs::is_regular_file(source, ec)) {
            error = "the map source " + source.string() + " is missing";
            return false;
        }
        // Refuses to replace a file that appeared meanwhile.
        fs::copy_file(source, target, fs::copy_options::none, ec);
        if (ec) {
            error =
                "cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

bool WritePicture(const fs::path& root, const PictureFile& picture, std::string& error) {
    return WriteBmpFile((root / picture.path).string(), Paint(picture, root), error);
}

bool WritePictures(const fs::path& root, std::string& error) {
    for (const PictureFile& picture : manifest::kPictureFiles) {
        if (!WritePicture(root, picture, error)) return false;
    }
    return true;
}

bool WriteMapPreviews(const fs::path& root, std::string& error) {
    for (const PictureFile& picture : manifest::kPictureFiles) {
        // Every other picture is skipped, so the rest of the tree is left exactly as written.
        if (picture.painter == manifest::MapPreview && !WritePicture(root, picture, error)) {
            return false;
        }
    }
    return true;
}

bool WriteSounds(const fs::path& root, std::string& error) {
    for (const SoundFile& sound : manifest::kSoundFiles) {
        if (!WriteWavFile((root / sound.path).string(), Synthesise(sound.sound), error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GenerateDataTree(const fs::path& root, const fs::path& mapSource, std::string& error) {
    // The font must be open before painting, since many painters draw text.
    if (!OpenPictureFont(error)) return false;
    // Held until the return, so the font stays open across every painter called below.
    PictureFontScope font;
    // The && chain runs the stages in order and stops at the first false. Maps come before
    // pictures because the map previews read them from the tree.
    return MakeDirectories(root, error) && CopyMissingMaps(root, mapSource, error) &&
           WritePictures(root, error) && WriteSounds(root, error);
}

bool DrawMapPreviews(const fs::path& root, std::string& error) {
    if (!OpenPictureFont(error)) return false;
    PictureFontScope font;
    return WriteMapPreviews(root, error);
}
