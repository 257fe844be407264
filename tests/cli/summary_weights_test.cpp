// `ardix-cli summary --weight` with weights far beyond what integers hold:
// every output writes them as they are, and a sum a double cannot hold is
// refused rather than written as infinity or no number.
#include "command_output.h"
#include "file_text.h"
#include "pdf_tools.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::cli {
namespace {

// Gives the summary command two rows with extreme weights and follows them into every kind of
// output. writeInventory() has to come before cli(), which reads inventory.csv from the fixture's
// folder. The two taxonomies differ in height, so grouping by height yields one value for each
// weight. One suite expects sums that a double can hold to appear in text, PDF, charts, CSV and
// JSON; the other expects sums beyond that to be refused with no output left behind.
constexpr const char* kThreeStoreys = "CR/LFM+DUC/HEX:3";
constexpr const char* kTwoStoreys = "MUR/HEX:2";

class SummaryWeights : public ::testing::Test {
protected:
    // An inventory of one three-storey row, then one two-storey row, weighing these.
    void writeInventory(const std::string& threeStoreys, const std::string& twoStoreys)
    {
        // The weights go in as text, so the program reads the very spelling of the case, such as
        // 1.5e300.
        folder_.write("inventory.csv",
                      std::string("taxonomy,number\n") + kThreeStoreys + ',' + threeStoreys + '\n' + kTwoStoreys + ',' +
                          twoStoreys + '\n');
    }

    Output cli(const std::string& arguments)
    {
        const std::string command = "cd " + testing::quoted(folder_.path()) +
            " && COLUMNS=80 '" ARDIX_CLI_PATH "' summary --weight number --by height " + arguments +
            " inventory.csv >stdout 2>stderr";
        // The braces fix the order: the command runs first, then its output files are read.
        return {testing::exitStatus(command), read("stdout"), read("stderr")};
    }

    std::string read(const std::string& name) const { return testing::readFile(folder_ / name); }

    // The texts of the charts written into `folder`, one after the other.
    std::string svgTexts(const std::string& folder) const
    {
        std::string texts;
        // The folder is listed in no particular order, so the joined text is good for searching
        // but not for comparing as a whole. Matching by local-name() finds the text elements
        // whatever namespace the chart declares.
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / folder))
            texts +=
                testing::run("xmllint --xpath '//*[local-name()=\"text\"]/text()' " + testing::quoted(entry.path()));
        return texts;
    }

    testing::TemporaryFolder folder_;
};

// No output may hold an infinity or a value that is no number, in any
// spelling: no such word stands alone in it.
void expectOnlyNumbers(const std::string& output)
{
    std::string lower = output;
    // tolower() is defined only for values of unsigned char, so a negative char must not reach it.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    // The word null is included because the JSON library writes a number that is not finite as
    // null.
    for (const std::string_view word : {"inf", "infinity", "nan", "null"}) {
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            // Only letters count as neighbours: "inf" in "information" is passed over, while
            // "inf," or "-inf" is reported. The ends of the text are tested first, so no index
            // goes out of range.
            const bool alone = (at == 0 || !isLetter(lower[at - 1])) &&
                (at + word.size() == lower.size() || !isLetter(lower[at + word.size()]));
            EXPECT_FALSE(alone) << word << " in " << output;
        }
    }
}

