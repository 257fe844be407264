#include "document/typology.h"

#include "model/taxonomy_decoder.h"

#include <filesystem>
#include <stdexcept>

namespace ardix {
namespace {

// What the report page holds besides the attributes: its texts and its lists, which keep their items.
void copyReportPage(const Description& from, Description& to)
{
    for (Control text : controls::texts()) {
        const ControlRow& row = controls::row(text);
        if (row.page == Page::CreateReport)
            to.*row.text = from.*row.text;
    }
    for (Control list : controls::lists()) {
        const ControlRow& row = controls::row(list);
        if (row.page == Page::CreateReport)
            (to.*row.list).setItemIndex((from.*row.list).itemIndex());
    }
}

} // namespace

void Typology::click(Control control)
{
    if (controls::row(control).kind == ControlKind::Reset)
        reset();
    else
        controls::click(description, control);
}

void Typology::reset()
{
    description.Reset();
    removePhoto();
}

void Typology::startAfresh()
{
    description = Description();
    removePhoto();
}

void Typology::removePhoto()
{
    photo.remove();
    photoPath_.clear();
}

const reports::PhotoUpload& Typology::uploadPhoto(const std::string& path)
{
    reports::PhotoUpload upload = reports::uploadPhoto(path);
    photo.place(upload);
    lastUpload_ = std::move(upload);
    // Kept absolute, so that a description saved later finds it from any folder.
    photoPath_ = std::filesystem::absolute(path).lexically_normal().string();
    return lastUpload_;
}

Typology::Snapshot Typology::snapshot() const
{
    return {description, photo.isPlaced() ? std::optional(lastUpload_) : std::nullopt, photoPath_};
}

void Typology::restore(const Snapshot& snapshot)
{
    description = snapshot.description;
    if (snapshot.photo) {
        photo.place(*snapshot.photo);
        lastUpload_ = *snapshot.photo;
    } else {
        photo.remove();
    }
    photoPath_ = snapshot.photoPath;
}

// A fresh description takes the steps that make the string; the report page
// comes from the current one.
void Typology::loadTaxonomy(std::string_view taxonomy)
{
    const DecodeResult decoded = decodeTaxonomy(taxonomy);
    if (!decoded.ok())
        throw std::runtime_error(decoded.error);
    loadSteps(decoded.steps);
}

void Typology::loadSteps(std::span<const DecodedStep> steps)
{
    Description loaded;
    applySteps(loaded, steps);
    copyReportPage(description, loaded);
    description = std::move(loaded);
}

} // namespace ardix
