// What every new GL context gets before anything is drawn.
#pragma once

// Loads the textures of the program's list and the font texture, and sets the
// fixed drawing state. False, after the box, when a picture could not be
// loaded.
bool InitGlState();
