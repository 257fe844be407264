#pragma once

#include "model/controls.h"
#include "model/description.h"
#include "model/taxonomy_decoder.h"
#include "reports/typology/building_photo.h"
#include "reports/typology/templates.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ardix {

// The program's document: everything it holds about the typology in hand,
// its description, the three report templates, which keep their texts for the
// whole run, and the building photo placed in two of them. The window,
// scripts, description files and the command line all work on one.
class Typology {
public:
    Typology() = default;
    Typology(const Typology&) = delete;
    Typology& operator=(const Typology&) = delete;

    // A click of the user; Reset also removes the photo.
    void click(Control control);
    void reset();
    // A fresh description as at start-up, without a photo; the report page goes too.
    void startAfresh();

    // Loads a photo file and places it in the report frames; returns it for a
    // preview. Throws reports::PhotoError, keeping the earlier photo.
    const reports::PhotoUpload& uploadPhoto(const std::string& path);
    void removePhoto();
    // The absolute path of the placed photo's file; empty without a photo.
    const std::string& photoPath() const { return photoPath_; }

    // Replaces the description with the one a taxonomy string (UTF-8, as the
    // clipboard and the command line hold it) states; the report page and the photo stay. A string that cannot be
    // read throws std::runtime_error with the reader's message (UTF-8) and
    // changes nothing.
    void loadTaxonomy(std::string_view taxonomy);
    // The same for a string read already: its decoded steps.
    void loadSteps(std::span<const DecodedStep> steps);

    // Everything a step of the user can change: the description and the
    // photo. The report templates' own texts are the report's business and
    // stay out. Cheap to take: the photo's bitmap is shared, not copied.
    struct Snapshot {
        Description description;
        std::optional<reports::PhotoUpload> photo; // the placed photo
        std::string photoPath;

        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    // Brings the description and the photo back as they were, the photo in
    // the report frames included.
    void restore(const Snapshot& snapshot);

    Description description;
    reports::ReportTemplates templates;
    reports::BuildingPhoto photo{templates.full, templates.reduced};

private:
    reports::PhotoUpload lastUpload_;
    std::string photoPath_;
};

} // namespace ardix
