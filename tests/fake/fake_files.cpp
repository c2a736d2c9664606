// The fake's files: a temporary working directory per test and the pictures
// in it, which the real BMP reader reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace fake {
namespace {

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

// Held until the next call, or the exit, leaves and removes it.
std::string EnterTempDir() {
    static std::optional<support::TempDir> dir;
    dir.reset();
    dir.emplace("trevla-test", support::TempDir::Enter);
    if (dir->Path().empty()) {
        std::perror("fake platform: no temporary folder");
        std::abort();
    }
    return dir->Path().string();
}

void WriteBmp(const std::string& path, int width, int height) {
    // File and info header, then rows of grey pixels padded to 4 bytes.
    constexpr std::uint32_t kHeaders = 14 + 40;
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string bytes(kHeaders + pixelBytes, '\x80');
    bytes.replace(0, kHeaders, kHeaders, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, kHeaders + pixelBytes, 4);
    PutLittleEndian(bytes, 10, kHeaders, 4);
    PutLittleEndian(bytes, 14, 40, 4);
    PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2);   // planes
    PutLittleEndian(bytes, 28, 24, 2);  // bits per pixel
    PutLittleEndian(bytes, 34, pixelBytes, 4);
    support::WriteFile(path, bytes);
}

void StagePictures(const std::vector<std::string>& paths) {
    for (const auto& p : paths) WriteBmp(p, 4, 4);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    support::WriteFile(path, bytes);
}

}  // namespace fake
