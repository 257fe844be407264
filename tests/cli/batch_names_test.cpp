// The base names `ardix-cli batch` gives the report files of its rows.
#include "cli/report_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace ardix::cli {
namespace {

// Checks how texts become base names of files. One table pairs raw texts with the name
// safeBaseName has to return for them, and two further tests feed a ReportNames object a series of
// names, where an answer depends on the names given out before it.
struct SafeNameCase {
    const char* name;
    std::string text;
    std::string safe;
};

void PrintTo(const SafeNameCase& c, std::ostream* os) { *os << c.name; }

class MadeSafe : public ::testing::TestWithParam<SafeNameCase> { };

TEST_P(MadeSafe, ForAFileName) { EXPECT_EQ(safeBaseName(GetParam().text), GetParam().safe); }

const std::string kLong(250, 'a');

// In "  ../x  " the slash becomes an underscore and the blanks and dots around it go, leaving
// "_x". Taking ".pdf" out of "x.p.pdfdf" joins up a new ".pdf", so one pass is not enough. The
// limit counts bytes: 199 letters and a two-byte character make 201, and half a character must not
// stay.
INSTANTIATE_TEST_SUITE_P(ReportNames, MadeSafe,
                         ::testing::Values(SafeNameCase{"PlainNamesStay", "Timber house (1920)", "Timber house (1920)"},
                                           SafeNameCase{"FolderSeparators", "a/b\\c", "a_b_c"},
                                           SafeNameCase{"ControlCharacters", "Line\none\x7F", "Line_one_"},
                                           SafeNameCase{"NoWayUpAndNoHiddenFile", "  ../x  ", "_x"},
                                           SafeNameCase{"DotsAlone", "...", ""}, SafeNameCase{"BlanksAlone", "   ", ""},
                                           SafeNameCase{"PdfIsTakenOutAsTheWriterWould", "house.pdf", "house"},
                                           SafeNameCase{"PdfIsTakenOutUntilNoneIsLeft", "x.p.pdfdf", "x"},
                                           SafeNameCase{"UpperCaseExtensionStays", "house.PDF", "house.PDF"},
                                           SafeNameCase{"CutTo200Bytes", kLong, std::string(200, 'a')},
                                           SafeNameCase{"CutBeforeAWholeCharacter", std::string(199, 'a') + "\xC3\xA9",
                                                        std::string(199, 'a')},
                                           SafeNameCase{"NoBlankAtTheCut", std::string(199, 'a') + " b",
                                                        std::string(199, 'a')}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ReportNames, AreUniqueOverEveryFileOfTheRun)
{
    ReportNames names;
    std::vector<std::string> claimed;
    // The fourth name finds House-2 given out and moves on to House-3. House_report and
    // House_feedback clash with the files that belong to House, although nobody claimed those
    // names themselves.
    for (const char* name : {"House", "House", "house", "House", "House_report", "House-2", "House_feedback"})
        claimed.push_back(names.claim(name));
    EXPECT_EQ(claimed,
              (std::vector<std::string>{"House", "House-2", "house", "House-3", "House_report-2", "House-2-2",
                                        "House_feedback-2"}));
}

TEST(ReportNames, NumberedNamesStayWithinTheLimit)
{
    ReportNames names;
    const std::string longest(kMaxBaseNameBytes, 'a');
    EXPECT_EQ(names.claim(longest), longest);
    // The number takes its two bytes from the end of the name.
    EXPECT_EQ(names.claim(longest), std::string(kMaxBaseNameBytes - 2, 'a') + "-2");
}

} // namespace
} // namespace ardix::cli
