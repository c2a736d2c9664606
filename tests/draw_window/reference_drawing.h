// The drawing the programs did before frames were recorded, kept as the
// reference of the pixel tests: every picture and every cell with a bind and
// a glBegin/glEnd of its own, in the order they were drawn, and every text
// through glBitmap display lists, one per character, built from the glyphs
// GetGlyphOutlineA hands out as the platform's glyph lists were built.
#pragma once

#include <GL/gl.h>

#include "base/frame_record.h"
#include "platform/platform.h"

// The lists of codes 32 to 127 from the device context's font; the first
// list's name.
GLuint BuildReferenceGlyphLists(HDC dc);
void DeleteReferenceGlyphLists(GLuint first);

// The recorded frame drawn call by call that old way.
void DrawReferenceFrame(const FrameRecord& record, GLuint glyphLists);
