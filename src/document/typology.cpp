#include "document/typology.h"

#include "model/taxonomy_decoder.h"

#include <filesystem>
#include <stdexcept>

namespace ardix {
namespace {

// What the report page holds besides the attributes: its texts and its lists, which keep their items.
void copyReportPage(const Description& from, Description& to)
{
    for (const TextControl& text : controls::texts())
        if (text.page == Page::CreateReport)
            to.*text.text = from.*text.text;
    for (const ListControl& list : controls::lists())
        if (list.page == Page::CreateReport)
            (to.*list.list).setItemIndex((from.*list.list).itemIndex());
}

} // namespace

void Typology::click(const ClickControl& control)
{
    if (control.kind == ClickKind::Reset)
        reset();
    else
        control.click(description);
}

void Typology::reset()
{
    description.Reset();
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

// A fresh description takes the steps that make the string; the report page
// comes from the current one.
void Typology::loadTaxonomy(std::string_view taxonomy)
{
    const DecodeResult decoded = decodeTaxonomy(taxonomy);
    if (!decoded.ok())
        throw std::runtime_error(decoded.error);
    Description loaded;
    applySteps(loaded, decoded.steps);
    copyReportPage(description, loaded);
    description = std::move(loaded);
}

} // namespace ardix
