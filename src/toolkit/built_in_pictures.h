// The built-in pictures as the build compiles them into the program (cmake/embed_pictures.cmake
// writes the table from resources/icons): raw pixels, rows of `rowstride` bytes, 8 bits per
// sample, RGBA when `hasAlpha`, else RGB.
#pragma once

namespace kelvad {

struct BuiltInPicture {
    const char* name;
    int width;
    int height;
    int rowstride;
    bool hasAlpha;
    const unsigned char* pixels;
};

extern const BuiltInPicture kBuiltInPictures[];
extern const int kBuiltInPictureCount;

}  // namespace kelvad
