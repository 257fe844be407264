#include "reports/photo/photo_readers.h"

#include "reports/photo/photo.h"

#include <string>

namespace ardix::reports::pictures {

[[noreturn]] void throwTooLarge(Size size)
{
    throw PhotoError("Picture too large (" + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels)");
}

// Holds a picture against the budget of one, from the size its file declares.
void checkBudget(Size size)
{
    if (size.pixels() > kMaxPicturePixels)
        throwTooLarge(size);
}

} // namespace ardix::reports::pictures
