#pragma once

// Helpers for reading back written PDF files with poppler's and qpdf's tools,
// which know nothing of how the files were made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ardix::reports::testing {

inline std::string quoted(const std::filesystem::path& path)
{
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The standard output of a command that must succeed.
inline std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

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

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ardix-reports-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

} // namespace ardix::reports::testing
