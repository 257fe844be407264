/*
 * Keeps the photo in the full and reduced templates in step, with the warning text shown only
 * while no photo is placed. The size doubles as the placed flag.
 */
#include "reports/typology/building_photo.h"

#include "reports/layout/page_template.h"

namespace ardix::reports {
namespace {

constexpr double kFrameTop = 65;

constexpr const char* kNoPicture = "Picture not available";

} // namespace

// The templates are held by reference and must outlive this object.
BuildingPhoto::BuildingPhoto(PageTemplate& full, PageTemplate& reduced) : templates_{full, reduced} { remove(); }

void BuildingPhoto::place(const PhotoUpload& photo)
{
    const PhotoSize& size = photo.size;
    for (PageTemplate& page : templates_) {
        page.setPicture(photo.bitmap);
        // Only the top edge is fixed; the rest comes from the upload.
        page.setPictureRect({double(size.frameLeft), kFrameTop, double(size.frameWidth), double(size.frameHeight)});
        page.setText("warning", "");
    }
    size_ = size;
}

void BuildingPhoto::remove()
{
    for (PageTemplate& page : templates_) {
        page.clearPicture();
        page.setText("warning", kNoPicture);
    }
    size_.reset();
}

} // namespace ardix::reports
