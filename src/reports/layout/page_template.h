#pragma once

#include "reports/photo/bitmap.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports {

// Page geometry shared by every report: 700 x 950 points, elements placed
// relative to the layout panel whose top-left corner is 21 points in.
inline constexpr double kPageWidth = 700;
inline constexpr double kPageHeight = 950;
inline constexpr double kPanelOffset = 21;

enum class ElementKind {
    Label,
    TextBox,
    Picture
};
enum class Alignment {
    Left,
    Center
};

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kNavy{0, 0, 128};

// A rectangle in panel coordinates (points, y growing downwards).
struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How an element is designed: a row of a template table.
struct ElementSpec {
    std::string_view name;
    ElementKind kind;
    Rect rect;
    double fontSize = 10;
    Color color = kBlack;
    Alignment alignment = Alignment::Left;
    bool clipping = false;
    std::string_view defaultText = {}; // UTF-8
    // A text box whose whole text must show: it is set smaller, down to this
    // size, until it fits. Zero for a box that drops what it cannot hold.
    double smallestFontSize = 0;
};

inline constexpr double kLeading = 14; // distance between text-box baselines in every template

// A one-page layout that lives for the whole run: its elements keep the texts
// last put into them. Texts are UTF-8, as the description holds them.
class PageTemplate {
public:
    struct Element {
        ElementSpec spec;
        Rect rect; // may differ from the design for the picture
        std::string text; // a label's caption or a text box's whole text
    };

    explicit PageTemplate(std::span<const ElementSpec> design);

    // Naming an element the template does not have is a programming error and
    // throws std::invalid_argument, as does giving the picture a text.
    void setText(std::string_view element, std::string text);
    const std::string& text(std::string_view element) const;

    // The picture element (at most one per template). On a template without
    // one, setting a picture and the rectangle functions throw std::logic_error.
    void setPicture(const Bitmap& picture);
    void clearPicture();
    const Bitmap& picture() const { return picture_; }
    void setPictureRect(const Rect& rect);
    Rect pictureRect() const;

    const Element& element(std::string_view name) const;
    const std::vector<Element>& elements() const { return elements_; } // in print order

private:
    Element& find(std::string_view name);
    Element& pictureElement();
    const Element& pictureElement() const;
    std::vector<Element> elements_;
    Bitmap picture_;
};

} // namespace ardix::reports
