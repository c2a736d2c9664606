// The BMP decoder is ours on every system; where SDL's loader can read a
// picture too, both must give the same colours to the byte, so the pictures
// look as they did when SDL decoded them. Every 16-bit pixel value is
// covered, since scaling 5 and 6 bits to 8 is where decoders differ.

#include "platform/dib/dib_decode.h"
#include "test_files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using testfiles::Bytes;
using testfiles::PutU16;
using testfiles::PutU32;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL's reading of a BMP as packed RGB rows, bottom row first; nothing when
// SDL does not read it.
std::optional<DibImage> DecodeWithSdl(const Bytes& file) {
    Surface loaded(
        SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (!loaded) return std::nullopt;
    Surface rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) return std::nullopt;
    DibImage image;
    image.width = rgb->w;
    image.height = rgb->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgb->w) * 3;
    image.rgb.resize(rowBytes * static_cast<std::size_t>(rgb->h));
    for (int row = 0; row < rgb->h; ++row) {
        const auto* source = static_cast<const unsigned char*>(rgb->pixels) +
                             static_cast<std::size_t>(rgb->h - 1 - row) * rgb->pitch;
        std::memcpy(&image.rgb[static_cast<std::size_t>(row) * rowBytes], source, rowBytes);
    }
    return image;
}

void ExpectSameAsSdl(const Bytes& file, const std::string& name) {
    DibImage ours;
    ASSERT_EQ(DecodeDibBytes(file.data(), file.size(), ours), DibError::None) << name;
    const std::optional<DibImage> sdl = DecodeWithSdl(file);
    ASSERT_TRUE(sdl.has_value()) << name << ": " << SDL_GetError();
    EXPECT_EQ(ours.width, sdl->width) << name;
    EXPECT_EQ(ours.height, sdl->height) << name;
    EXPECT_TRUE(ours.rgb == sdl->rgb) << name << ": the colours differ";
}

// A 256 by `height` picture of `bits` per pixel whose pixels count up from
// 0 (16 bits: every value once over 256 rows), with channel masks when given.
Bytes CountingPicture(int bits, int height, const std::uint32_t* masks) {
    const int width = 256;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bits / 8;
    const std::size_t pixelsAt = 14 + 40 + (masks != nullptr ? 12 : 0);
    Bytes file(pixelsAt + rowBytes * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
    PutU32(file, 10, static_cast<std::uint32_t>(pixelsAt));
    PutU32(file, 14, 40);
    PutU32(file, 18, width);
    PutU32(file, 22, static_cast<std::uint32_t>(height));
    PutU16(file, 26, 1);
    PutU16(file, 28, static_cast<std::uint16_t>(bits));
    PutU32(file, 30, masks != nullptr ? 3 : 0);
    for (int i = 0; masks != nullptr && i < 3; ++i) PutU32(file, 54 + 4 * i, masks[i]);
    std::uint32_t value = 0;
    for (std::size_t at = pixelsAt; at < file.size(); at += bits / 8) {
        if (bits == 16) {
            PutU16(file, at, static_cast<std::uint16_t>(value++));
        } else {
            // Every byte value in every channel, the alpha byte set as well.
            PutU32(file, at, value * 0x01010101u ^ 0x5A000000u);
            value = (value + 1) & 0xFF;
        }
    }
    return file;
}

TEST(DibAgreesWithSdl, EveryGoodSuitePictureThatSdlReads) {
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TREVLA_BMPSUITE_DIR "/g")) {
        const Bytes file = testfiles::ReadBytes(entry.path().string());
        if (!DecodeWithSdl(file)) continue;  // RLE with runs into the padding, odd masks
        ExpectSameAsSdl(file, entry.path().filename().string());
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(DibAgreesWithSdl, EveryPixelValueOfTheDeepFormats) {
    const std::uint32_t masks565[3] = {0xF800, 0x07E0, 0x001F};
    const std::uint32_t masks555[3] = {0x7C00, 0x03E0, 0x001F};
    const std::uint32_t masks888[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    ExpectSameAsSdl(CountingPicture(16, 256, nullptr), "16-bit 5-5-5 without masks");
    ExpectSameAsSdl(CountingPicture(16, 256, masks565), "16-bit 5-6-5");
    ExpectSameAsSdl(CountingPicture(16, 256, masks555), "16-bit 5-5-5 with masks");
    ExpectSameAsSdl(CountingPicture(32, 4, nullptr), "32-bit without masks");
    ExpectSameAsSdl(CountingPicture(32, 4, masks888), "32-bit 8-8-8 with masks");
}

}  // namespace
