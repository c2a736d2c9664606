// Virtual-key codes of the SDL layer's keys, without a display.
#include <gtest/gtest.h>

#include "platform/sdl/key_codes.h"

namespace {

// One row of the table: the key code SDL reports, the physical key it came from, and the
// virtual-key code expected, 0 where no code is handed out.
struct KeyCase {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
};

TEST(KeyCodes, FollowWindowsAssignment) {
    // A Latin letter follows the layout's key code. Where the key code is no Latin letter or
    // digit, the physical key decides, as with 0x444 or the ampersand. Keypad digits give 0x60
    // plus the digit whatever Num Lock says. Both Enter keys give 13 and both Alt keys 18.
    const KeyCase cases[] = {
        {"letter", SDLK_a, SDL_SCANCODE_A, 'A'},
        {"letter by layout (AZERTY A on the Q key)", SDLK_a, SDL_SCANCODE_Q, 'A'},
        {"letter of a non-Latin layout, by position", 0x444, SDL_SCANCODE_A, 'A'},
        {"digit row", SDLK_1, SDL_SCANCODE_1, '1'},
        {"digit row of a layout without digits there", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        {"zero", SDLK_0, SDL_SCANCODE_0, '0'},
        {"keypad digit", SDLK_KP_1, SDL_SCANCODE_KP_1, 0x61},
        {"keypad digit with Num Lock off", SDLK_END, SDL_SCANCODE_KP_1, 0x61},
        {"keypad zero", SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, 121},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
        {"up", SDLK_UP, SDL_SCANCODE_UP, 38},
        {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {"F4", SDLK_F4, SDL_SCANCODE_F4, 115},
        {"a key no program reads", SDLK_TAB, SDL_SCANCODE_TAB, 0},
        {"unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    // The case's description names a failing row.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(sdlvideo::VirtualKeyCode(c.key, c.scancode), c.virtualKey) << c.what;
    }
}

}  // namespace
