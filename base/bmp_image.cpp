/*
 * Loads a BMP with the platform's DIB reader and repackages the result as an RgbImage. The new
 * record takes over the reader's pixel array, so FreeBmpImage must release both heap blocks.
 */
#include "base/bmp_image.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

RgbImage* LoadBmpImage(const char* path) {
    if (path == nullptr) return nullptr;
    // A missing file is not worth the reader's error box.
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return nullptr;
    // Only the file's existence is checked; the reader opens the file again itself.
    std::fclose(file);

    AUX_RGBImageRec* decoded = auxDIBImageLoadA(path);
    if (decoded == nullptr) return nullptr;
    if (decoded->data == nullptr) {
        std::free(decoded);
        return nullptr;
    }
    // The pixels move into the new record. The reader's own record is freed either way, and the
    // pixels as well when no record could be had.
    auto* image = static_cast<RgbImage*>(std::malloc(sizeof(RgbImage)));
    if (image != nullptr) {
        image->width = decoded->sizeX;
        image->height = decoded->sizeY;
        image->pixels = decoded->data;
    } else {
        std::free(decoded->data);
    }
    std::free(decoded);
    return image;
}

void FreeBmpImage(RgbImage* image) {
    if (image == nullptr) return;
    std::free(image->pixels);
    std::free(image);
}
