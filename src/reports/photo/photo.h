#pragma once

#include "reports/photo/bitmap.h"

#include <stdexcept>
#include <string>

namespace ardix::reports {

// A photo file that cannot be loaded. The text has no closing full stop:
// the error box adds one.
class PhotoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memory budget of one picture: the most pixels it is decoded to
// (256 MB as 32-bit pixels). Each picture is held against it on its own,
// from the size its file declares, before anything is decoded; so loads on
// N threads at once hold at most N such pictures and their opaque copies.
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// The logging category of what the photo libraries themselves say while a
// photo loads (libpng's warnings and errors), which ardix-cli keeps out of
// its messages unless asked.
inline constexpr const char* kPhotoLibraryCategory = "ardix.photo";

// The size a photo of width x height pixels is stored at, and the frame it
// gets in the full and reduced reports (its top stays at 65).
struct PhotoSize {
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int frameLeft = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    friend bool operator==(const PhotoSize&, const PhotoSize&) = default;
};

// Both sizes must be positive.
PhotoSize photoSize(int width, int height);

// Rescales the bitmap in place: area averaging when it shrinks, bilinear when
// it grows.
void ResizeBMP(Bitmap& bitmap, int width, int height);

// Reads a photo file at its full size as an opaque 32-bit bitmap. The loader
// is chosen by the file name's extension, ignoring case: ".jpg", ".jpeg",
// ".bmp", ".gif" and ".png". A JPEG is turned upright by its EXIF orientation
// first, so that the size limit and everything after it see the upright
// picture. Throws PhotoError.
Bitmap loadPhoto(const std::string& path);

struct PhotoUpload {
    Bitmap bitmap; // already rescaled to size.bitmapWidth x size.bitmapHeight
    PhotoSize size;
    friend bool operator==(const PhotoUpload&, const PhotoUpload&) = default;
};

// Reads a photo file and rescales it to its stored size. A JPEG is decoded
// only as finely as that size needs; the sizes are those of the full upright
// picture.
// Throws PhotoError.
PhotoUpload uploadPhoto(const std::string& path);

} // namespace ardix::reports
