/*
 * Feeds argument lists to readCommandLine and checks the exit status and description file it
 * reports, then checks which arguments choosesStyle counts as choosing a style. The lists mix Qt's
 * own options, in their one-dash and two-dash forms, with the program's.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>

namespace ardix {
namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments; // after the program's name
    // Empty when the arguments ask for no exit; the rows below expect 0 for help and version and 2
    // for an unknown option or a second file.
    std::optional<int> exitStatus;
    QString descriptionFile;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class ReadCommandLine : public testing::TestWithParam<CommandLineCase> { };

TEST_P(ReadCommandLine, PassesOverQtsOwnOptions)
{
    const CommandLine read = readCommandLine(QStringList{"ardix"} + GetParam().arguments);
    EXPECT_EQ(read.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(read.descriptionFile, GetParam().descriptionFile);
}

// An option's separate value must be passed over with it: in "-style fusion house.ardix" the file
// is house.ardix, and fusion must not count as a first of two files.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLine,
    testing::Values(CommandLineCase{"StyleAndFile", {"-style", "fusion", "house.ardix"}, std::nullopt, "house.ardix"},
                    CommandLineCase{
                        "StyleSheetIsNoHelp", {"-stylesheet", "dark.qss", "house.ardix"}, std::nullopt, "house.ardix"},
                    CommandLineCase{"EveryForm",
                                    {"--platform", "offscreen", "-reverse", "--stylesheet=a.qss", "-qwindowtitle", "T"},
                                    std::nullopt,
                                    ""},
                    CommandLineCase{"QtOptionsBeforeHelp", {"-style", "fusion", "--help"}, 0, ""},
                    CommandLineCase{"Version", {"-version"}, 0, ""},
                    CommandLineCase{"UnknownOption", {"--frobnicate"}, 2, ""},
                    CommandLineCase{"SingleDashUnknownOption", {"-frobnicate"}, 2, ""},
                    CommandLineCase{"TwoFiles", {"first.ardix", "second.ardix"}, 2, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(QtOptions, AStyleIsChosenOnlyByTheStyleOption)
{
    EXPECT_TRUE(choosesStyle({"ardix", "-style", "fusion"}));
    EXPECT_TRUE(choosesStyle({"ardix", "--style=windows"}));
    // "-stylesheet" begins with "-style", so comparing only the beginning would give the wrong
    // answer here.
    EXPECT_FALSE(choosesStyle({"ardix", "-stylesheet", "a.qss"}));
    EXPECT_FALSE(choosesStyle({"ardix", "house.ardix"}));
    EXPECT_FALSE(choosesStyle({"-style"})) << "the program's own name";
}

} // namespace
} // namespace ardix
