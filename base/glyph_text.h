// Texts drawn from the font texture: each glyph one textured quad at exact
// window pixels, where glBitmap would have put the glyph's bitmap.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/frame_record.h"

// The characters of `text` that have a glyph: codes 32 to 127. Others draw
// nothing and do not move the raster position.
std::string DrawableCharacters(std::string_view text);

// How far the raster position moves over drawable characters.
float TextAdvance(std::string_view drawable);

// Draws the texts in order: alpha-tested glyph quads in window coordinates
// at each text's raster depth, in its raster colour. The GL state is as it
// was afterwards.
void DrawTexts(std::span<const TextItem> texts);
