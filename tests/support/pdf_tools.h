#pragma once

// Helpers for reading back written PDF files with poppler's and qpdf's tools,
// which know nothing of how the files were made.

#include "shell_commands.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::testing {

// The text with every run of blanks made one space, for reading tools' aligned columns.
inline std::string squeezed(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    }
    return out;
}

// The file with its streams uncompressed and its objects laid out plainly.
inline std::string qdf(const std::filesystem::path& pdf)
{
    return run("qpdf --qdf --object-streams=disable " + quoted(pdf) + " -");
}

// A word as pdftotext -bbox finds it: its box in points from the page's top-left corner.
struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text; // UTF-8
};

inline std::vector<Word> words(const std::filesystem::path& pdf)
{
    const std::string html = run("pdftotext -bbox " + quoted(pdf) + " -");
    std::vector<Word> found;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        Word word;
        char text[1024] = {};
        constexpr const char* kWordLine = " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%1023[^<]";
        if (std::sscanf(line.c_str(), kWordLine, &word.xMin, &word.yMin, &word.xMax, &word.yMax, text) == 5) {
            word.text = text;
            found.push_back(word);
        }
    }
    return found;
}

// pdftotext wraps a right-to-left line in embedding marks (U+202B, U+202C) and
// splits Arabic words where joined letters leave a gap; what is left is the
// text in the order it is read.
inline std::string withoutMarksAndSpaces(std::string text)
{
    for (std::string_view mark : {"\u202B", "\u202C", " "}) {
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.erase(at, mark.size());
    }
    return text;
}

// The rows of pdffonts for the file, past its heading: one font a row.
inline std::vector<std::string> fontRows(const std::filesystem::path& pdf)
{
    std::istringstream table(squeezed(run("pdffonts " + quoted(pdf))));
    std::vector<std::string> rows;
    std::string line;
    std::getline(table, line);
    std::getline(table, line); // past the heading and its rule
    while (std::getline(table, line))
        rows.push_back(line);
    return rows;
}

} // namespace ardix::testing
