/*
 * Checks what loading a string, clicking, starting afresh and restoring a snapshot change in a
 * Typology, and what they must leave alone. The tests bring it into a state unlike the starting
 * one, with report texts, list choices or a photo, then act on it and compare the description and
 * the photo. The report controls are picked out of the control tables once, before the tests run,
 * so a control added to that page is covered without a change here. Photos are real image files
 * that QImage writes into a temporary folder.
 */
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

// Only the first six segments are filled, three for each direction; the rest stay empty.
constexpr const char* kFrameString = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";

std::vector<Control> onReportPage(std::span<const Control> controls)
{
    std::vector<Control> found;
    for (Control control : controls)
        if (controls::row(control).page == Page::CreateReport)
            found.push_back(control);
    return found;
}
const std::vector<Control> kReportTexts = onReportPage(controls::texts());
const std::vector<Control> kReportLists = onReportPage(controls::lists());

// A small photo in the folder; its path.
std::string writePhoto(const testing::TemporaryFolder& folder)
{
    std::string photo = (folder / "house.jpg").string();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // gtest allows ASSERT only in functions that return void, so a failed save is recorded here
    // and the calling test carries on.
    EXPECT_TRUE(picture.save(QString::fromStdString(photo)));
    return photo;
}

TEST(TypologyLoadingAString, TakesTheAttributesAndKeepsEveryControlOfTheReportPage)
{
    Typology typology;
    Description& description = typology.description;
    // Each text contains its control's own name, so a value that landed in another control would
    // show. Each list takes its last item; for an empty list the index is -1, which means no
    // choice.
    for (Control text : kReportTexts)
        controls::setText(description, text, "typed into " + std::string(nameOf(text)));
    for (Control list : kReportLists)
        controls::select(description, list, (description.*controls::row(list).list).count() - 1);
    // This has to be a copy, because the reference above follows what loadTaxonomy() changes.
    const Description before = description;

    typology.loadTaxonomy(kFrameString);

    EXPECT_EQ(description.resultE, kFrameString);
    for (Control text : kReportTexts)
        EXPECT_EQ(description.*controls::row(text).text, before.*controls::row(text).text) << nameOf(text);
    for (Control list : kReportLists)
        EXPECT_EQ((description.*controls::row(list).list).itemIndex(), (before.*controls::row(list).list).itemIndex())
            << nameOf(list);
}

TEST(TypologyClicks, OnlyResetRemovesThePhoto)
{
    const testing::TemporaryFolder folder;
    const std::string photo = writePhoto(folder);

    for (Control control : controls::clickables()) {
        SCOPED_TRACE(nameOf(control));
        // A new Typology for each control keeps one click from acting on what an earlier one left
        // behind.
        Typology typology;
        typology.uploadPhoto(photo);
        typology.click(control);
        const bool resets = controls::row(control).kind == ControlKind::Reset;
        EXPECT_EQ(typology.photo.isPlaced(), !resets);
        EXPECT_EQ(typology.photoPath().empty(), resets);
    }
}

// Unlike Reset, which keeps the two options and the report page.
TEST(TypologyStartingAfresh, GivesTheStartingDescriptionWithoutAPhoto)
{
    const testing::TemporaryFolder folder;
    const std::string photo = writePhoto(folder);
    Typology typology;
    typology.uploadPhoto(photo);
    for (Control text : kReportTexts)
        controls::setText(typology.description, text, "typed");
    // Changes something besides the texts, so the comparison with a default Description fails if
    // startAfresh() leaves this option as clicked.
    typology.click(Control::OmitUnknown);

    typology.startAfresh();

    EXPECT_EQ(typology.description, Description());
    EXPECT_FALSE(typology.photo.isPlaced());
    EXPECT_TRUE(typology.photoPath().empty());
}

TEST(TypologySnapshots, RestoreTheDescriptionAndThePhotoInBothFrames)
{
    const testing::TemporaryFolder folder;
    const std::string photo = (folder / "house.png").string();
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(QString::fromStdString(photo)));

    Typology typology;
    const Typology::Snapshot empty = typology.snapshot();
    controls::select(typology.description, Control::MaterialX, 3);
    typology.uploadPhoto(photo);
    const Typology::Snapshot described = typology.snapshot();
    // Taken from the full template alone but expected of both after the restore, so the two must
    // place the photo in the same rectangle.
    const reports::Rect frame = typology.templates.full.pictureRect();
    // If both snapshots were equal, the restores below would prove nothing.
    ASSERT_NE(described, empty);

    typology.restore(empty);
    EXPECT_EQ(typology.snapshot(), empty);
    EXPECT_EQ(typology.description, Description());
    EXPECT_TRUE(typology.photoPath().empty());
    for (const reports::PageTemplate* page : {&typology.templates.full, &typology.templates.reduced}) {
        EXPECT_TRUE(page->picture().isNull());
        EXPECT_EQ(page->text("warning"), "Picture not available");
    }

    typology.restore(described);
    EXPECT_EQ(typology.snapshot(), described);
    for (const reports::PageTemplate* page : {&typology.templates.full, &typology.templates.reduced}) {
        EXPECT_EQ(page->picture(), described.photo->bitmap);
        EXPECT_EQ(page->pictureRect(), frame);
        EXPECT_EQ(page->text("warning"), "");
    }
}

} // namespace
} // namespace ardix
