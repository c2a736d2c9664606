// The sounds of the data tree, one row per file: the game plays each by its
// name, and the generator synthesises each by the same name. Header-only,
// beside the pictures' table and for the same reason.
#pragma once

#include <array>

namespace game {

// The game's sounds, by what they accompany.
enum class Sound {
    Menu,    // menu moves and choices, pausing and resuming
    Swoosh,  // starting a game
    Buzzer,  // back to the menu
    Win,     // a one-player level complete
};

}  // namespace game

namespace manifest {

struct SoundFile {
    game::Sound sound;
    const char* path;
};

inline constexpr std::array<SoundFile, 4> kSoundFiles{{
    {game::Sound::Menu, "Data/sounds/menu/menu.wav"},
    {game::Sound::Swoosh, "Data/sounds/menu/swoosh.wav"},
    {game::Sound::Buzzer, "Data/sounds/menu/buzzer.wav"},
    {game::Sound::Win, "Data/sounds/ingame/win.wav"},
}};

}  // namespace manifest

namespace game {

// The file of a sound, found while compiling: a sound without a row stops it.
consteval const char* SoundPath(Sound sound) {
    for (const manifest::SoundFile& file : manifest::kSoundFiles) {
        if (file.sound == sound) return file.path;
    }
    throw "a sound without a file";
}

}  // namespace game
