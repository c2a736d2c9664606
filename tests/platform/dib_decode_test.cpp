// The BMP decoder: the reference corpus, every accepted layout, the rejected
// ones, size limits and bounded reading, robustness against damaged and
// hostile files, and the reader's error boxes.

#include "platform/dib/dib_decode.h"
#include "platform/platform.h"
#include "test_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using testfiles::Bytes;
using testfiles::PutU16;
using testfiles::PutU32;

// Both folders come from build-time macros. Below, files under kSuite's "g" folder must decode,
// and those under its "b" folder must be rejected.
const std::string kSuite = TREVLA_BMPSUITE_DIR;
const std::string kHostile = TREVLA_HOSTILE_DIR;

// A channel triple with defaulted equality, so EXPECT_EQ can compare pixels; the operator<< below
// lets gtest print a mismatch as (r,g,b).
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Pixel (x, y) with y counted from the top of the picture.
Rgb PixelFromTop(const DibImage& image, int x, int y) {
    // DibImage stores rows bottom row first, three bytes per pixel, so a top-based y maps to row
    // height-1-y. In a 127 by 64 picture, (0, 0) starts at (63*127+0)*3 = 24003. at() throws
    // instead of reading past the buffer when a coordinate is out of range.
    const std::size_t at = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 3;
    return {image.rgb.at(at), image.rgb.at(at + 1), image.rgb.at(at + 2)};
}

// A failed decode records a test failure naming the path, but the image is still returned, so
// callers carry on and may report further mismatches on an empty image.
DibImage Decode(const std::string& path) {
    DibImage image;
    EXPECT_EQ(DecodeDibFile(path.c_str(), image), DibError::None) << path;
    return image;
}

DibError DecodeBytes(const Bytes& bytes, DibImage& image) {
    return DecodeDibBytes(bytes.data(), bytes.size(), image);
}

// The listing is sorted so files are visited, and failures reported, in the same order on every
// run, whatever order the directory iterator yields.
std::vector<std::string> SuiteFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite + "/" + folder)) {
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---------------------------------------------------------------------------
// The reference corpus

struct KnownPixel {
    int x, y;
    Rgb colour;
};

// Pixel coordinates in these tables count y from the top, as PixelFromTop expects.
struct KnownPicture {
    const char* file;
    int width, height;
    std::vector<KnownPixel> pixels;  // read from the files' bytes by hand
};

// Checks each file's size and a handful of hand-read pixels, including all four corners where
// listed. Because lookup is from the top, a picture stored bottom-up that came out flipped would
// fail on the corner rows.
TEST(DibCorpus, ReferencePicturesDecodeUprightWithTrueColours) {
    const std::vector<KnownPicture> pictures = {
        {"rgb24.bmp",
         127,
         64,
         {{0, 0, {255, 0, 0}},
          {126, 0, {159, 159, 189}},
          {0, 63, {0, 0, 0}},
          {126, 63, {96, 96, 126}},
          {20, 40, {93, 165, 165}},
          {64, 32, {255, 255, 255}},
          {100, 10, {149, 149, 153}}}},
        {"pal8.bmp",
         127,
         64,
         {{0, 0, {255, 0, 0}},
          {126, 0, {153, 170, 204}},
          {0, 63, {0, 0, 0}},
          {126, 63, {102, 85, 102}},
          {20, 40, {102, 170, 204}},
          {64, 32, {255, 255, 255}},
          {100, 10, {153, 170, 153}}}},
        {"pal4.bmp",
         127,
         64,
         {{0, 0, {255, 0, 0}},
          {126, 0, {255, 128, 255}},
          {0, 63, {0, 0, 0}},
          {126, 63, {0, 0, 0}},
          {20, 40, {255, 255, 255}},
          {100, 10, {255, 128, 255}}}},
        {"pal1.bmp", 127, 64, {{0, 0, {255, 255, 255}}, {0, 63, {0, 0, 0}}, {126, 63, {0, 0, 0}}}},
        {"pal8w124.bmp",
         124,
         61,
         {{0, 0, {255, 0, 0}},
          {123, 0, {153, 128, 153}},
          {0, 60, {51, 0, 0}},
          {123, 60, {51, 85, 102}}}},
        {"pal8nonsquare.bmp",
         127,
         32,
         {{0, 0, {255, 0, 0}},
          {126, 0, {153, 170, 204}},
          {0, 31, {0, 0, 0}},
          {126, 31, {102, 85, 102}}}},
    };
    // SCOPED_TRACE tags every failure inside the loop with the file being checked.
    for (const KnownPicture& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const DibImage image = Decode(kSuite + "/g/" + picture.file);
        ASSERT_EQ(image.width, picture.width);
        ASSERT_EQ(image.height, picture.height);
        for (const KnownPixel& known : picture.pixels) {
            EXPECT_EQ(PixelFromTop(image, known.x, known.y), known.colour)
                << known.x << "," << known.y;
        }
    }
}

// Files that store one picture in different layouts must decode alike.
TEST(DibCorpus, EveryLayoutOfAPictureDecodesAlike) {
    // Each key is a reference file, and each value lists files that must decode to exactly the
    // same width, height and bytes.
    const std::map<std::string, std::vector<std::string>> families = {
        {"rgb24.bmp", {"rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp"}},
        {"pal8.bmp",
         {"pal8-0.bmp",
          "pal8os2.bmp",
          "pal8rle.bmp",
          "pal8topdown.bmp",
          "pal8v4.bmp",
          "pal8v5.bmp"}},
        {"pal4.bmp", {"pal4rle.bmp"}},
        {"pal1.bmp", {"pal1wb.bmp"}},
        {"rgb16.bmp", {"rgb16bfdef.bmp"}},
        {"rgb16-565.bmp", {"rgb16-565pal.bmp"}},
    };
    for (const auto& [reference, members] : families) {
        const DibImage expected = Decode(kSuite + "/g/" + reference);
        for (const std::string& member : members) {
            SCOPED_TRACE(member);
            const DibImage image = Decode(kSuite + "/g/" + member);
            EXPECT_EQ(image.width, expected.width);
            EXPECT_EQ(image.height, expected.height);
            // EXPECT_TRUE on the whole comparison reports only true or false, where EXPECT_EQ
            // would print both byte vectors in full.
            EXPECT_TRUE(image.rgb == expected.rgb);
        }
    }
}

// 16-bit pictures lose only the low bits of each channel.
TEST(DibCorpus, SixteenBitPicturesMatchTheTrueColourOneClosely) {
    // Compares every byte with the 24-bit reference and keeps the largest absolute difference. A
    // 5-bit channel has 32 levels, about 8 apart on the 0 to 255 scale, so a worst case above 8
    // means more than rounding was lost.
    const DibImage reference = Decode(kSuite + "/g/rgb24.bmp");
    for (const char* file : {"rgb16.bmp", "rgb16-565.bmp"}) {
        SCOPED_TRACE(file);
        const DibImage image = Decode(kSuite + "/g/" + file);
        ASSERT_EQ(image.rgb.size(), reference.rgb.size());
        int worst = 0;
        for (std::size_t i = 0; i < image.rgb.size(); ++i) {
            worst = std::max(worst, std::abs(int(image.rgb[i]) - int(reference.rgb[i])));
        }
        EXPECT_LE(worst, 8);
    }
}

// The grey pictures must come out with R, G and B equal in every pixel.
TEST(DibCorpus, GreyAndTwoColourPicturesKeepTheirPalettes) {
    for (const char* file : {"pal4gs.bmp", "pal8gs.bmp"}) {
        const DibImage image = Decode(kSuite + "/g/" + file);
        for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
            ASSERT_TRUE(image.rgb[i] == image.rgb[i + 1] && image.rgb[i] == image.rgb[i + 2])
                << file;
        }
    }
    // The same pattern as pal1, in a green and a blue.
    const DibImage plain = Decode(kSuite + "/g/pal1.bmp");
    const DibImage coloured = Decode(kSuite + "/g/pal1bg.bmp");
    ASSERT_EQ(coloured.rgb.size(), plain.rgb.size());
    for (std::size_t i = 0; i < plain.rgb.size(); i += 3) {
        // Only the red byte of pal1 is looked at: where it is 255 the coloured file must give (64,
        // 255, 64); anywhere else it must give (64, 64, 255).
        const Rgb expected = plain.rgb[i] == 255 ? Rgb{64, 255, 64} : Rgb{64, 64, 255};
        ASSERT_EQ((Rgb{coloured.rgb[i], coloured.rgb[i + 1], coloured.rgb[i + 2]}), expected)
            << i / 3;
    }
}

// The count guard makes a nearly empty folder fail instead of passing on few files. Every decoded
// buffer must hold exactly width * height * 3 bytes.
TEST(DibCorpus, EveryGoodFileDecodes) {
    const auto files = SuiteFiles("g");
    ASSERT_GE(files.size(), 20u);
    for (const std::string& file : files) {
        DibImage image;
        ASSERT_EQ(DecodeDibFile(file.c_str(), image), DibError::None) << file;
        EXPECT_EQ(image.rgb.size(), static_cast<std::size_t>(image.width) * image.height * 3)
            << file;
    }
}

// Two files map to their own errors, and every other file in the folder must fail with
// ConversionFailed. A rejection must also leave the image empty, with width 0.
TEST(DibCorpus, EveryBadFileIsRejected) {
    const std::map<std::string, DibError> special = {
        {"badheadersize.bmp", DibError::UnknownFormat},
        {"reallybig.bmp", DibError::OutOfMemory},
    };
    const auto files = SuiteFiles("b");
    ASSERT_GE(files.size(), 15u);
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        const auto found = special.find(name);
        const DibError expected =
            found != special.end() ? found->second : DibError::ConversionFailed;
        DibImage image;
        EXPECT_EQ(DecodeDibFile(file.c_str(), image), expected) << name;
        EXPECT_TRUE(image.rgb.empty()) << name;
        EXPECT_EQ(image.width, 0) << name;
    }
}

// ---------------------------------------------------------------------------
// Layouts built byte by byte: a 2 by 2 picture, red and green in the bottom
// row, blue and white in the top row.

const std::vector<unsigned char> kQuad = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// The defaults describe a 2 by 2, 24-bit, uncompressed picture with a 40-byte info header. Each
// case overrides only the fields it needs with designated initialisers.
struct BmpSpec {
    std::uint32_t headerSize = 40;
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette = {};            // 0xRRGGBB
    std::array<std::uint32_t, 4> masks = {0, 0, 0, 0};  // red, green, blue, alpha
    Bytes pixels = {};                                  // as stored
};

// Lays out a 14-byte file header, the info header, optional masks, the colour table and then the
// pixels. With the defaults, the table and pixels both start at 14 + 40 = 54, and 16 pixel bytes
// give a 70-byte file.
Bytes MakeBmp(const BmpSpec& spec) {
    // A 12-byte header is the core form: 16-bit width and height fields, and 3-byte colour-table
    // entries instead of 4.
    const bool core = spec.headerSize == 12;
    const std::size_t entrySize = core ? 3 : 4;
    // With a 40-byte header and compression 3, three 4-byte masks follow the header, which moves
    // the table 12 bytes further on. Headers of 108 bytes or more carry their masks inside.
    const std::size_t masksBehind = spec.headerSize == 40 && spec.compression == 3 ? 12 : 0;
    const std::size_t paletteAt = 14 + spec.headerSize + masksBehind;
    const std::size_t pixelAt = paletteAt + spec.palette.size() * entrySize;
    Bytes file(pixelAt + spec.pixels.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    // Offset 2 holds the total file size, and offset 10 the offset of the pixel data.
    PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
    PutU32(file, 10, static_cast<std::uint32_t>(pixelAt));
    PutU32(file, 14, spec.headerSize);
    if (core) {
        PutU16(file, 18, static_cast<std::uint16_t>(spec.width));
        PutU16(file, 20, static_cast<std::uint16_t>(spec.height));
        PutU16(file, 22, 1);
        PutU16(file, 24, spec.bitCount);
    } else {
        PutU32(file, 18, static_cast<std::uint32_t>(spec.width));
        PutU32(file, 22, static_cast<std::uint32_t>(spec.height));
        PutU16(file, 26, 1);
        PutU16(file, 28, spec.bitCount);
        PutU32(file, 30, spec.compression);
        // The stored image size is the pixel byte count. The read-count test later zeroes it to
        // make an RLE stream run to the end of the file.
        PutU32(file, 34, static_cast<std::uint32_t>(spec.pixels.size()));
        PutU32(file, 38, 2835);
        PutU32(file, 42, 2835);
        PutU32(file, 46, static_cast<std::uint32_t>(spec.palette.size()));
    }
    // Masks go at offset 54: three right after a 40-byte header, or four, alpha included, inside a
    // header of 108 or more. A 12-byte header, or a 40-byte one without compression 3, gets none.
    if (spec.headerSize >= 108 || masksBehind != 0) {
        for (int i = 0; i < (masksBehind != 0 ? 3 : 4); ++i) {
            PutU32(file, 54 + 4 * i, spec.masks[i]);
        }
    }
    if (spec.headerSize >= 108) {
        PutU32(file, 70, 0x73524742);  // "sRGB"
    }
    // A 0xRRGGBB value is stored low byte first, so blue, green, red. With 4-byte entries, the
    // fourth byte keeps the zero the file was filled with.
    for (std::size_t i = 0; i < spec.palette.size(); ++i) {
        const std::uint32_t c = spec.palette[i];
        file[paletteAt + i * entrySize] = static_cast<unsigned char>(c);
        file[paletteAt + i * entrySize + 1] = static_cast<unsigned char>(c >> 8);
        file[paletteAt + i * entrySize + 2] = static_cast<unsigned char>(c >> 16);
    }
    std::copy(spec.pixels.begin(),
              spec.pixels.end(),
              file.begin() + static_cast<std::ptrdiff_t>(pixelAt));
    return file;
}

// Little-endian 16- or 32-bit pixels, two to a row, rows padded to 4 bytes.
Bytes PackedRows(const std::vector<std::uint32_t>& pixels, int bytesPerPixel) {
    // For both sizes used, two pixels already fill a multiple of 4 bytes (4 or 8), so the padding
    // loop adds nothing here.
    Bytes rows;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (int b = 0; b < bytesPerPixel; ++b) {
            rows.push_back(static_cast<unsigned char>(pixels[i] >> (8 * b)));
        }
        if (i % 2 == 1) {
            while (rows.size() % 4 != 0) {
                rows.push_back(0);
            }
        }
    }
    return rows;
}

// Index 0 is red, 1 green, 2 blue and 3 white, the same order as kQuad, so indices 0 to 3 spell
// out the picture bottom row first.
const std::vector<std::uint32_t> kQuadPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

struct LayoutCase {
    const char* name;
    BmpSpec spec;
};

std::vector<LayoutCase> AcceptedLayouts() {
    // Bottom row first, each pixel blue-green-red: red is 0,0,255 and green 0,255,0, then two
    // padding bytes to reach 8. The top row, blue and white, follows. The top-down variant below
    // stores the same rows in the other order.
    const Bytes rows24 = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    const Bytes rows24TopDown = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    std::vector<LayoutCase> cases;
    cases.push_back({"24-bit", {.pixels = rows24}});
    cases.push_back({"24-bit top-down", {.height = -2, .pixels = rows24TopDown}});
    cases.push_back({"24-bit core header", {.headerSize = 12, .pixels = rows24}});
    cases.push_back({"24-bit 124-byte header", {.headerSize = 124, .pixels = rows24}});
    cases.push_back({"32-bit 108-byte header",
                     {.headerSize = 108,
                      .bitCount = 32,
                      .pixels = PackedRows({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, 4)}});
    // The alpha byte differs from pixel to pixel, yet the expected colours are plain kQuad, so
    // alpha must not change the RGB output.
    cases.push_back({"32-bit with alpha, 124-byte header",
                     {.headerSize = 124,
                      .bitCount = 32,
                      .compression = 3,
                      .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                      .pixels = PackedRows({0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40FFFFFF}, 4)}});
    // Red sits in the low 10 bits and blue in the high ones. A full 10-bit value, 0x3FF, must come
    // out as 255.
    cases.push_back({"32-bit, 10 bits per channel in reverse order",
                     {.bitCount = 32,
                      .compression = 3,
                      .masks = {0x000003FF, 0x000FFC00, 0x3FF00000, 0},
                      .pixels = PackedRows({0x000003FF, 0x000FFC00, 0x3FF00000, 0x3FFFFFFF}, 4)}});
    // With no compression, 16-bit pixels follow the 5-5-5 layout, so 0x7C00 is full red and 0x001F
    // full blue.
    cases.push_back({"16-bit 5-5-5",
                     {.bitCount = 16, .pixels = PackedRows({0x7C00, 0x03E0, 0x001F, 0x7FFF}, 2)}});
    cases.push_back({"16-bit 5-6-5 bitfields",
                     {.bitCount = 16,
                      .compression = 3,
                      .masks = {0xF800, 0x07E0, 0x001F, 0},
                      .pixels = PackedRows({0xF800, 0x07E0, 0x001F, 0xFFFF}, 2)}});
    // Each 4-bit channel at its maximum, 0xF, must still expand to 255, and red sits in the lowest
    // nibble.
    cases.push_back({"16-bit 4-4-4 bitfields in reverse order",
                     {.bitCount = 16,
                      .compression = 3,
                      .masks = {0x000F, 0x00F0, 0x0F00, 0},
                      .pixels = PackedRows({0x000F, 0x00F0, 0x0F00, 0x0FFF}, 2)}});
    cases.push_back({"8-bit palette, 108-byte header",
                     {.headerSize = 108,
                      .bitCount = 8,
                      .palette = kQuadPalette,
                      .pixels = {0, 1, 0, 0, 2, 3, 0, 0}}});
    // A full 256-entry table with the four colours at indices 7 to 10, so the decoder has to use
    // the stored index rather than anything near zero.
    cases.push_back({"8-bit palette, core header",
                     {.headerSize = 12,
                      .bitCount = 8,
                      .palette = std::vector<std::uint32_t>(256, 0),
                      .pixels = {7, 8, 0, 0, 9, 10, 0, 0}}});
    // cases.back() is the core-header case just added; its zero table gets the four colours at 7,
    // 8, 9 and 10.
    for (int i = 0; i < 4; ++i) {
        cases.back().spec.palette[7 + i] = kQuadPalette[i];
    }
    // Top row first: 0x23 gives indices 2 and 3, blue and white, high nibble first; then 0x01
    // gives red and green for the bottom row.
    cases.push_back({"4-bit palette, top-down",
                     {.height = -2,
                      .bitCount = 4,
                      .palette = kQuadPalette,
                      .pixels = {0x23, 0, 0, 0, 0x01, 0, 0, 0}}});
    // Standard RLE8 pairs: 1,0 is one pixel of index 0 and 1,1 one of index 1. Then 0,0 ends the
    // row, 1,2 and 1,3 fill the next one, and 0,1 ends the picture.
    cases.push_back({"8-bit RLE",
                     {.bitCount = 8,
                      .compression = 1,
                      .palette = kQuadPalette,
                      .pixels = {1, 0, 1, 1, 0, 0, 1, 2, 1, 3, 0, 1}}});
    // In RLE4, a run of 2 with byte 0x01 alternates its nibbles, giving indices 0 then 1. Then 0,0
    // ends the row, 2,0x23 gives 2 and 3, and 0,1 ends the picture.
    cases.push_back({"4-bit RLE",
                     {.bitCount = 4,
                      .compression = 2,
                      .palette = kQuadPalette,
                      .pixels = {2, 0x01, 0, 0, 2, 0x23, 0, 1}}});
    return cases;
}

// Every layout must give exactly kQuad, with the bottom row red and green and the top row blue and
// white.
TEST(DibLayouts, EveryAcceptedLayoutDecodesThePicture) {
    for (const LayoutCase& layout : AcceptedLayouts()) {
        SCOPED_TRACE(layout.name);
        DibImage image;
        ASSERT_EQ(DecodeBytes(MakeBmp(layout.spec), image), DibError::None);
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.rgb, kQuad);
    }
}

// Without the "BM" file header: a 40-byte info header at the start, its
// masks and colour table and then the pixels right behind it.
TEST(DibLayouts, BareInfoHeaderDecodesLikeTheFullFile) {
    // Dropping the first 14 bytes leaves the info header at the start. The decoder must find the
    // masks, colour table and pixels right behind it without the stored pixel offset, and match
    // the full file for RGB, palette, RLE and bitfield pictures.
    for (const char* file :
         {"rgb24.bmp", "pal8.bmp", "pal4rle.bmp", "rgb16-565pal.bmp", "rgb32bf.bmp"}) {
        SCOPED_TRACE(file);
        const Bytes whole = testfiles::ReadBytes(kSuite + "/g/" + file);
        const Bytes bare(whole.begin() + 14, whole.end());
        DibImage fromWhole;
        DibImage fromBare;
        ASSERT_EQ(DecodeBytes(whole, fromWhole), DibError::None);
        ASSERT_EQ(DecodeBytes(bare, fromBare), DibError::None);
        EXPECT_EQ(fromBare.width, fromWhole.width);
        EXPECT_EQ(fromBare.height, fromWhole.height);
        EXPECT_TRUE(fromBare.rgb == fromWhole.rgb);
    }
}

struct RejectedCase {
    const char* name;
    Bytes bytes;
    DibError expected;
};

std::vector<RejectedCase> RejectedLayouts() {
    // The same 24-bit picture as the accepted case. patched() overwrites one little-endian 32-bit
    // field: 14 is the header size, 18 the width, 22 the height, 26 the planes and bit count
    // together, 30 the compression and 10 the pixel offset.
    const BmpSpec quad24 = {.pixels = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}};
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = MakeBmp(quad24);
        PutU32(bytes, at, value);
        return bytes;
    };
    // A 4 by 2 RLE8 picture with the four-entry table. Rows of 4 one-byte pixels need no padding,
    // so any run longer than 4 leaves the stored row.
    auto rle8 = [](Bytes pixels) {
        return MakeBmp({.width = 4,
                        .bitCount = 8,
                        .compression = 1,
                        .palette = kQuadPalette,
                        .pixels = std::move(pixels)});
    };
    // Writing 0x00180000 at 26 keeps a bit count of 24 but sets zero planes. RLE cases: 4,4 asks
    // for index 4 in a four-entry table. At width 5, 8-bit rows pad to 8 bytes, and a 4-bit row of
    // width 3 pads to 4 bytes, also 8 pixels, so runs and literals of 9 leave even the padding.
    // 0,2,6,0 moves to x = 6, where a run of 3 ends at 9. 0,3 promises three indices but only two
    // follow. 0,2,0,3 moves three rows up a two-row picture. Three 0,0 pairs reach a third row.
    // The last case never sends 0,1.
    std::vector<RejectedCase> cases = {
        {"64-byte header", patched(14, 64), DibError::UnknownFormat},
        {"56-byte header", patched(14, 56), DibError::UnknownFormat},
        {"no header size", patched(14, 0), DibError::UnknownFormat},
        {"not a picture", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, DibError::UnknownFormat},
        {"JPEG inside", patched(30, 4), DibError::ConversionFailed},
        {"PNG inside", patched(30, 5), DibError::ConversionFailed},
        {"24-bit claiming RLE", patched(30, 1), DibError::ConversionFailed},
        {"no planes", patched(26, 0x00180000), DibError::ConversionFailed},
        {"zero width", patched(18, 0), DibError::ConversionFailed},
        {"zero height", patched(22, 0), DibError::ConversionFailed},
        {"pixels beyond the end", patched(10, 1000), DibError::ConversionFailed},
        {"pixels inside the header", patched(10, 20), DibError::ConversionFailed},
        {"absurd size", patched(18, 0x40000000), DibError::OutOfMemory},
        {"overlapping masks",
         MakeBmp({.bitCount = 16,
                  .compression = 3,
                  .masks = {0xF800, 0x0FE0, 0x001F, 0},
                  .pixels = Bytes(8, 0)}),
         DibError::ConversionFailed},
        {"mask beyond 16 bits",
         MakeBmp({.bitCount = 16,
                  .compression = 3,
                  .masks = {0x1F0000, 0x07E0, 0x001F, 0},
                  .pixels = Bytes(8, 0)}),
         DibError::ConversionFailed},
        {"4-bit index beyond the palette",
         MakeBmp(
             {.bitCount = 4, .palette = {0, 0xFFFFFF}, .pixels = {0x01, 0, 0, 0, 0x15, 0, 0, 0}}),
         DibError::ConversionFailed},
        {"RLE index beyond the palette",
         rle8({4, 4, 0, 0, 4, 1, 0, 1}),
         DibError::ConversionFailed},
        {"RLE run past the row", rle8({5, 1, 0, 1}), DibError::ConversionFailed},
        {"RLE run past the row's padding",
         MakeBmp({.width = 5,
                  .bitCount = 8,
                  .compression = 1,
                  .palette = kQuadPalette,
                  .pixels = {9, 1, 0, 1}}),
         DibError::ConversionFailed},
        {"RLE literal past the row's padding",
         MakeBmp({.width = 5,
                  .bitCount = 8,
                  .compression = 1,
                  .palette = kQuadPalette,
                  .pixels = {0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}}),
         DibError::ConversionFailed},
        {"RLE4 run past the row's padding",
         MakeBmp({.width = 3,
                  .bitCount = 4,
                  .compression = 2,
                  .palette = kQuadPalette,
                  .pixels = {9, 0x12, 0, 1}}),
         DibError::ConversionFailed},
        {"RLE move into the padding, then a run past it",
         MakeBmp({.width = 5,
                  .bitCount = 8,
                  .compression = 1,
                  .palette = kQuadPalette,
                  .pixels = {0, 2, 6, 0, 3, 1, 0, 1}}),
         DibError::ConversionFailed},
        {"RLE literal past the data", rle8({0, 3, 1, 2}), DibError::ConversionFailed},
        {"RLE move past the picture", rle8({0, 2, 0, 3, 0, 1}), DibError::ConversionFailed},
        {"RLE rows past the picture",
         rle8({0, 0, 0, 0, 0, 0, 2, 1, 0, 1}),
         DibError::ConversionFailed},
        {"RLE without its end", rle8({4, 1, 0, 0, 4, 1, 0, 0}), DibError::ConversionFailed},
    };
    return cases;
}

// A rejection must leave no pixels behind, whatever the error.
TEST(DibLayouts, BrokenOrUnknownLayoutsAreRejected) {
    for (const RejectedCase& rejected : RejectedLayouts()) {
        SCOPED_TRACE(rejected.name);
        DibImage image;
        EXPECT_EQ(DecodeBytes(rejected.bytes, image), rejected.expected);
        EXPECT_TRUE(image.rgb.empty());
    }
}

// RLE runs may cover the padding of their stored row, as ImageMagick writes
// them for widths that are not a multiple of 4: what lies beyond the row's
// last pixel is cut off, whatever index it has.
TEST(DibLayouts, RleRunsIntoTheRowPaddingAreCutAtTheRowsEnd) {
    // Each case is decoded, and then every pixel is compared with fromTop, which lists the rows
    // top row first.
    struct PaddedCase {
        const char* name;
        BmpSpec spec;
        std::vector<Rgb> fromTop;  // the picture, rows from the top
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // Width 5 in RLE8 gives 8-byte stored rows. The bottom run of 8 green keeps its first 5. Of
    // the top literal 2,3,2,3,2,200, only the first five land in the row, and the following run of
    // 2 red falls at x = 6 and 7. Width 3 in RLE4 also gives 8-pixel rows: the run keeps green,
    // blue, green; the literal 0x30,0x12 keeps white, red, green; and 0,2,2,0 moves to x = 5,
    // where 2,0x33 lies wholly beyond the last pixel.
    const PaddedCase cases[] = {
        {"RLE8, 5 wide: runs and literals to 8",
         {.width = 5,
          .bitCount = 8,
          .compression = 1,
          .palette = kQuadPalette,
          // bottom: 8 of green; top: 6 literals (the last, 200, in the
          // padding and beyond the table) and 2 of red in the padding
          .pixels = {8, 1, 0, 0, 0, 6, 2, 3, 2, 3, 2, 200, 2, 0, 0, 0, 0, 1}},
         {blue, white, blue, white, blue, green, green, green, green, green}},
        {"RLE4, 3 wide: runs and literals to 8",
         {.width = 3,
          .bitCount = 4,
          .compression = 2,
          .palette = kQuadPalette,
          // bottom: 8 alternating green and blue; top: 4 literals, then a
          // move of 2 and 2 more pixels in the padding
          .pixels = {8, 0x12, 0, 0, 0, 4, 0x30, 0x12, 0, 2, 2, 0, 2, 0x33, 0, 0, 0, 1}},
         {white, red, green, green, blue, green}},
    };
    for (const PaddedCase& padded : cases) {
        SCOPED_TRACE(padded.name);
        DibImage image;
        ASSERT_EQ(DecodeBytes(MakeBmp(padded.spec), image), DibError::None);
        ASSERT_EQ(image.width, padded.spec.width);
        ASSERT_EQ(image.height, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < image.width; ++x) {
                EXPECT_EQ(PixelFromTop(image, x, y), padded.fromTop[y * image.width + x])
                    << x << "," << y;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Size limits: no side beyond what the texture takes, refused as too large to
// hold before anything is allocated for it.

// An RLE8 picture of that size whose data is only its end mark.
Bytes EmptyRlePicture(std::int32_t width, std::int32_t height) {
    // The data is only the 0,1 end mark, so the work is the header checks and the output buffer.
    // Pixels never written take colour 0 of the table, which is red here.
    return MakeBmp({.width = width,
                    .height = height,
                    .bitCount = 8,
                    .compression = 1,
                    .palette = kQuadPalette,
                    .pixels = {0, 1}});
}

// Calls DecodeDibBytes with an explicit side limit. The cases pin the default kMaxDibSide at 8192
// a side. A smaller limit such as 64 tightens it, and 16384 still refuses 8193. On success the
// buffer is width * height * 3 bytes, for example 24576 for 8192 by 1; on refusal it is empty.
TEST(DibLimits, NoSideLongerThanTheLimit) {
    struct SideCase {
        std::int32_t width, height;
        int maxSide;
        DibError expected;
    };
    const SideCase cases[] = {
        {8192, 1, kMaxDibSide, DibError::None},
        {1, 8192, kMaxDibSide, DibError::None},
        {8193, 1, kMaxDibSide, DibError::OutOfMemory},
        {1, 8193, kMaxDibSide, DibError::OutOfMemory},
        {1, 33554432, kMaxDibSide, DibError::OutOfMemory},
        {64, 3, 64, DibError::None},
        {65, 3, 64, DibError::OutOfMemory},
        {3, 65, 64, DibError::OutOfMemory},
        {8193, 1, 16384, DibError::OutOfMemory},  // a larger context does not lift it
    };
    for (const SideCase& side : cases) {
        SCOPED_TRACE(std::to_string(side.width) + " by " + std::to_string(side.height) +
                     ", limit " + std::to_string(side.maxSide));
        const Bytes bytes = EmptyRlePicture(side.width, side.height);
        DibImage image;
        EXPECT_EQ(DecodeDibBytes(bytes.data(), bytes.size(), image, side.maxSide), side.expected);
        const std::size_t pixels =
            side.expected == DibError::None ? std::size_t(side.width) * side.height : 0;
        EXPECT_EQ(image.rgb.size(), pixels * 3);
    }
}

// ---------------------------------------------------------------------------
// Hostile files found by fuzzing and by other writers

TEST(DibHostile, EachFileLoadsOrIsRefusedCleanly) {
    // Refused files list width and height 0, so the size check below also proves their buffer is
    // empty.
    struct HostileCase {
        const char* file;
        DibError expected;
        int width, height;
        std::vector<KnownPixel> pixels;
    };
    const Rgb red{255, 0, 0}, yellow{255, 255, 0}, black{0, 0, 0};
    // ImageMagick's picture: red fading to black downwards, a yellow
    // rectangle from (5, 5) to (20, 15); its RLE runs cover the row padding.
    const std::vector<KnownPixel> im6 = {{0, 0, red},
                                         {60, 0, red},
                                         {0, 36, black},
                                         {60, 36, black},
                                         {5, 5, yellow},
                                         {20, 15, yellow},
                                         {4, 5, {189, 0, 30}},
                                         {21, 15, {87, 0, 62}},
                                         {30, 18, {64, 0, 64}},
                                         // the last pixels before the padding
                                         {60, 1, {241, 0, 7}},
                                         {60, 20, {50, 0, 63}}};
    // The 8192 by 8192 case must hold 8192 * 8192 * 3 = 201326592 bytes, all red, since red is
    // colour 0 of its table.
    const HostileCase cases[] = {
        // Passed the total pixel limit and aborted inside Mesa.
        {"tall_1x33554432_rle8_min_crash.bmp", DibError::OutOfMemory, 0, 0, {}},
        // Within the limits: a valid picture whose pixels are all colour 0
        // of its table, since its data ends at once.
        {"rle8_8192x8192_1080bytes.bmp",
         DibError::None,
         8192,
         8192,
         {{0, 0, red}, {8191, 0, red}, {4096, 4096, red}, {8191, 8191, red}}},
        {"im6_rle8_bmp3_61x37.bmp", DibError::None, 61, 37, im6},
        {"im6_default_pal8_rle_v5_61x37.bmp", DibError::None, 61, 37, im6},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.file);
        DibImage image;
        ASSERT_EQ(DecodeDibFile((kHostile + "/" + hostile.file).c_str(), image), hostile.expected);
        EXPECT_EQ(image.width, hostile.width);
        EXPECT_EQ(image.height, hostile.height);
        EXPECT_EQ(image.rgb.size(), std::size_t(hostile.width) * hostile.height * 3);
        for (const KnownPixel& known : hostile.pixels) {
            EXPECT_EQ(PixelFromTop(image, known.x, known.y), known.colour)
                << known.x << "," << known.y;
        }
    }
}

// ---------------------------------------------------------------------------
// Damaged files: an error or a picture, never a crash or a stray read (the
// tests run under AddressSanitizer).

const char* const kDamageSources[] = {"pal1.bmp",
                                      "pal4rle.bmp",
                                      "pal8rle.bmp",
                                      "pal8os2.bmp",
                                      "pal8v5.bmp",
                                      "rgb16-565.bmp",
                                      "rgb32bf.bmp"};

// A decode either succeeds with a buffer of exactly width * height * 3 bytes, or fails and leaves
// the buffer empty; a half-filled result fails the test.
void ExpectConsistent(DibError error, const DibImage& image) {
    if (error == DibError::None) {
        ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(image.width) * image.height * 3);
    } else {
        ASSERT_TRUE(image.rgb.empty());
    }
}

// Feeds every prefix shorter than the file: each length from 1 to 200, then every 37th (237, 274
// and so on). Each must be refused and leave no pixels.
TEST(DibDamage, EveryTruncationIsRejected) {
    for (const char* file : kDamageSources) {
        const Bytes whole = testfiles::ReadBytes(kSuite + "/g/" + file);
        for (std::size_t length = 1; length < whole.size(); length += (length < 200 ? 1 : 37)) {
            DibImage image;
            ASSERT_NE(DecodeDibBytes(whole.data(), length, image), DibError::None)
                << file << " " << length;
            ASSERT_TRUE(image.rgb.empty());
        }
    }
}

// Each of the first 80 bytes, which cover the headers and the start of the table, is set in turn
// to five boundary values. Only a consistent outcome is required, since some of these edits still
// leave a valid picture.
TEST(DibDamage, CorruptHeaderBytesNeverCrash) {
    for (const char* file : kDamageSources) {
        const Bytes whole = testfiles::ReadBytes(kSuite + "/g/" + file);
        for (std::size_t at = 0; at < 80 && at < whole.size(); ++at) {
            for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Bytes damaged = whole;
                damaged[at] = value;
                DibImage image;
                ExpectConsistent(DecodeBytes(damaged, image), image);
            }
        }
    }
}

TEST(DibDamage, CorruptRleDataNeverCrashes) {
    for (const char* file : {"pal4rle.bmp", "pal8rle.bmp"}) {
        const Bytes whole = testfiles::ReadBytes(kSuite + "/g/" + file);
        // Reads only the two low bytes of the pixel-offset field at byte 10, and uses that as the
        // start of the RLE data.
        const std::size_t pixelsAt = whole[10] | whole[11] << 8;
        // Every fifth byte of the RLE stream is set in turn to values that hit the escape codes
        // (0, 1 and 2) and large counts.
        for (std::size_t at = pixelsAt; at < whole.size(); at += 5) {
            for (unsigned char value : {0x00, 0x01, 0x02, 0x7F, 0xFF}) {
                Bytes damaged = whole;
                damaged[at] = value;
                DibImage image;
                ExpectConsistent(DecodeBytes(damaged, image), image);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Files and the error texts

TEST(DibFiles, UnopenableFilesFailToOpen) {
    // A missing file, an empty file and the scratch directory itself must all give OpenFailed, as
    // must a null path and a null buffer of length 0.
    support::TempDir scratch{"trevla-platform"};
    testfiles::WriteBytes(scratch.File("empty.bmp"), {});
    const std::string cases[] = {
        scratch.File("missing.bmp"), scratch.File("empty.bmp"), scratch.Path().string()};
    for (const std::string& path : cases) {
        DibImage image;
        EXPECT_EQ(DecodeDibFile(path.c_str(), image), DibError::OpenFailed) << path;
    }
    DibImage image;
    EXPECT_EQ(DecodeDibFile(nullptr, image), DibError::OpenFailed);
    EXPECT_EQ(DecodeDibBytes(nullptr, 0, image), DibError::OpenFailed);
}

// Bytes this process has read from files so far.
long long BytesReadSoFar() {
    // Parses the Linux /proc/self/io file, where rchar counts every byte this process has passed
    // through read calls. It returns -1 when the file or that key is missing.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

// A file of these bytes, grown to `size` with a hole (no disk, no time).
void WriteWithHole(const std::string& path, const Bytes& bytes, off_t size) {
    // truncate extends the file with zeros that are never written, so a large size costs neither
    // disk space nor time.
    testfiles::WriteBytes(path, bytes);
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

// Each input becomes the start of a 512 MiB file, and the rest is a hole. Decoding may read less
// than 64 KiB beyond the input's own size, so the reader must stop at what the headers, the pixel
// data or the RLE end mark call for. Successful cases must also match an in-memory decode.
TEST(DibFiles, ReadsOnlyWhatThePictureUses) {
    if (BytesReadSoFar() < 0) GTEST_SKIP() << "no /proc/self/io to count reads";
    support::TempDir scratch{"trevla-platform"};
    const Bytes pal8 = testfiles::ReadBytes(kSuite + "/g/pal8.bmp");
    Bytes rleWithoutSize = MakeBmp({.bitCount = 8,
                                    .compression = 1,
                                    .palette = kQuadPalette,
                                    .pixels = {1, 0, 1, 1, 0, 0, 1, 2, 1, 3, 0, 1}});
    // With an image size of 0, the header no longer bounds the RLE stream, so only the 0,1 end
    // mark can tell the reader where to stop.
    PutU32(rleWithoutSize, 34, 0);  // RLE data up to the end of the file
    const Bytes bare(pal8.begin() + 14, pal8.end());
    struct Case {
        const char* name;
        Bytes bytes;
        DibError expected;
    };
    const Case cases[] = {
        {"not a picture", Bytes{'G', 'I', 'F', '8', '9', 'a'}, DibError::UnknownFormat},
        {"a picture, then junk", pal8, DibError::None},
        {"RLE without its size, then junk", rleWithoutSize, DibError::None},
        {"a bare info header, then junk", bare, DibError::None},
    };
    // 512 << 20 is 536870912 bytes, far more than any read allowance in the check below.
    constexpr off_t kSize = off_t{512} << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.File("big.bmp");
        WriteWithHole(path, c.bytes, kSize);
        DibImage fromFile;
        const long long before = BytesReadSoFar();
        EXPECT_EQ(DecodeDibFile(path.c_str(), fromFile), c.expected);
        EXPECT_LT(BytesReadSoFar() - before, 64 * 1024 + static_cast<long long>(c.bytes.size()));
        if (c.expected == DibError::None) {
            DibImage fromBytes;
            ASSERT_EQ(DecodeBytes(c.bytes, fromBytes), DibError::None);
            EXPECT_EQ(fromFile.width, fromBytes.width);
            EXPECT_EQ(fromFile.rgb, fromBytes.rgb);
        }
    }
}

// Devices and pipes are no picture files: /dev/zero would read for ever, and
// a pipe would wait for a writer.
TEST(DibFiles, OnlyRegularFilesAreRead) {
    // A link to /dev/zero and a FIFO must both fail with OpenFailed, without reading forever or
    // waiting for a writer. A link to a real picture must still decode, so links themselves are
    // followed.
    support::TempDir scratch{"trevla-platform"};
    const std::string zero = scratch.File("zero.bmp");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string pipe = scratch.File("pipe.bmp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string picture = scratch.File("link.bmp");
    ASSERT_EQ(symlink((kSuite + "/g/pal8.bmp").c_str(), picture.c_str()), 0);
    for (const std::string& path : {zero, pipe}) {
        DibImage image;
        EXPECT_EQ(DecodeDibFile(path.c_str(), image), DibError::OpenFailed) << path;
    }
    DibImage image;
    EXPECT_EQ(DecodeDibFile(picture.c_str(), image), DibError::None) << "a link to a picture";
}

TEST(DibFiles, ErrorTextsAreTheReadersOwn) {
    // Only the OpenFailed text carries the path and a trailing newline, and None maps to an empty
    // text.
    const std::pair<DibError, std::string> texts[] = {
        {DibError::None, ""},
        {DibError::OpenFailed, "Failed to open DIB file data/textures/x.bmp.\n"},
        {DibError::UnknownFormat, "Unknown DIB file format."},
        {DibError::OutOfMemory, "Out of memory."},
        {DibError::ConversionFailed, "Image file conversion error."},
    };
    for (const auto& [error, text] : texts) {
        EXPECT_EQ(DibErrorMessage(error, "data/textures/x.bmp"), text);
    }
}

// The reader without a display: its box goes to standard error.
class DibReader : public testing::Test {
protected:
    // With both display variables unset, the reader has no window to show, so its error box goes
    // to standard error, where the next test captures it.
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

// The reader returns a struct and a pixel buffer, both malloc'd, which the caller frees with
// std::free. A top-down file must still come out bottom row first, byte for byte the same as
// pal8.bmp through DecodeDibFile.
TEST_F(DibReader, HandsOutMallocedRowsBottomRowFirst) {
    const std::string path = kSuite + "/g/pal8topdown.bmp";
    const DibImage expected = Decode(kSuite + "/g/pal8.bmp");
    AUX_RGBImageRec* image = auxDIBImageLoadA(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sizeX, 127);
    EXPECT_EQ(image->sizeY, 64);
    EXPECT_TRUE(std::equal(expected.rgb.begin(), expected.rgb.end(), image->data));
    std::free(image->data);
    std::free(image);
}

TEST_F(DibReader, ShowsItsErrorBoxAndReturnsNothing) {
    support::TempDir scratch{"trevla-platform"};
    const std::string empty = scratch.File("empty.bmp");
    testfiles::WriteBytes(empty, {});
    // Setting the header-size field at offset 14 to 64 turns a valid picture into an unknown
    // format.
    const std::string header64 = scratch.File("os2v2.bmp");
    Bytes bytes = testfiles::ReadBytes(kSuite + "/g/rgb24.bmp");
    PutU32(bytes, 14, 64);
    testfiles::WriteBytes(header64, bytes);

    const std::pair<std::string, std::string> cases[] = {
        {empty, "Error: Failed to open DIB file " + empty + ".\n"},
        {header64, "Error: Unknown DIB file format.\n"},
        {kSuite + "/b/reallybig.bmp", "Error: Out of memory.\n"},
        {kHostile + "/tall_1x33554432_rle8_min_crash.bmp", "Error: Out of memory.\n"},
        {kSuite + "/b/badrle.bmp", "Error: Image file conversion error.\n"},
    };
    // For each failure, the reader must return null, and the captured standard error must contain
    // "Error: " followed by the matching error text.
    for (const auto& [path, box] : cases) {
        testing::internal::CaptureStderr();
        AUX_RGBImageRec* image = auxDIBImageLoadA(path.c_str());
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image, nullptr) << path;
        EXPECT_NE(shown.find(box), std::string::npos) << shown;
    }
}

}  // namespace
