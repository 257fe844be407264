/*
 * Checks how baseName() turns the path a user chose into the base of the report names: it removes
 * each lower-case ".pdf" from the last part of the path and leaves the folders alone.
 */
#include "reports/typology/report_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace ardix::reports {
namespace {

struct BaseNameCase {
    std::string chosen;
    std::string base;
};

void PrintTo(const BaseNameCase& c, std::ostream* os) { *os << c.chosen; }

class BaseName : public ::testing::TestWithParam<BaseNameCase> { };

TEST_P(BaseName, RemovesEveryLowerCasePdfFromTheFileName) { EXPECT_EQ(baseName(GetParam().chosen), GetParam().base); }

// A match needs no word end, so "my.pdfs.pdf" becomes "mys"; the ".pdf" that forms when
// "x..pdfpdf" is shortened isn't scanned again.
INSTANTIATE_TEST_SUITE_P(
    ChosenPaths, BaseName,
    ::testing::Values(BaseNameCase{"/r/house.pdf", "/r/house"}, BaseNameCase{"/r/house", "/r/house"},
                      BaseNameCase{"/r/house.PDF", "/r/house.PDF"}, BaseNameCase{"/r/a.pdf.d/x.pdf", "/r/a.pdf.d/x"},
                      BaseNameCase{"/r/house.pdf.pdf", "/r/house"}, BaseNameCase{"/r/my.pdfs.pdf", "/r/mys"},
                      BaseNameCase{"/r/x..pdfpdf", "/r/x.pdf"}, // one pass, left to right
                      BaseNameCase{"house.pdf", "house"}, BaseNameCase{"/r/", "/r/"}));

} // namespace
} // namespace ardix::reports
