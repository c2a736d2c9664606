// The one temporary folder of the tests: fresh for each test, removed with
// everything in it when the test is done, optionally the working directory
// meanwhile (for code under test that reads and writes relative paths).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

class TempDir {
public:
    enum Mode {
        Stay,   // the working directory stays where it is
        Enter,  // the folder is the working directory until the object goes
    };

    // A fresh folder "<prefix>-XXXXXX" under the system's temporary
    // directory. Path() is empty when it could not be made (and then Enter
    // changes nothing).
    explicit TempDir(const std::string& prefix, Mode mode = Stay);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    // The path of `name` inside the folder, as the C APIs under test take it.
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;  // the working directory to go back to (Enter)
};

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with `bytes`, making the folders on the way.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace support
