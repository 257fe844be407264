/*
 * Prepares an inventory in a temporary folder, runs the batch command on it within the test's own
 * process and gathers what it leaves behind. A test gets its request from request(), which also
 * writes the CSV text, may change the options in it, and passes it to run() for the status and
 * both output streams; batch() does the two in one step. filesIn() then lists the folder, and
 * withoutDates() makes two PDF files comparable.
 */
#pragma once

#include "cli/batch_command.h"
#include "cli/commands.h"
#include "command_output.h"
#include "file_text.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace ardix::testing {

// A folder with an inventory and an output folder for `ardix-cli batch`.
class BatchFixture : public ::testing::Test {
protected:
    std::string inventory() const { return (folder_.path() / "inventory.csv").string(); }
    std::filesystem::path outputFolder() const { return folder_.path() / "out"; }

    cli::BatchRequest request(const std::string& csv) const
    {
        folder_.write("inventory.csv", csv);
        cli::BatchRequest request;
        request.inventory = inventory();
        request.outputFolder = outputFolder().string();
        request.jobs = 2;
        return request;
    }

    static cli::Output run(const cli::BatchRequest& request)
    {
        std::ostringstream out, err;
        const int status = cli::batchCommand(request, out, err);
        return {status, out.str(), err.str()};
    }

    cli::Output batch(const std::string& csv) const { return run(request(csv)); }

    static std::set<std::string> filesIn(const std::filesystem::path& folder)
    {
        std::set<std::string> names;
        // Iterating a folder that does not exist would throw; here it gives the empty set.
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        return names;
    }

    TemporaryFolder folder_;
};

// A PDF file with the dates of its information entries blanked, the one part
// that differs between two writings of the same report. libharu writes them as
// (D:YYYYMMDDHHMMSS...), cairo as (YYYYMMDDHHMMSS).
inline std::string withoutDates(const std::filesystem::path& pdf)
{
    constexpr std::size_t kDigits = 14;
    std::string text = readFile(pdf);
    for (std::string_view entry : {"/CreationDate (", "/ModDate ("}) {
        for (std::size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) {
            std::size_t digits = at + entry.size();
            if (text.compare(digits, 2, "D:") == 0)
                digits += 2;
            // The size is checked first: near the end of the text substr() would return fewer than
            // 14 characters, which could all be digits.
            const bool isDate = text.size() >= digits + kDigits &&
                std::ranges::all_of(std::string_view(text).substr(digits, kDigits),
                                    [](char c) { return c >= '0' && c <= '9'; });
            // Taken out, not overwritten: (D:YYYYMMDDHHMMSS+01'00') becomes (D:+01'00').
            if (isDate)
                text.erase(digits, kDigits);
        }
    }
    return text;
}

} // namespace ardix::testing
