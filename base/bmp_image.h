// BMP files decoded into RgbImage records through the platform's DIB reader.
#pragma once

#include <cstdint>

// A decoded picture: 24-bit RGB, rows packed, the bottom row first. The record
// and its pixel array are separate heap blocks; FreeBmpImage frees both.
struct RgbImage {
    std::int32_t width;
    std::int32_t height;
    unsigned char* pixels;
};

// The picture at path, or null: a missing file quietly, a file the reader
// refuses after the reader's own box.
RgbImage* LoadBmpImage(const char* path);
// Frees the pixels, then the record; null is ignored.
void FreeBmpImage(RgbImage* image);
