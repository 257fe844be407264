// ardix-userdoc SOURCE OUTPUT: writes the user-information PDF from its plain-text source.
#include "reports/pdf/pdf_writer.h"
#include "reports/report_files.h"
#include "reports/user_information/user_guide.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Reads the whole source, parses and lays it out, and writes the PDF with a default
// DocumentInformation. Exits with 2 on a wrong argument count, 1 when the source cannot be opened
// or a ReportError is thrown, else 0.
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

    try {
        using namespace ardix::reports;
        const std::vector<PageContent> pages = userguide::layout(userguide::parse(text.str()));
        // The PDF is built in memory first, so the output path is not touched if that fails.
        writeFileAtomically(argv[2], writePdf(pages, DocumentInformation{}).bytes);
    } catch (const ardix::reports::ReportError& error) {
        std::cerr << "ardix-userdoc: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
