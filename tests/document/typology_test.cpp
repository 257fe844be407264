#include "document/typology.h"

#include "model/controls.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace ardix {
namespace {

constexpr const char* kFrameString = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";

template <class Control>
std::vector<const Control*> onReportPage(std::span<const Control> controls)
{
    std::vector<const Control*> found;
    for (const Control& control : controls)
        if (control.page == Page::CreateReport)
            found.push_back(&control);
    return found;
}
const std::vector<const TextControl*> kReportTexts = onReportPage(controls::texts());
const std::vector<const ListControl*> kReportLists = onReportPage(controls::lists());

TEST(TypologyLoadingAString, TakesTheAttributesAndKeepsEveryControlOfTheReportPage)
{
    Typology typology;
    Description& description = typology.description;
    for (const TextControl* text : kReportTexts)
        controls::setText(description, *text, "typed into " + std::string(text->name));
    for (const ListControl* list : kReportLists)
        controls::select(description, *list, (description.*list->list).count() - 1);
    const Description before = description;

    typology.loadTaxonomy(kFrameString);

    EXPECT_EQ(description.resultE, kFrameString);
    for (const TextControl* text : kReportTexts)
        EXPECT_EQ(description.*text->text, before.*text->text) << text->name;
    for (const ListControl* list : kReportLists)
        EXPECT_EQ((description.*list->list).itemIndex(), (before.*list->list).itemIndex()) << list->name;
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
        Typology typology;
        typology.uploadPhoto(photo);
        typology.click(control);
        const bool resets = control.kind == ClickKind::Reset;
        EXPECT_EQ(typology.photo.isPlaced(), !resets);
        EXPECT_EQ(typology.photoPath().empty(), resets);
    }
}

} // namespace
} // namespace ardix
