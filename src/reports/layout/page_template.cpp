/*
 * Builds the elements of a one-page layout from a design table and holds the texts and the picture
 * put into them. Texts are reached through a search by name, the picture's rectangle through a
 * search by kind, and both searches throw when nothing matches. Names are not checked for
 * duplicates: the first match in design order wins.
 */
#include "reports/layout/page_template.h"

#include <algorithm>
#include <stdexcept>

namespace ardix::reports {
namespace {

// Deduces a const or a mutable element from the vector passed in, so element() and find() share
// one search.
template <typename Elements>
auto& named(Elements& elements, std::string_view name)
{
    const auto found = std::ranges::find(elements, name, [](const auto& e) { return e.spec.name; });
    if (found == elements.end())
        throw std::invalid_argument("The page has no element \"" + std::string(name) + "\"");
    return *found;
}

template <typename Elements>
auto& pictureOf(Elements& elements)
{
    const auto found = std::ranges::find(elements, ElementKind::Picture, [](const auto& e) { return e.spec.kind; });
    if (found == elements.end())
        throw std::logic_error("The page has no picture element");
    return *found;
}

} // namespace

PageTemplate::PageTemplate(std::span<const ElementSpec> design)
{
    elements_.reserve(design.size());
    // The copied spec still views the characters of the design's name and default text, which must
    // outlive the template; the element's text is its own copy.
    for (const ElementSpec& spec : design)
        elements_.push_back({spec, spec.rect, std::string(spec.defaultText)});
}

void PageTemplate::setText(std::string_view element, std::string text)
{
    Element& target = find(element);
    if (target.spec.kind == ElementKind::Picture)
        throw std::invalid_argument("The picture \"" + std::string(element) + "\" holds no text");
    target.text = std::move(text);
}

const std::string& PageTemplate::text(std::string_view element) const { return this->element(element).text; }

void PageTemplate::setPicture(const Bitmap& picture)
{
    pictureElement(); // only a template with a picture element takes one
    picture_ = picture;
}

void PageTemplate::clearPicture() { picture_ = Bitmap(); }

// Leaves spec.rect as designed.
void PageTemplate::setPictureRect(const Rect& rect) { pictureElement().rect = rect; }

Rect PageTemplate::pictureRect() const { return pictureElement().rect; }

const PageTemplate::Element& PageTemplate::element(std::string_view name) const { return named(elements_, name); }

PageTemplate::Element& PageTemplate::find(std::string_view name) { return named(elements_, name); }

PageTemplate::Element& PageTemplate::pictureElement() { return pictureOf(elements_); }

const PageTemplate::Element& PageTemplate::pictureElement() const { return pictureOf(elements_); }

} // namespace ardix::reports
