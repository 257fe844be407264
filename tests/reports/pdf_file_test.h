#pragma once

#include "reports/files/report_files.h"
#include "reports/pdf/pdf_writer.h"
#include "temporary_folder.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ardix::reports {

// When the documents of the tests were begun: one moment, so that a file comes out the same
// from one run to the next.
inline const QDateTime kBegun(QDate(2024, 3, 5), QTime(14, 7, 9));

// A folder to write PDF documents into for reading them back with poppler's and qpdf's tools.
class PdfFileTest : public ::testing::Test {
protected:
    // Writes the pages as one document; the characters no installed font holds are kept in missing_.
    std::filesystem::path write(const std::vector<PageContent>& pages, const std::string& name = "page.pdf")
    {
        const WrittenPdf written = writePdf(pages, {.begun = kBegun});
        std::filesystem::path path = folder_ / name;
        writeFileAtomically(path.string(), written.bytes);
        missing_ = written.missingCharacters;
        return path;
    }

    std::vector<char32_t> missing_;
    testing::TemporaryFolder folder_;
};

} // namespace ardix::reports
