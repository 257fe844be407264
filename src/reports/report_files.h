#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ardix::reports {

class PageTemplate;

// A report file that could not be written. The message is UTF-8 and ready to
// show, e.g. Cannot create file "/home/ana/house.pdf". Permission denied
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The chosen path less every ".pdf" (exactly so, lower case) in its file name;
// folder names are left alone. "/r/house.pdf" and "/r/house" give "/r/house".
std::string baseName(const std::string& chosenPath);

// Creates or replaces the file at `path` (a native, UTF-8 path) with `bytes`.
// The bytes go to a temporary file in the same folder, which replaces the
// target only once it is complete, so a failed write leaves neither a
// truncated file nor a damaged older one. Throws ReportError.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// Writes the template's page as a one-page PDF file at `path`, dated now.
// Throws ReportError.
void writePage(const PageTemplate& page, const std::string& path);

// Asks the desktop to open the file with its default viewer; whether it does is not examined.
void openFile(const std::string& path);

} // namespace ardix::reports
