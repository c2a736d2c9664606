// Windows virtual-key codes for SDL keys. Internal to platform/sdl/.
#pragma once

#include <SDL.h>

namespace sdlvideo {

// The virtual-key code Windows gives the key, or 0 for a key that no program
// and no rule of the message pump reads: letters, digits of the main row and
// of the keypad, F1 to F12, the arrows, Enter, Escape, Space and Alt. Letters
// follow the keyboard layout; the main digit row and the keypad are taken by
// position, as Windows does whatever the layout.
int VirtualKeyCode(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace sdlvideo
