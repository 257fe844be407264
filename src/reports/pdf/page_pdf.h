#pragma once

#include <string>
#include <vector>

namespace ardix::reports {

class PageTemplate;

// The template's page as a one-page PDF file, dated now. Throws ReportError.
std::string pagePdf(const PageTemplate& page);
// The same; the characters no installed font holds join `missing`, each once.
std::string pagePdf(const PageTemplate& page, std::vector<char32_t>& missing);

} // namespace ardix::reports
