#include "document/typology_report.h"

#include "model/taxonomy_decoder.h"
#include "report_string_text.h"
#include "reports/typology/report_rows.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ardix {
namespace {

using reports::BoxChange;
using reports::ReportKind;
using testing::PdfTextOrder;

// A page that prints the string, and the request that writes it.
struct StringPage {
    const char* name;
    ReportKind kind;
    bool feedback; // the feedback page, written beside the main one
};

constexpr StringPage kStringPages[] = {
    {"full", ReportKind::Full, false},
    {"reduced", ReportKind::Reduced, false},
    {"feedback", ReportKind::Reduced, true},
};

// The reduced page holds 20 attributes: unticked, every description fits it.
std::vector<BoxChange> noTicks()
{
    std::vector<BoxChange> ticks;
    for (Control box : reports::chooserBoxes())
        ticks.push_back({box, false});
    return ticks;
}

struct PrintedString {
    const char* name;
    std::string canonical; // the string the description writes
};

void PrintTo(const PrintedString& c, std::ostream* os) { *os << c.name; }

class ReportStringText : public ::testing::TestWithParam<PrintedString> {
protected:
    std::string write(Typology& typology, const StringPage& page)
    {
        const ReportRequest request{.ticks = noTicks(),
                                    .feedback = page.feedback,
                                    .kind = page.kind,
                                    .where = (folder_ / page.name).string() + ".pdf"};
        const std::vector<std::string> files = writeReport(typology, request).files;
        const auto written = std::ranges::find_if(
            files, [&](const std::string& file) { return file.ends_with("_feedback.pdf") == page.feedback; });
        EXPECT_NE(written, files.end()) << page.name;
        return written == files.end() ? std::string() : *written;
    }

    testing::TemporaryFolder folder_;
};

// What a user copies from the page reads back as the description's string: as
// report text, the page's blanks before "/" and its line breaks taken out.
TEST_P(ReportStringText, ReadsBackAsTheDescriptionsString)
{
    const std::string& canonical = GetParam().canonical;
    Typology typology;
    typology.loadTaxonomy(canonical);
    ASSERT_EQ(typology.description.resultE, canonical);

    for (const StringPage& page : kStringPages) {
        const std::string pdf = write(typology, page);
        for (PdfTextOrder order : {PdfTextOrder::Reading, PdfTextOrder::Layout, PdfTextOrder::Raw}) {
            const std::string copied = testing::taxonomyTextOfPdf(pdf, order);
            SCOPED_TRACE(std::string(page.name) + " page, " + testing::nameOf(order) + ": " + copied);
            const DecodeResult read = decodeTaxonomy(copied);
            ASSERT_TRUE(read.ok()) << read.error;
            EXPECT_EQ(read.form, StringForm::ReportText);
            EXPECT_EQ(read.canonical, canonical);
        }
    }
}

// Short strings stay on one line of every page; the long ones wrap on the
// reduced and feedback pages, before a "/" or at a blank typed into a value,
// and on the full page too where its smallest size cannot hold them.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ReportStringText,
    ::testing::Values(
        PrintedString{"UnknownCodesOmitted", "DX/CR/LFM/DY/CR/LFM//////////"},
        PrintedString{"UnknownCodesWritten",
                      "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                      "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
        PrintedString{"ManyAttributesWrapBeforeASlash",
                      "DX+PF/MR+CLBRS+RS+MOC/LWAL+DNO/DY+OF/MR+CLBRS+RS+MOC/LWAL+DNO/YBET:early 1950,late 1970/"
                      "HBET:4,6+HBEX:1+HFEX:2+HD:10/COM/BPI/PLFR/IRIR/EWMA/RSH1+RMT2/FC+FC1/FOSSL"},
        PrintedString{"WrapAtATypedBlank",
                      "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:built in the years after the war by the local "
                      "builders of the town and the valley around it, some of them later/HEX:3/RES+RES1///////"},
        PrintedString{"GreekInEmbeddedFonts",
                      "DX+PF/W+WHE/LPB+DUC/DY+OF/W+WHE/LPB+DUC/YEX:χτισμένο μετά τον πόλεμο από τους ντόπιους "
                      "χτίστες της πόλης και της κοιλάδας γύρω της/HEX:2+HBEX:0+HFEX:1+HD:0/OCO/BPD/PLFR////////"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix
