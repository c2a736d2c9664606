// Uncompressed BMP pixels: colour-table indices of 1, 4 or 8 bits, 24-bit
// blue-green-red, and 16- and 32-bit pixels with the channel masks of the
// file or, without any, the format's own (5-5-5 and 8-8-8). Ours on every
// system, so a picture has the same colours wherever it is shown.

#include "platform/dib/dib_layout.h"

#include <algorithm>
#include <iterator>

namespace dib {

namespace {

constexpr std::uint32_t kMasks16[3] = {0x7C00, 0x03E0, 0x001F};
constexpr std::uint32_t kMasks32[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

// The stored row that holds picture row y (counted from the bottom).
const unsigned char* StoredRow(ByteSpan file, const Layout& layout, std::int32_t y) {
    const std::size_t rowBytes =
        (static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    const std::int32_t stored = layout.topDown ? layout.height - 1 - y : y;
    return file.data() + layout.pixelOffset + static_cast<std::size_t>(stored) * rowBytes;
}

// Colour index of pixel x in a row, high bits first.
unsigned IndexAt(const unsigned char* row, std::size_t x, std::uint16_t bits) {
    const std::size_t bit = x * bits;
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Table entries are blue, green, red (and a fourth byte behind an info header).
void DecodeIndexed(ByteSpan file, const Layout& layout, std::vector<unsigned char>& rgb) {
    const unsigned char* table = file.data() + layout.paletteOffset;
    unsigned char* out = rgb.data();
    for (std::int32_t y = 0; y < layout.height; ++y) {
        const unsigned char* row = StoredRow(file, layout, y);
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const unsigned index = IndexAt(row, static_cast<std::size_t>(x), layout.bitCount);
            const unsigned char* entry = table + index * layout.paletteEntrySize;
            *out++ = entry[2];
            *out++ = entry[1];
            *out++ = entry[0];
        }
    }
}

void DecodeBgr(ByteSpan file, const Layout& layout, std::vector<unsigned char>& rgb) {
    unsigned char* out = rgb.data();
    for (std::int32_t y = 0; y < layout.height; ++y) {
        const unsigned char* pixel = StoredRow(file, layout, y);
        for (std::int32_t x = 0; x < layout.width; ++x, pixel += 3) {
            *out++ = pixel[2];
            *out++ = pixel[1];
            *out++ = pixel[0];
        }
    }
}

}  // namespace

DibError DecodeUncompressed(ByteSpan file, const Layout& layout, std::vector<unsigned char>& rgb) {
    if (layout.bitCount == 16 || layout.bitCount == 32) {
        if (layout.compression == kBitfields) {
            return DecodeBitfields(file, layout, rgb);
        }
        Layout masked = layout;
        const auto& masks = layout.bitCount == 16 ? kMasks16 : kMasks32;
        std::copy(std::begin(masks), std::end(masks), masked.masks);
        return DecodeBitfields(file, masked, rgb);
    }
    rgb.assign(static_cast<std::size_t>(layout.width) * 3 * static_cast<std::size_t>(layout.height),
               0);
    if (layout.bitCount == 24) {
        DecodeBgr(file, layout, rgb);
    } else {
        DecodeIndexed(file, layout, rgb);
    }
    return DibError::None;
}

}  // namespace dib
