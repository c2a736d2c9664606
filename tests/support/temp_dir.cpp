/*
 * Makes a fresh folder with mkdtemp, which replaces the six X's of the pattern in place, and in
 * Enter mode makes it the working directory. The destructor goes back to the remembered directory
 * before removing the folder. ReadFile and WriteFile read or replace whole files in binary mode.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace support {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix, Mode mode) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // On failure dir_ and previous_ both stay empty, so Path() reports the failure and the
    // destructor neither changes directory nor removes anything.
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    if (mode == Enter) {
        // previous_ is only filled in Enter mode, so the destructor uses its emptiness to know
        // whether to go back.
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
}

// Leaves the folder first: a working directory that is gone would fail every
// relative path of the next test.
TempDir::~TempDir() {
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace support
