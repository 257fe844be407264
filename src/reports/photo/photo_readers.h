#pragma once

// What the readers of photo files share (photo_loader.cpp chooses among them):
// a picture's size and the budget each picture is held against before it is
// decoded. Each reader takes an open file at its start and gives an opaque
// bitmap, or throws PhotoError.

#include "reports/photo/bitmap.h"

#include <cstdio>

namespace ardix::reports::pictures {

// A picture's size in pixels.
struct Size {
    int width = 0;
    int height = 0;

    Size transposed() const { return {height, width}; }
    long long pixels() const { return static_cast<long long>(width) * height; }
};

[[noreturn]] void throwTooLarge(Size size);

// Holds a picture against the budget of one, from the size its file declares.
void checkBudget(Size size);

// A picture decoded at a size of its own, and the size of the whole upright
// picture in the file.
struct Decoded {
    Bitmap bitmap;
    Size fullSize; // of the upright picture in the file, whatever size it was decoded at
};

// Turned upright by its EXIF orientation and decoded at the smallest scale
// n/8 that gives at least wanted(full upright size) in both dimensions (the
// full size if none does).
Decoded readJpeg(std::FILE* file, Size (*wanted)(Size fullSize));
Bitmap readPng(std::FILE* file);
// The first frame, on the GIF's screen.
Bitmap readGif(std::FILE* file);
Bitmap readBmp(std::FILE* file);

} // namespace ardix::reports::pictures
