#include "base/print_text.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "base/frame_record.h"
#include "base/glyph_text.h"

namespace {

// The raster position and colour as glBitmap would use them; false while the
// raster position is invalid, when glBitmap draws nothing and moves nothing.
bool ReadRasterPosition(TextItem& text) {
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (valid == GL_FALSE) return false;
    glGetFloatv(GL_CURRENT_RASTER_POSITION, text.position.data());
    glGetFloatv(GL_CURRENT_RASTER_COLOR, text.colour.data());
    return true;
}

}  // namespace

void PrintText(const char* format, ...) {
    // Longer texts are cut at 255 characters rather than overrunning the buffer.
    char formatted[256] = "";
    if (format != nullptr) {
        va_list values;
        va_start(values, format);
        if (std::vsnprintf(formatted, sizeof formatted, format, values) < 0) formatted[0] = '\0';
        va_end(values);
    }

    TextItem text{};
    if (ReadRasterPosition(text)) {
        text.text = DrawableCharacters(formatted);
        const float advance = TextAdvance(text.text);
        if (!text.text.empty()) {
            if (FrameRecordOpen()) {
                RecordText(std::move(text));
            } else {
                DrawTexts({&text, 1});
            }
        }
        // Moves the raster position as the glyphs' bitmaps would have.
        if (advance != 0.0f) glBitmap(0, 0, 0.0f, 0.0f, advance, 0.0f, nullptr);
    }
    glEnable(GL_TEXTURE_2D);
}
