// Font objects and their glyphs: CreateFontA records the description,
// SelectObject makes it a device context's font, and GetGlyphOutlineA hands
// out its glyphs one by one, rasterised (glyph_raster.cpp) once per font
// object.

#include "platform/platform.h"
#include "platform/sdl/glyph_outline.h"
#include "platform/sdl/glyph_raster.h"
#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <memory>
#include <vector>

// The one kind of GDI object the programs create.
struct PlatformGdiObject {
    FontRequest font;
    // The 256 ANSI codes, rasterised at the first GetGlyphOutlineA.
    std::vector<GlyphBitmap> glyphs;
    bool rasterised = false;
};

namespace {

std::vector<std::unique_ptr<PlatformGdiObject>> liveFonts;

bool IsLiveFont(HGDIOBJ object) {
    return object != nullptr &&
           std::any_of(liveFonts.begin(), liveFonts.end(), [object](const auto& font) {
               return font.get() == object;
           });
}

// The glyphs of a device context's font: its selected font, or the system's
// default look where none (or a deleted one) is selected. Rasterised on first
// use; empty when no font could be read.
const std::vector<GlyphBitmap>& GlyphsOf(const PlatformDeviceContext& dc) {
    static PlatformGdiObject defaultFont;
    PlatformGdiObject& font = IsLiveFont(dc.selectedFont) ? *dc.selectedFont : defaultFont;
    if (!font.rasterised) {
        constexpr unsigned kAnsiCodes = 256;
        if (!RasteriseGlyphs(font.font, 0, kAnsiCodes, font.glyphs)) {
            font.glyphs.clear();
        }
        font.rasterised = true;
    }
    return font.glyphs;
}

}  // namespace

HFONT CreateFontA(int height,
                  int /*width*/,
                  int /*escapement*/,
                  int /*orientation*/,
                  int weight,
                  DWORD italic,
                  DWORD /*underline*/,
                  DWORD /*strikeOut*/,
                  DWORD /*charSet*/,
                  DWORD /*outputPrecision*/,
                  DWORD /*clipPrecision*/,
                  DWORD /*quality*/,
                  DWORD /*pitchAndFamily*/,
                  const char* faceName) {
    auto object = std::make_unique<PlatformGdiObject>();
    object->font.height = height;
    object->font.weight = weight;
    object->font.italic = italic != 0;
    object->font.face = faceName != nullptr ? faceName : "";
    liveFonts.push_back(std::move(object));
    return liveFonts.back().get();
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    PlatformDeviceContext* record = sdlvideo::FindDeviceContext(dc);
    if (record == nullptr || !IsLiveFont(object)) {
        return nullptr;
    }
    HGDIOBJ previous = record->selectedFont;
    record->selectedFont = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!IsLiveFont(object)) {
        return FALSE;
    }
    // A device context that still names it falls back to the default font.
    std::erase_if(liveFonts, [object](const auto& font) { return font.get() == object; });
    return TRUE;
}

DWORD GetGlyphOutlineA(HDC dc,
                       UINT character,
                       UINT format,
                       GLYPHMETRICS* metrics,
                       DWORD bufferSize,
                       void* buffer,
                       const MAT2* matrix) {
    const PlatformDeviceContext* record = sdlvideo::FindDeviceContext(dc);
    if (record == nullptr) {
        return GDI_ERROR;
    }
    const std::vector<GlyphBitmap>& glyphs = GlyphsOf(*record);
    if (character >= glyphs.size()) {
        return GDI_ERROR;
    }
    return CopyGlyphOutline(glyphs[character], format, metrics, bufferSize, buffer, matrix);
}
