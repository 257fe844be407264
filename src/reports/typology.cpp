/*
 * Passes clicks on to the description, except for ResetB, which clears the photo as well.
 */
#include "typology.h"

namespace ardix::reports {

void Typology::click(const ClickControl& control)
{
    if (control.name == "ResetB")
        reset();
    else
        control.click(description);
}

void Typology::reset()
{
    description.Reset();
    photo.remove();
}

const PhotoUpload& Typology::uploadPhoto(const std::string& path)
{
    PhotoUpload upload = reports::uploadPhoto(path);
    // Must come before the move below, which gives up the upload's contents.
    photo.place(upload);
    lastUpload_ = std::move(upload);
    return lastUpload_;
}

} // namespace ardix::reports
