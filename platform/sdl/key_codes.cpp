// Windows virtual-key codes for SDL keys.
#include "platform/sdl/key_codes.h"

#include <array>
#include <utility>

#include "platform/platform.h"

namespace sdlvideo {
namespace {

// Keys whose code follows their position on the keyboard.
constexpr auto kByPosition = std::to_array<std::pair<SDL_Scancode, int>>({
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
});

}  // namespace

int VirtualKeyCode(SDL_Keycode key, SDL_Scancode scancode) {
    // Keypad digits keep their keypad codes, with or without Num Lock.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    if (scancode == SDL_SCANCODE_KP_0) {
        return VK_NUMPAD0;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    }
    // The main digit row gives digits whatever the layout puts on it.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    // Letters as the layout places them (upper-case codes).
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    for (const auto& [code, virtualKey] : kByPosition) {
        if (code == scancode) {
            return virtualKey;
        }
    }
    // Letter keys of non-Latin layouts get the code of their position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    return 0;
}

}  // namespace sdlvideo
