// ardix-userdoc SOURCE OUTPUT: writes the user-information PDF from its plain-text source.
#include "reports/files/report_files.h"
#include "reports/pdf/pdf_writer.h"
#include "reports/user_guide/user_guide.h"

#include <QDateTime>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// A build that sets SOURCE_DATE_EPOCH dates the guide by it, so that two builds of one source
// write the same file; otherwise the guide is dated when it is written. A malformed value
// fails the build rather than being ignored.
std::optional<ardix::reports::DocumentInformation> guideInformation()
{
    ardix::reports::DocumentInformation information;
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch)
        return information;
    const std::string_view text(epoch);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    information.begun = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return information;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: ardix-userdoc SOURCE.txt OUTPUT.pdf\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        std::cerr << "ardix-userdoc: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << source.rdbuf();

    const auto information = guideInformation();
    if (!information) {
        std::cerr << "ardix-userdoc: SOURCE_DATE_EPOCH is not a number of seconds\n";
        return 2;
    }
    try {
        using namespace ardix::reports;
        const std::vector<PageContent> pages = userguide::layout(userguide::parse(text.str()));
        writeFileAtomically(argv[2], writePdf(pages, *information).bytes);
    } catch (const ardix::reports::ReportError& error) {
        std::cerr << "ardix-userdoc: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