double number(const std::string& text)
{
    double value = 0;
    // The whole text has to be a number; a sign of trailing characters, such as a thousands
    // separator, fails the test. from_chars does not depend on the locale.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

struct LargeCase {
    const char* name;
    std::string threeStoreys, twoStoreys; // the weight cells
    std::string total, threeStoreysShown, twoStoreysShown; // as people read them
};

class SummaryLargeWeights : public SummaryWeights, public ::testing::WithParamInterface<LargeCase> { };

TEST_P(SummaryLargeWeights, AreWrittenAsTheyAreInEveryOutput)
{
    const LargeCase& c = GetParam();
    writeInventory(c.threeStoreys, c.twoStoreys);
    // Read from the same cells as the program reads, so the sums further down can be compared
    // exactly.
    const double three = number(c.threeStoreys), two = number(c.twoStoreys);

    const Output text = cli("--pdf overview.pdf --svg charts");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Total number: " + c.total + '\n'), std::string::npos) << text.out;
    // The spaces on both sides make the weight a cell of its own; a bare 0 would also be found
    // inside 1e+20.
    EXPECT_NE(text.out.find(" " + c.threeStoreysShown + " "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" " + c.twoStoreysShown + " "), std::string::npos) << text.out;
    expectOnlyNumbers(text.out);

    const std::string pdf =
        testing::squeezed(testing::run("pdftotext -layout " + testing::quoted(folder_ / "overview.pdf") + " -"));
    EXPECT_NE(pdf.find("Total weight " + c.total), std::string::npos) << pdf;
    const std::string charts = svgTexts("charts");
    for (const std::string& shown : {c.threeStoreysShown, c.twoStoreysShown}) {
        EXPECT_NE(pdf.find(shown), std::string::npos) << shown << " in:\n" << pdf;
        EXPECT_NE(charts.find(shown), std::string::npos) << shown << " in:\n" << charts;
    }
    expectOnlyNumbers(pdf);
    expectOnlyNumbers(charts);

    const Output csv = cli("--csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::vector<std::string> weights;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("height,"))
            weights.push_back(line.substr(line.find(",1,") + 3, line.rfind(',') - line.find(",1,") - 3));
    ASSERT_EQ(weights.size(), 2U) << csv.out;
    // Comparing the sum leaves the order of the two lines open. Equality is exact, so the weights
    // must be written with enough digits to read back as the same doubles.
    EXPECT_EQ(number(weights[0]) + number(weights[1]), three + two) << csv.out;
    expectOnlyNumbers(csv.out);

    const Output json = cli("--json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["total_weight"].get<double>(), three + two);
    for (const nlohmann::json& value : parsed["attributes"][0]["values"])
        EXPECT_EQ(value["weight"].get<double>(), value["code"] == "3" ? three : two) << value;
    expectOnlyNumbers(json.out);
}

// Doubles near 1e20 lie 16384 apart, so adding 0.5 leaves the total at 1e+20. The last two cases
// stand on either side of the change of notation: 999999999999999 is written in full, but with 1
// added it reaches 1e15 and gets an exponent.
INSTANTIATE_TEST_SUITE_P(
    Cli, SummaryLargeWeights,
    ::testing::Values(LargeCase{"BeyondEveryInteger", "1e20", "0", "1e+20", "1e+20", "0"},
                      LargeCase{"BesideAFraction", "1e20", "0.5", "1e+20", "1e+20", "0.50"},
                      LargeCase{"Vast", "1e20", "1.5e300", "1.5e+300", "1e+20", "1.5e+300"},
                      LargeCase{"LargestInFull", "999999999999999", "1", "1e+15", "999,999,999,999,999", "1"},
                      LargeCase{"SmallestWithExponent", "1e15", "2", "1.000000000000002e+15", "1e+15", "2"}),
    [](const ::testing::TestParamInfo<LargeCase>& c) { return std::string(c.param.name); });

struct OverflowCase {
    const char* name;
    std::string threeStoreys, twoStoreys;
};

class SummaryWeightOverflow : public SummaryWeights, public ::testing::WithParamInterface<OverflowCase> { };

TEST_P(SummaryWeightOverflow, IsRefusedInOneLineWithNothingWritten)
{
    writeInventory(GetParam().threeStoreys, GetParam().twoStoreys);
    // The empty entry asks for the plain text summary. All formats share one folder, so the checks
    // for files below also cover what an earlier round might have left.
    for (const char* format : {"", "--json", "--csv", "--pdf overview.pdf", "--svg charts"}) {
        SCOPED_TRACE(format);
        const Output output = cli(format);
        EXPECT_EQ(output.status, 1);
        EXPECT_EQ(output.err,
                  "ardix-cli: inventory.csv: the weights of \"number\" sum to more than "
                  "1.7976931348623157e+308, the largest total there can be\n");
        EXPECT_EQ(output.out, "");
        EXPECT_FALSE(std::filesystem::exists(folder_ / "overview.pdf"));
        EXPECT_FALSE(std::filesystem::exists(folder_ / "charts"));
    }
}

// Each weight fits in a double by itself; only the sum does not. The second case needs an addend
// as large as 1e300, because a small one such as 1e20 would be rounded away and leave the largest
// double unchanged.
INSTANTIATE_TEST_SUITE_P(Cli, SummaryWeightOverflow,
                         ::testing::Values(OverflowCase{"TwiceALargeOne", "1e308", "1e308"},
                                           OverflowCase{"TheLargestAndMore", "1.7976931348623157e308", "1e300"}),
                         [](const ::testing::TestParamInfo<OverflowCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace ardix::cli
