#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardix {

// The string that a report page prints, from the page's text as a PDF viewer
// or pdftotext gives it back. The page writes a blank before every "/" and
// wraps the string at blanks, so a line break stands before a "/" or for a
// blank typed into a value. Exactly those blanks and line breaks are taken out,
// so that a typed value's own blanks stay; two slashes that meet lost the
// blank between them to the text tool. None when the text is not in that
// shape: no "/", or one without a blank, a line break or a "/" before it.
std::optional<std::string> stringOfReportText(std::string_view text);

} // namespace ardix
