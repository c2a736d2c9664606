// The fake's files: a temporary working directory per test and the pictures
// in it, which the real BMP reader reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fake/fake_platform.h"

namespace fs = std::filesystem;

namespace fake {
namespace {

struct Dirs {
    fs::path original;
    fs::path temp;
};

Dirs& D() {
    static Dirs dirs;
    return dirs;
}

void LeaveTempDir() {
    if (D().temp.empty()) return;
    std::error_code ec;
    if (!D().original.empty()) fs::current_path(D().original, ec);
    fs::remove_all(D().temp, ec);
    D().temp.clear();
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string EnterTempDir() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::error_code ec;
        D().original = fs::current_path(ec);
        std::atexit(LeaveTempDir);
    }
    LeaveTempDir();
    std::string pattern = (fs::temp_directory_path() / "trevla-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
        std::perror("fake platform: mkdtemp");
        std::abort();
    }
    D().temp = buf.data();
    fs::current_path(D().temp);
    return D().temp.string();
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
    WriteBytes(path, bytes);
}

void StagePictures(const std::vector<std::string>& paths) {
    for (const auto& p : paths) WriteBmp(p, 4, 4);
}

void WriteFile(const std::string& path, const std::string& bytes) { WriteBytes(path, bytes); }

}  // namespace fake
