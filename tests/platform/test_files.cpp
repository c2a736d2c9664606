/*
 * Helpers for the byte vectors the platform tests build and check. Whole files are read and
 * written through the support file functions, and numbers are stored little-endian at a byte
 * offset, as BMP and WAV headers need.
 */
#include "test_files.h"

#include <string_view>

#include "tests/support/temp_dir.h"

namespace testfiles {

Bytes ReadBytes(const std::string& path) {
    const std::string bytes = support::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    support::WriteFile(path,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<unsigned char>(value);
    bytes.at(at + 1) = static_cast<unsigned char>(value >> 8);
}

// Writing 0x12345678 at offset 2 stores 78 56 34 12 in bytes 2 to 5; bytes.at throws rather than
// growing the vector when a field would run past its end.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
    }
}

}  // namespace testfiles
