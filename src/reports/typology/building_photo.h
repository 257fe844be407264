#pragma once

#include "reports/photo/photo.h"

#include <array>
#include <functional>
#include <optional>

namespace ardix::reports {

class PageTemplate;

// The building photo in the frames of the full and reduced report templates
// (picture element "Image", label "warning" lying over it).
class BuildingPhoto {
public:
    // Starts without a photo.
    BuildingPhoto(PageTemplate& full, PageTemplate& reduced);

    // Puts a copy of the bitmap into both frames, fits the frames to it and
    // empties both warnings. Replaces any earlier photo.
    void place(const PhotoUpload& photo);

    // Empties both frames and restores the warnings; the frames keep the
    // place and size of the last photo.
    void remove();

    bool isPlaced() const { return size_.has_value(); }
    // The stored size and frame of the placed photo.
    const std::optional<PhotoSize>& size() const { return size_; }

private:
    std::array<std::reference_wrapper<PageTemplate>, 2> templates_;
    std::optional<PhotoSize> size_;
};

} // namespace ardix::reports
