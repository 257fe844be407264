/*
 * Checks the state a page template keeps between its design and the layout: current texts, the
 * picture and the picture's rectangle. Each test builds its own template from one shared constant
 * design, changes it through the setters and reads it back, so the tests do not depend on each
 * other. Names outside the design, and operations that do not suit an element, end in exceptions.
 */
#include "reports/layout/page_template.h"

#include <gtest/gtest.h>

#include <array>

namespace ardix::reports {
namespace {

// The tests rely on this order: the picture comes first, so subspan(1) yields a design without
// one.
constexpr std::array<ElementSpec, 3> kDesign{{
    {"Image", ElementKind::Picture, {9, 65, 640, 200}},
    {"warning", ElementKind::Label, {263, 166, 126, 18}, 13, kBlack, Alignment::Left, false, "Picture not available"},
    {"Summary", ElementKind::TextBox, {9, 856, 632, 49}, 10, kNavy},
}};

TEST(PageTemplate, StartsWithTheDesignedTextsAndKeepsTheLastOnes)
{
    PageTemplate page(kDesign);
    EXPECT_EQ(page.text("warning"), "Picture not available");
    EXPECT_EQ(page.text("Summary"), "");

    page.setText("Summary", "First report");
    // An empty text counts as set, so the caption must not come back.
    page.setText("warning", "");
    EXPECT_EQ(page.text("Summary"), "First report");
    EXPECT_EQ(page.text("warning"), "") << "an emptied label does not fall back to its caption";

    page.setText("Summary", "");
    EXPECT_EQ(page.text("Summary"), "");
}

TEST(PageTemplate, KeepsThePrintOrderOfTheDesign)
{
    const PageTemplate page(kDesign);
    ASSERT_EQ(page.elements().size(), 3u);
    EXPECT_EQ(page.elements()[0].spec.name, "Image");
    EXPECT_EQ(page.elements()[2].spec.name, "Summary");
}

TEST(PageTemplate, PictureTakesARectangleOfItsOwnAndCanBeCleared)
{
    PageTemplate page(kDesign);
    EXPECT_EQ(page.pictureRect(), (Rect{9, 65, 640, 200}));

    Bitmap photo(4, 3, rgb(255, 0, 0));
    page.setPicture(photo);
    page.setPictureRect({196, 65, 267, 200});
    // This change has to come after setPicture; made earlier, it would be part of the picture
    // handed over and prove nothing about the copy.
    photo.setPixel(0, 0, rgb(0, 0, 255));
    EXPECT_EQ(page.picture().pixel(0, 0), rgb(255, 0, 0)) << "the template holds a copy";
    // An element has a current rectangle beside its designed one; setPictureRect moves the first
    // and leaves the spec alone.
    EXPECT_EQ(page.element("Image").rect, (Rect{196, 65, 267, 200}));
    EXPECT_EQ(page.element("Image").spec.rect, (Rect{9, 65, 640, 200}));

    // Clearing drops the bitmap only, not the rectangle set for it.
    page.clearPicture();
    EXPECT_TRUE(page.picture().isNull());
    EXPECT_EQ(page.pictureRect(), (Rect{196, 65, 267, 200})) << "the frame keeps the last photo's place";
}

TEST(PageTemplate, RefusesElementsItDoesNotHave)
{
    PageTemplate page(kDesign);
    EXPECT_THROW(page.setText("PDFMat11", "x"), std::invalid_argument);
    EXPECT_THROW(page.text("PDFMat11"), std::invalid_argument);
    // The name exists here, but a picture element takes no text, and the error type is the same as
    // for an unknown name.
    EXPECT_THROW(page.setText("Image", "x"), std::invalid_argument);

    PageTemplate withoutPicture(std::span<const ElementSpec>(kDesign).subspan(1));
    EXPECT_THROW(withoutPicture.setPicture(Bitmap(1, 1)), std::logic_error);
}

} // namespace
} // namespace ardix::reports
