/*
 * Writes the BMP pictures that programs under test load, and reads back what they draw on screen.
 * Pixel tests go through Near. Region scans and crops clip to the screenshot's bounds, so callers
 * may pass regions that reach past the edges. Tail and NumbersAfter work on the output lines a
 * Program has collected.
 */
#include "stage.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace xkit {

namespace fs = std::filesystem;

void WriteBmp(const fs::path& path, int width, int height, const std::vector<Rgb>& pixels) {
    // Each row's byte count is rounded up to a multiple of four; for example, width 5 gives 15
    // bytes, and (15 + 3) / 4 * 4 = 16, so there is one padding byte.
    const int row = (width * 3 + 3) / 4 * 4;
    const auto size = static_cast<std::uint32_t>(row * height);
    std::string bytes;
    auto put16 = [&](std::uint16_t v) { bytes += char(v & 0xFF), bytes += char(v >> 8); };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    bytes += "BM";
    // File size is 54 header bytes (a 14-byte file header plus a 40-byte info header) plus the
    // pixel data.
    put32(54 + size);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which is why the loop below starts at
    // the last row.
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(size);
    // 2835 pixels per metre in each direction, about 72 dots per inch.
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // The bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixels[static_cast<std::size_t>(y) * width + x];
            // BMP stores each pixel as blue, green, red.
            bytes += char(c.b);
            bytes += char(c.g);
            bytes += char(c.r);
        }
        bytes.append(static_cast<std::size_t>(row - width * 3), '\0');
    }
    support::WriteFile(path, bytes);
}

void WriteSolidBmp(const fs::path& path, Rgb colour) {
    constexpr int kSide = 16;
    WriteBmp(path, kSide, kSide, std::vector<Rgb>(kSide * kSide, colour));
}

void WriteSolidPictures(const fs::path& dir,
                        std::span<const char* const> files,
                        const std::function<Rgb(int)>& colourOf) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The index is passed to colourOf so that each picture can get its own colour, and a test
        // can tell on screen which one was drawn.
        WriteSolidBmp(dir / files[i], colourOf(static_cast<int>(i)));
    }
}

bool Is(const Screenshot& shot, int x, int y, Rgb colour) { return Near(shot.At(x, y), colour); }

bool InScreen(const Screenshot& shot, int x, int y) {
    return x >= 0 && y >= 0 && x < shot.width && y < shot.height;
}

std::optional<Screenshot> WaitFor(XServer& x,
                                  const std::function<bool(const Screenshot&)>& test,
                                  Millis timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        Screenshot shot = x.Grab();
        // A width of 0 means the grab failed (no display), so `test` never sees an empty shot.
        if (shot.width > 0 && test(shot)) return shot;
        std::this_thread::sleep_for(Millis(30));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

Extent ExtentOf(const Screenshot& shot, Rgb colour, int left, int top, int right, int bottom) {
    // Starts with left and top at 10000 and right and bottom at -1, so the first match sets all
    // four; with no match, Empty() holds.
    Extent e;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
            if (Is(shot, x, y, colour)) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
        }
    }
    return e;
}

Screenshot Crop(const Screenshot& shot, int left, int top, int width, int height) {
    Screenshot part;
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    // For example, left -5, width 20 on a 100-wide shot gives x0 0 and width min(15, 100) - 0 =
    // 15; a region wholly off screen clamps to 0.
    part.width = std::max(0, std::min(left + width, shot.width) - x0);
    part.height = std::max(0, std::min(top + height, shot.height) - y0);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) part.pixels.push_back(shot.At(x0 + x, y0 + y));
    }
    return part;
}

std::string Tail(const std::vector<std::string>& lines, std::size_t count) {
    std::string tail;
    // Starts count lines from the end, or at the first line when there are fewer.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        tail += lines[i] + " | ";
    }
    return tail;
}

std::vector<long> NumbersAfter(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<long> numbers;
    for (const std::string& line : lines) {
        // rfind(prefix, 0) == 0 tests that the line starts with the prefix; "rss 1234" with prefix
        // "rss " gives 1234, and std::stol throws on a rest that does not begin with a number.
        if (line.rfind(prefix, 0) == 0) numbers.push_back(std::stol(line.substr(prefix.size())));
    }
    return numbers;
}

}  // namespace xkit
