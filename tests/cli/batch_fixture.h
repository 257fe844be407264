#pragma once

#include "batch_command.h"
#include "command_output.h"
#include "commands.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ardix::cli::testing {

// A folder with an inventory and an output folder for `ardix-cli batch`.
class BatchFixture : public ::testing::Test {
protected:
    std::string inventory() const { return (folder_.path() / "inventory.csv").string(); }
    std::filesystem::path outputFolder() const { return folder_.path() / "out"; }

    BatchRequest request(const std::string& csv) const
    {
        folder_.write("inventory.csv", csv);
        BatchRequest request;
        request.inventory = inventory();
        request.outputFolder = outputFolder().string();
        request.jobs = 2;
        return request;
    }

    static Output run(const BatchRequest& request)
    {
        std::ostringstream out, err;
        const int status = batchCommand(request, out, err);
        return {status, out.str(), err.str()};
    }

    Output batch(const std::string& csv) const { return run(request(csv)); }

    static std::set<std::string> filesIn(const std::filesystem::path& folder)
    {
        std::set<std::string> names;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        return names;
    }

    testing::TempFolder folder_;
};

inline std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A PDF file with the dates of its information entries blanked, the one part
// that differs between two writings of the same report.
inline std::string withoutDates(const std::filesystem::path& pdf)
{
    static const std::regex kDate("\\(D:[0-9]{14}\\)");
    return std::regex_replace(fileContents(pdf), kDate, "(D:)");
}

} // namespace ardix::cli::testing
