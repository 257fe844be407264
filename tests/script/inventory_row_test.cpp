/*
 * Checks how one row of an inventory becomes a typology. readRowString repairs and decodes the
 * taxonomy string first, and describeRow takes that result along with the row and the inventory's
 * folder to fill in the texts, the country and the photo. A row that cannot be described throws
 * RowRefused, whereas readRowString reports a string it cannot read inside the RowString it
 * returns.
 */
#include "script/inventory_row.h"

#include "model/controls.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ardix {
namespace {

// Fifteen slashes part sixteen segments, and an empty segment keeps its slash. The ten at the end
// therefore belong to the string and cannot be trimmed.
constexpr const char* kFrameString = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";

// The smallest row that can be described; each test sets only the cells it is about.
InventoryRow frameRow()
{
    InventoryRow row;
    row.taxonomy = kFrameString;
    return row;
}

// The control's table row holds a pointer to a member of the description, so this reads the very
// field the control edits. It fits only controls that hold a text, and the reference lives no
// longer than the typology.
const std::string& text(const Typology& typology, Control control)
{
    return typology.description.*controls::row(control).text;
}

TEST(InventoryRowDescribed, TypesItsTextsAndChoosesItsCountryOnTheString)
{
    InventoryRow row = frameRow();
    row.title = "Frame house";
    row.authors = "A. Builder";
    row.region = "Λακωνία";
    row.summary = "Two storeys";
    row.feedback = "Codes are clear.";
    row.country = "Albania";
    Typology typology;

    // The empty options mean no alias table, and the folder can be empty because the row names no
    // photo.
    describeRow(typology, row, readRowString(row.taxonomy, {}), {});

    EXPECT_EQ(typology.description.resultE, kFrameString);
    EXPECT_EQ(text(typology, Control::ReportTitle), row.title);
    EXPECT_EQ(text(typology, Control::Authors), row.authors);
    EXPECT_EQ(text(typology, Control::Region), row.region);
    EXPECT_EQ(text(typology, Control::Observations), row.summary);
    EXPECT_EQ(text(typology, Control::Feedback), row.feedback);
    const AttributeList& countries = typology.description.*controls::row(Control::Country).list;
    // The list keeps its choice as an index, so the label is read back through it.
    EXPECT_EQ(countries.labels()[static_cast<std::size_t>(countries.itemIndex())], "Albania");
    EXPECT_FALSE(typology.photo.isPlaced());
}

TEST(InventoryRowDescribed, TakesItsPhotoFromTheInventorysFolder)
{
    const testing::TemporaryFolder folder;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "house.bmp").string()), "BMP"));
    InventoryRow row = frameRow();
    row.photo = "house.bmp";
    Typology typology;

    // The row holds a bare file name; the folder passed last is what turns it into the path
    // checked below.
    describeRow(typology, row, readRowString(row.taxonomy, {}), folder.path());

    EXPECT_TRUE(typology.photo.isPlaced());
    EXPECT_EQ(typology.photoPath(), (folder / "house.bmp").string());
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores.
    const char* name;
    // Spoils one cell of a row that is otherwise fine, so the reason can only come from that cell.
    std::function<void(InventoryRow&)> change;
    std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedRow : public ::testing::TestWithParam<RefusedCase> { };

// What is refused comes back as one line, its cells escaped; checkRow refuses
// before any typology is made, describeRow as it makes it.
TEST_P(RefusedRow, SaysWhy)
{
    InventoryRow row = frameRow();
    GetParam().change(row);
    try {
        checkRow(row);
        Typology typology;
        // The folder does not exist, and its name appears in the message expected for the missing
        // photo.
        describeRow(typology, row, readRowString(row.taxonomy, {}), "/nowhere");
        ADD_FAILURE() << "described";
    } catch (const RowRefused& refused) {
        EXPECT_EQ(refused.what(), GetParam().reason);
    }
}

