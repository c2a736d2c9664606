// The bitmap font: one display list per character code from 32 to 127.
#pragma once

#include <GL/gl.h>

// First of the 96 display lists that draw the characters 32 to 127.
extern GLuint fontBase;

// Builds the lists from the window's device context.
void CreateFontLists();
void DeleteFontLists();
// Drops the record of the current font object without releasing it (for
// ResetGlWindowState between whole-program runs on the fake).
void ForgetFontObject();
