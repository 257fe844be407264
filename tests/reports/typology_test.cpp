/*
 * Checks what a Typology keeps when a taxonomy string is loaded and when its buttons are clicked.
 * Both tests run over the tables in `controls`, so a control added there is covered without a
 * change here.
 */
#include "typology.h"

#include "controls.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ranges>
#include <string>

namespace ardix::reports {
namespace {

constexpr const char* kFrameString = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";

constexpr auto kOnReportPage = [](const auto& control) { return control.page == Page::CreateReport; };
auto reportTexts() { return controls::texts() | std::views::filter(kOnReportPage); }
auto reportLists() { return controls::lists() | std::views::filter(kOnReportPage); }

TEST(TypologyLoadingAString, TakesTheAttributesAndKeepsEveryControlOfTheReportPage)
{
    Typology typology;
    Description& description = typology.description;
    for (const TextControl& text : reportTexts())
        controls::setText(description, text, "typed into " + std::string(text.name));
    // Selecting the last item makes a list that falls back to its first item show up, provided it
    // has more than one. An empty list would get index -1.
    for (const ListControl& list : reportLists())
        controls::select(description, list, (description.*list.list).count() - 1);
    // A copy taken before loading, as `description` refers to the object that loading changes.
    const Description before = description;

    typology.loadTaxonomy(kFrameString);

    EXPECT_EQ(description.resultE, kFrameString);
    for (const TextControl& text : reportTexts())
        EXPECT_EQ(description.*text.text, before.*text.text) << text.name;
    for (const ListControl& list : reportLists())
        EXPECT_EQ((description.*list.list).itemIndex(), (before.*list.list).itemIndex()) << list.name;
}

TEST(TypologyClicks, OnlyResetRemovesThePhoto)
{
    const testing::TemporaryFolder folder;
    const std::string photo = (folder / "house.jpg").string();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(photo)));

    for (const ClickControl& control : controls::clickables()) {
        SCOPED_TRACE(control.name);
        // A fresh typology with a photo for each control, so that one click's effects cannot hide
        // or imitate the next one's.
        Typology typology;
        typology.uploadPhoto(photo);
        typology.click(control);
        const bool resets = control.kind == ClickKind::Reset;
        EXPECT_EQ(typology.photo.isPlaced(), !resets);
        EXPECT_EQ(typology.photoPath().empty(), resets);
    }
}

} // namespace
} // namespace ardix::reports