// Byte positions count from 1: in "a\xC3.jpg" the lead byte at 2 is named, because the dot after
// it does not continue the character. The expected texts hold a written-out backslash escape where
// the cell held the raw byte, and this is how the reason stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRow,
    ::testing::Values(RefusedCase{"ReaderProblem",
                                  [](InventoryRow& row) { row.problem = "2 fields where the header has 9 fields"; },
                                  "2 fields where the header has 9 fields"},
                      RefusedCase{"IdNotUtf8", [](InventoryRow& row) { row.id = "id\xFF"; },
                                  "id \"id\\xFF\": invalid UTF-8 at byte 3"},
                      RefusedCase{"PhotoNameNotUtf8", [](InventoryRow& row) { row.photo = "a\xC3.jpg"; },
                                  "photo \"a\\xC3.jpg\": invalid UTF-8 at byte 2"},
                      RefusedCase{"String", [](InventoryRow& row) { row.taxonomy = "BAD+STRING"; },
                                  "taxonomy string \"BAD+STRING\": unknown code \"BAD\": no segment takes it, so the "
                                  "part \"BAD+STRING\" cannot be placed"},
                      RefusedCase{"TitleNotUtf8", [](InventoryRow& row) { row.title = "caf\xE9"; },
                                  "title \"caf\\xE9\": invalid UTF-8 at byte 4"},
                      RefusedCase{"Country", [](InventoryRow& row) { row.country = "Atlantis"; },
                                  "unknown country \"Atlantis\" (ardix-cli list CountriesCB names them)"},
                      RefusedCase{"MissingPhotoEscaped", [](InventoryRow& row) { row.photo = "a\x1b[2Jb.jpg"; },
                                  "Cannot open file \"/nowhere/a\\x1B[2Jb.jpg\". No such file or directory"}),
    [](const auto& row) { return std::string(row.param.name); });

// A row's string as readRowString reads it, through a table of the user's.
struct StringCase {
    const char* name;
    const char* written;
    StringForm form;
    const char* canonical; // empty: refused
    std::string refusal; // the start of why
    // Codes the repair left out, with the sign that joined them, as in "+QQ".
    std::vector<std::string> dropped;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class RowStringRead : public ::testing::TestWithParam<StringCase> { };

TEST_P(RowStringRead, RepairsThenReadsAnyForm)
{
    AliasTable table;
    // With these aliases "H:2" is read as "HEX:2" and "MRF" as "LFM". The lower-case "h:2" of the
    // Reordered case shows that case does not matter.
    table.addAlias("H:", "HEX:", 2);
    table.addAlias("MRF", "LFM", 3);
    table.finish();
    const RowString read = readRowString(GetParam().written, {&table, true});
    EXPECT_EQ(read.decoded.canonical, GetParam().canonical);
    // Every string starts with an empty one, so this line proves nothing for accepted cases; the
    // check of ok() below covers them.
    EXPECT_TRUE(read.refusal.starts_with(GetParam().refusal)) << read.refusal;
    EXPECT_EQ(read.ok(), GetParam().refusal.empty());
    // A refused string has no form to compare, and the form in those cases merely fills the field.
    if (read.ok()) {
        EXPECT_EQ(read.decoded.form, GetParam().form);
    }
    EXPECT_EQ(read.repaired.droppedCodes, GetParam().dropped);
}

// In the Compact case "CR/LFM" is stated once and comes back under both DX and DY, and "H:2" lands
// as "HEX:2" in the eighth segment. Reordered gives the same result from parts in another order.
// RefusedAsRepaired ends up with two "HEX:" parts, and its refusal quotes the string both as
// written and as repaired, so that a user can recognise their own cell.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowStringRead,
    ::testing::Values(
        StringCase{"Canonical", kFrameString, StringForm::Canonical, kFrameString, "", {}},
        StringCase{"Compact", "CR/LFM/H:2", StringForm::Compact, "DX/CR/LFM/DY/CR/LFM//HEX:2////////", "", {}},
        StringCase{"Reordered", "h:2/CR/MRF", StringForm::Reordered, "DX/CR/LFM/DY/CR/LFM//HEX:2////////", "", {}},
        StringCase{"ReportText",
                   "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC / / / / / / / / / /",
                   StringForm::ReportText,
                   kFrameString,
                   "",
                   {}},
        StringCase{"UnknownCodeLeftOut",
                   "CR/LFM+QQ/HEX:2",
                   StringForm::Compact,
                   "DX/CR/LFM/DY/CR/LFM//HEX:2////////",
                   "",
                   {"+QQ"}},
        // Dropping every code would leave nothing stated: the string is refused as it stands.
        StringCase{"NothingLeft",
                   "CR-LFM",
                   StringForm::Canonical,
                   "",
                   "taxonomy string \"CR-LFM\": \"CR-LFM\" looks like a code of another classification scheme",
                   {}},
        StringCase{"RefusedAsRepaired",
                   "CR/LFM/H:2/H:3",
                   StringForm::Canonical,
                   "",
                   "taxonomy string \"CR/LFM/H:2/H:3\" read as \"CR/LFM/HEX:2/HEX:3\": ",
                   {}}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace ardix
