#pragma once

// The taxonomy string's text on a written report page, as pdftotext gives it
// back: what a user copies from the page to read it again.

#include "shell_commands.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace ardix::testing {

// pdftotext's orders of a page's text: reading order (its default), the
// page's layout (-layout), and the order the page draws it (-raw).
enum class PdfTextOrder {
    Reading,
    Layout,
    Raw,
};

inline const char* nameOf(PdfTextOrder order)
{
    switch (order) {
    case PdfTextOrder::Reading: return "reading order";
    case PdfTextOrder::Layout: return "-layout";
    case PdfTextOrder::Raw: return "-raw";
    }
    return "";
}

inline std::string pdfText(const std::filesystem::path& pdf, PdfTextOrder order)
{
    const std::string option = order == PdfTextOrder::Reading ? "" : std::string(nameOf(order)) + " ";
    return run("pdftotext " + option + quoted(pdf) + " -");
}

// The lines of the string's box, each with its line break. In reading and
// layout order they follow the caption "Taxonomy string:"; in drawing order
// the box stands before or after its caption, as the page's template lists
// them, and begins with the string's first code, "DX". The box ends at the
// empty line below it or at the next label, whose text ends in ":" (the
// caption among them).
inline std::string taxonomyTextOfPage(const std::string& pageText, PdfTextOrder order)
{
    const bool drawn = order == PdfTextOrder::Raw;
    std::istringstream lines(pageText);
    std::string line;
    while (std::getline(lines, line) && !(drawn ? line.starts_with("DX") : line == "Taxonomy string:")) { }
    std::string text = drawn ? line + '\n' : std::string();
    while (std::getline(lines, line) && !line.empty() && !line.ends_with(':') && !line.starts_with('\f'))
        text += line + '\n';
    return text;
}

inline std::string taxonomyTextOfPdf(const std::filesystem::path& pdf, PdfTextOrder order)
{
    return taxonomyTextOfPage(pdfText(pdf, order), order);
}

} // namespace ardix::testing
