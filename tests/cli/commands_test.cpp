/*
 * Runs runCommand and listCommand in process, with string streams for standard input, output and
 * error, and compares the exit status and the written text with what is expected. Scripts are
 * mostly written into the fixture's temporary folder and named by path, while "-" takes them from
 * the input stream. Several tests chain runs: a state saved by one run is reopened as a script by
 * the next, and the JSON of both must agree. The list tests split the output into rows and hold
 * them against the tables of controls, so output and tables are checked together.
 */
#include "cli/commands.h"
#include "command_output.h"

#include "model/controls.h"
#include "script/description_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <nlohmann/json.hpp>

#include <array>
#include <sstream>
#include <streambuf>

namespace ardix::cli {
namespace {

// googletest builds a new fixture object for each test, so the files one test writes through
// folder_ are no part of another test's setup.
class RunCommand : public ::testing::Test {
protected:
    // Collects both outputs whole, so a test sees them only after the command has ended. A test
    // that has to look at the input afterwards, or to set the verbosity or the string form, calls
    // runCommand itself. An empty {} for stdinText only serves to reach savePath; without savePath
    // nothing is saved.
    Output run(const std::vector<std::string>& scripts, bool json = false, const std::string& stdinText = {},
               const std::optional<std::string>& savePath = {})
    {
        std::istringstream in(stdinText);
        std::ostringstream out, err;
        Output output;
        output.status = runCommand(scripts, json, savePath, in, out, err);
        output.out = out.str();
        output.err = err.str();
        return output;
    }

    // Returns the path as the command gets it, which is also how its messages begin, so expected
    // errors are built from the return value. Loops write the same name again in each round and
    // count on the new contents taking the place of the old.
    std::string script(const std::string& name, const std::string& contents)
    {
        return folder_.write(name, contents).string();
    }

    // Lives as long as the fixture object, so paths from script() stay usable to the end of the
    // test body.
    testing::TemporaryFolder folder_;
};

TEST_F(RunCommand, EachScriptStartsFreshAndPrintsItsResult)
{
    const std::string omit = script("omit.txt", "click omitCB\n");
    const std::string wood = script("wood.txt", "select MaterialCB11 \"Wood\"\n");
    // The same script stands on both sides of another one. Its two equal lines show that the
    // selected material does not carry over, and the middle line, free of the 99 codes, shows that
    // the click on omitCB does not either.
    const Output output = run({omit, wood, omit});
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(
        output.out,
        "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99\n"
        "DX/W//DY/W///////////\n"
        "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99\n");
}

// --compact gives the compact form where the string is given out: the result
// and each print step; in JSON beside the state, whose result stays canonical.
TEST_F(RunCommand, CompactPrintsTheCompactFormEverywhereTheStringIsGiven)
{
    const std::string wood = script("wood.txt",
                                    "select MaterialCB11 \"Wood\"\nprint\n"
                                    "select DateCB1 1\ntype dateE1 \"1990\"\nprint\n");
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runCommand({wood}, false, std::nullopt, in, out, err, Verbosity::Normal, StringOutput::Compact),
              kExitSuccess);
    // The first line is the print step after the material, the second the print step after the
    // date, and the third the final result, which equals the second because no step follows it.
    EXPECT_EQ(out.str(), "W\nW/YEX:1990\nW/YEX:1990\n");
    EXPECT_EQ(err.str(), "");

    std::ostringstream json;
    EXPECT_EQ(runCommand({wood}, true, std::nullopt, in, json, err, Verbosity::Normal, StringOutput::Compact),
              kExitSuccess);
    // Takes the last line, the state after both print steps. The output ends in a line break, so
    // the search starts one character before it: in "a\nb\n", of size 4, it starts at 2, finds the
    // break at 1 and keeps "b\n". With a single line rfind gives npos, and adding 1 wraps to 0,
    // which keeps the whole text.
    const std::string last = json.str().substr(json.str().rfind('\n', json.str().size() - 2) + 1);
    const auto state = nlohmann::json::parse(last);
    EXPECT_EQ(state["result"], "DX/W//DY/W//YEX:1990/////////");
    EXPECT_EQ(state["compact"], "W/YEX:1990");
    EXPECT_EQ(run({wood}, true).out.find("\"compact\""), std::string::npos) << "only when asked for";
}

TEST_F(RunCommand, AnEmptyScriptPrintsTheEmptyResultField)
{
    // A script of comments alone changes nothing, so the result is still the empty string and only
    // its line break is printed.
    const Output output = run({script("empty.txt", "# nothing\n")});
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.out, "\n");
}

TEST_F(RunCommand, AFailedScriptReportsItsLineAndTheOthersStillRun)
{
    const std::string bad = script("s.txt", "print\nclick omitCB\nselect MaterialCB21 0\nprint\n");
    const std::string good = script("good.txt", "select MaterialCB11 14\n");
    const Output output = run({bad, good});
    // The status tells of the refusal although the last script succeeded.
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.err, bad + ":3: MaterialCB21 is disabled: it holds no items\n");
    EXPECT_EQ(output.out, "\nDX/W//DY/W///////////\n") << "no final result for the failed script";
}

TEST_F(RunCommand, ReadsStandardInputForADash)
{
    const Output output = run({"-"}, false, "click omitCB\nclick omitCB\nfrobnicate\n");
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, "<stdin>:3: unknown step \"frobnicate\" (expected select, type, click, photo or print)\n");

    // Two clicks on omitCB leave a string of bare separators, which differs from the empty string
    // of a script that takes no step.
    const Output fine = run({"-"}, false, "click omitCB\nclick omitCB\n");
    EXPECT_EQ(fine.status, kExitSuccess);
    EXPECT_EQ(fine.out, "DX///DY////////////\n");
}

// Scripts whose state a saved file must keep: report texts with quotes, line
// breaks and letters beyond ASCII, text left in closed fields, a photo beside
// the script, and the options.
const char* const kStatesToKeep[] = {
    "select MaterialCB11 \"Concrete, reinforced\"\nselect MaterialCB21 1\nclick DirectionCB\n"
    "select MaterialCB12 \"Wood\"\nclick Direction1RB2\nclick omitCB\n",
    "select HeightCB1 1\ntype noStoreysE11 \"3\"\ntype noStoreysE12 \"5\"\nselect HeightCB3 1\n"
    "select HeightCB1 0\nselect DateCB1 2\ntype dateE1 \"19/5\"\n",
    "type NameE \"\\\"Casa\\\" \\\\ n\u00ba 7\"\ntype ObservationsRE \"two\\nlines\\tand a tab\"\nclick FeedbackRE\n"
    "select CountriesCB \"Greece\"\ntype RegionE \"Attica\"\nphoto \"house.bmp\"\n",
    "select HeightCB1 2\ntype noStoreysE11 \"4\"\nclick ResetB\ntype AuthorsE \"A. B.\"\n",
    "type NameE \"İzmir konut tipi\"\ntype RegionE \"Łódź\"\ntype ObservationsRE \"Αθήνα\\nМосква 🏠\"\n"
    "type FeedbackRE \"काठमाडौं\"\nselect DateCB1 1\ntype dateE1 \"1990年\"\n",
};

TEST_F(RunCommand, SaveKeepsTheStateTheScriptMade)
{
    // The third script names house.bmp without a folder, so the picture has to lie beside
    // original.txt before the loop starts.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder_.path() / "house.bmp").string()), "BMP"));
    for (const char* steps : kStatesToKeep) {
        const std::string original = script("original.txt", steps);
        const std::string saved = (folder_.path() / "saved.ardix").string();
        // JSON is compared and not the plain result, because it also holds the report texts and
        // the fields, which the result string may leave out: NameE, for one, never appears in it.
        const Output first = run({original}, true, {}, saved);
        // ASSERT leaves the test at once. Going on after a failed run could reopen the saved.ardix
        // of the round before and compare the wrong state.
        ASSERT_EQ(first.status, kExitSuccess) << first.err;
        const Output reopened = run({saved}, true);
        ASSERT_EQ(reopened.status, kExitSuccess) << reopened.err;
        EXPECT_EQ(reopened.out, first.out) << steps;
    }
}

TEST_F(RunCommand, SaveRefusesSeveralScriptsAndSaysWhyASaveFailed)
{
    const std::string omit = script("omit.txt", "click omitCB\n");
    // The folder exists, so only the number of scripts can be the reason for the refusal. The same
    // path given twice counts as two.
    const Output several = run({omit, omit}, false, {}, (folder_.path() / "x.ardix").string());
    EXPECT_EQ(several.status, kExitRefused);
    EXPECT_EQ(several.err, "ardix-cli: --save keeps the state of one SCRIPT, not of 2\n");

    // The folder "missing" is never made, so the file cannot be created in it. The script itself
    // runs well; the status comes from the save.
    const std::string missing = (folder_.path() / "missing" / "x.ardix").string();
    const Output failed = run({omit}, false, {}, missing);
    EXPECT_EQ(failed.status, kExitUnreadable);
    // Only the start of the message is compared, up to the quoted path; the wording after it is
    // left open.
    EXPECT_NE(failed.err.find("ardix-cli: Cannot create file \"" + missing + "\""), std::string::npos) << failed.err;
}

// With --save -, standard output holds the description file alone: the result
// and the print steps go to standard error, or nowhere when quiet.
TEST_F(RunCommand, SaveToStandardOutputKeepsEverythingElseOut)
{
    const std::string steps = "select MaterialCB11 \"Wood\"\nprint\ntype RegionE \"Attica\"\n";
    for (const Verbosity verbosity : {Verbosity::Normal, Verbosity::Quiet}) {
        std::istringstream in(steps);
        std::ostringstream out, err;
        EXPECT_EQ(runCommand({"-"}, false, "-", in, out, err, verbosity), kExitSuccess);
        EXPECT_TRUE(out.str().starts_with(kDescriptionFileHeader)) << out.str();
        // RegionE is no part of the string, so the print step and the final result give the same
        // line, one each. Quiet drops both.
        EXPECT_EQ(err.str(), verbosity == Verbosity::Quiet ? "" : "DX/W//DY/W///////////\nDX/W//DY/W///////////\n");

        // Writing the captured output to a file and reopening it shows that it is a complete
        // description file with nothing mixed in.
        const std::string saved = script("saved.ardix", out.str());
        const Output reopened = run({saved}, true);
        const Output original = run({"-"}, true, steps);
        ASSERT_EQ(reopened.status, kExitSuccess) << reopened.err;
        // Run directly, the script gives a line for its print step and then the state. The saved
        // file keeps the state but not that step, so its output is the state line alone, and the
        // first line of the other has to be cut off before comparing.
        EXPECT_EQ(reopened.out, original.out.substr(original.out.find('\n') + 1)) << "the print step's line aside";
    }
}

TEST_F(RunCommand, ReadsAScriptNoFurtherThanItsRefusedStep)
{
    // The stream belongs to the test and not to run(), so that what is left in it can be read
    // after the command returns.
    std::istringstream in("click omitCB\nfrobnicate\nprint\n");
    std::ostringstream out, err;
    EXPECT_EQ(runCommand({"-"}, false, std::nullopt, in, out, err), kExitRefused);
    std::string rest;
    EXPECT_TRUE(std::getline(in, rest));
    EXPECT_EQ(rest, "print") << "the lines after the refused step stay unread";
}

// Standard input that never ends a line, as /dev/zero.
class EndlessZeros : public std::streambuf {
protected:
    // The stream calls this whenever its buffer is used up. Pointing the three positions at the
    // same array again gives another 4096 characters without new memory, so the input never ends.
    int_type underflow() override
    {
        setg(zeros_.data(), zeros_.data(), zeros_.data() + zeros_.size());
        // The return value is the first character of the buffer, here the character 0. It differs
        // from the end-of-file value, so the stream goes on reading.
        return 0;
    }

private:
    // The braces set all elements to zero. None of them is a line break, so a line read from here
    // has no end of its own. The array cannot be const, since setg takes pointers to plain char.
    std::array<char, 4096> zeros_{};
};

TEST_F(RunCommand, AScriptLineWithoutEndStopsAtTheLineLimit)
{
    // Has to be declared before the stream: std::istream only keeps a pointer to the buffer and
    // does not own it.
    EndlessZeros zeros;
    std::istream in(&zeros);
    std::ostringstream out, err;
    // That this call returns at all is part of the test. At 4096 characters a refill, 128 MiB
    // takes about 32768 refills before the limit stops the line.
    EXPECT_EQ(runCommand({"-"}, false, std::nullopt, in, out, err), kExitRefused);
    EXPECT_EQ(err.str(), "<stdin>:1: line longer than 128 MiB, the limit of a line\n");
}

TEST_F(RunCommand, AnUnreadableScriptIsReportedAndTheOthersStillRun)
{
    const std::string missing = (folder_.path() / "missing.txt").string();
    const std::string folder = folder_.path().string();
    // The good script stands between the two failures, so its output shows that the run goes on
    // after the first, and the second message that it goes on to the end. A folder is a case apart
    // from a missing file, since on Linux it can be opened for reading and then fail on the read
    // itself.
    const Output output = run({missing, script("ok.txt", "select MaterialCB11 14\n"), folder});
    EXPECT_EQ(output.status, kExitUnreadable);
    EXPECT_EQ(output.err,
              "ardix-cli: " + missing + ": cannot read: No such file or directory\nardix-cli: " + folder +
                  ": cannot read: Is a directory\n");
    EXPECT_EQ(output.out, "DX/W//DY/W///////////\n");
}

TEST_F(RunCommand, JsonGivesOneLinePerScript)
{
    const Output output = run({"-", script("w.txt", "select MaterialCB11 14\n")}, true, "click omitCB\n");
    EXPECT_EQ(output.status, kExitSuccess);
    std::istringstream lines(output.out);
    std::string first, second, rest;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // A third read has to fail, which pins the output to exactly one line per script, whether it
    // came from standard input or from a file.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_TRUE(first.starts_with(R"({"result": "DX+D99/MAT99/L99/)")) << first;
    // Selecting by number gives the label in the state: index 14 is the item that other scripts
    // here select as "Wood". The count of 16 agrees with the rows that the list command prints for
    // MaterialCB11.
    EXPECT_TRUE(second.starts_with(R"({"result": "DX/W//DY/W///////////", "lists": {"MaterialCB11": )"
                                   R"({"index": 14, "enabled": true, "count": 16, "label": "Wood"}, )"))
        << second;
}

// Texts in every alphabet, typed into the report page and a value field, come
// out as typed: in the JSON state, in the string and from print.
TEST_F(RunCommand, TextsInEveryAlphabetComeOutAsTyped)
{
    const char* const reportTexts[] = {"NameE", "RegionE", "ObservationsRE", "FeedbackRE"};
    for (const std::string text : {"Łódź", "İzmir konut tipi", "Příbram", "Αθήνα", "Москва", "الدار البيضاء", "תל אביב",
                                   "काठमाडौं", "东京", "東京", "🏠"}) {
        // Adds the current text to every failure message of this round, since the checks are the
        // same for all texts.
        SCOPED_TRACE(text);
        std::string steps;
        for (const char* field : reportTexts)
            steps += std::string("type ") + field + " \"" + text + "\"\n";
        // Item 1 of DateCB1 puts the typed date into the string after "YEX:". That makes dateE1
        // the one text of this script that shows up in the result; the report texts are checked in
        // the JSON.
        steps += "select DateCB1 1\ntype dateE1 \"" + text + "\"\nprint\n";
        const std::string result = "DX///DY///YEX:" + text + "/////////";

        const Output printed = run({script("texts.txt", steps)});
        ASSERT_EQ(printed.status, kExitSuccess) << printed.err;
        // The result comes twice, once from the print step and once at the end of the script.
        EXPECT_EQ(printed.out, result + "\n" + result + "\n");

        const Output json = run({script("texts.txt", steps)}, true);
        ASSERT_EQ(json.status, kExitSuccess) << json.err;
        // Skips the line of the print step, leaving the state at the end.
        const std::string line = json.out.substr(json.out.find('\n') + 1);
        const auto state = nlohmann::json::parse(line);
        EXPECT_EQ(state["result"], result);
        EXPECT_EQ(state["fields"]["dateE1"]["text"], text);
        for (const char* field : reportTexts)
            EXPECT_EQ(state["report"][field], text) << field;
        EXPECT_NE(line.find("\"RegionE\": \"" + text + "\""), std::string::npos) << "written as typed, not escaped";
    }
}

TEST_F(RunCommand, ATypedTextThatIsNotUtf8IsRefused)
{
    const std::string bad = script("bad.txt", "type NameE \"ok\"\ntype RegionE \"Caf\xE9\"\n"); // Windows-1252
    const Output output = run({bad}, true);
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.out, "");
    // "Caf" takes bytes 1 to 3, so the lone E9 is byte 4. In UTF-8 it opens a sequence of three
    // bytes, but the closing quote follows at once. The message writes the byte as an escape and
    // so stays readable text itself.
    EXPECT_EQ(output.err, bad + ":2: invalid UTF-8 at byte 4 of the text \"Caf\\xE9\"\n");
}

// Without a name the command lists the controls; with one it lists the items of that list.
Output list(const std::optional<std::string>& name, bool json = false)
{
    std::ostringstream out, err;
    Output output;
    output.status = listCommand(name, json, out, err);
    output.out = out.str();
    output.err = err.str();
    return output;
}

// A line break at the end adds no empty last line: "a\nb\n" gives two lines and an empty text
// gives none, so size() is the number of rows.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ListCommand, NamesEveryControlOnceWithItsPageAndCaption)
{
    const Output output = list(std::nullopt);
    EXPECT_EQ(output.status, kExitSuccess);
    const std::vector<std::string> lines = linesOf(output.out);
    // The expected number comes from the tables, so a new control needs no change here unless it
    // stands in more than one of them.
    ASSERT_EQ(lines.size(),
              controls::lists().size() + controls::valueFields().size() + controls::texts().size() +
                  controls::clickables().size() - 2)
        << "the two multi-line fields are texts and clickables at once";
    // A row holds name, page and caption, parted by tabs. Checking the first and the last row also
    // pins where the listing starts and ends.
    EXPECT_EQ(lines.front(), "MaterialCB11\tStructural System / Direction X\tMaterial type:");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CountriesCB\tCreate a Report\tCountry:"), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "dateE2\tBuilding Information\tDate of construction or retrofit (yyyy):"),
        lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "ObservationsRE\tCreate a Report\tSummary of this Building Typology:"),
        lines.end());
    EXPECT_EQ(lines.back(), "ResetB\tCommand band\tReset");
}

TEST(ListCommand, ShowsTheItemsOfAListAtStartWithTheirCodes)
{
    const Output output = list("MaterialCB11");
    EXPECT_EQ(output.status, kExitSuccess);
    const std::vector<std::string> lines = linesOf(output.out);
    // Rows are numbered from 0, so 16 items end at index 15. These are the numbers that a select
    // step accepts in place of a label.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "0\tUnknown Material\tMAT99");
    EXPECT_EQ(lines[3], "3\tConcrete, reinforced\tCR");
    EXPECT_EQ(lines[15], "15\tOther material\tMATO");
}

TEST(ListCommand, ListsShowWhatTheyHoldAtStart)
{
    // at() throws on a row that is not there, so a list that is too short fails the test instead
    // of reading past the end.
    EXPECT_EQ(linesOf(list("SystemCB11").out).at(10), "10\tHybrid lateral load-resisting system\tLH");
    // The code ends in a colon because the typed values follow it in the string, as in
    // "YBET:1990,2000".
    EXPECT_EQ(linesOf(list("DateCB1").out).at(2), "2\tBounds for the date of construction or retrofit\tYBET:");
    EXPECT_EQ(list("MaterialCB21").out, "") << "empty after start";
    EXPECT_EQ(linesOf(list("HeightCB2").out).size(), 4u) << "disabled but filled";

    const std::vector<std::string> countries = linesOf(list("CountriesCB").out);
    // Countries have no code, yet the tab before the empty column stays, so the rows keep three
    // columns.
    EXPECT_EQ(countries.at(0), "0\tUnknown\t");
    EXPECT_NE(std::find(countries.begin(), countries.end(),
                        "39\tCongo, Democratic Republic of the (Congo \xC3\xB1 Kinshasa)\t"),
              countries.end());
}

// --json: one object a line, whose kind tells the lists from the other controls.
TEST(ListCommand, JsonNamesKindPageAndCaption)
{
    const std::vector<std::string> controls = linesOf(list(std::nullopt, true).out);
    ASSERT_EQ(controls.size(), linesOf(list(std::nullopt).out).size());
    EXPECT_EQ(controls.front(),
              R"({"name": "MaterialCB11", "kind": "list", "page": "Structural System / Direction X", )"
              R"("caption": "Material type:"})");
    std::size_t lists = 0;
    for (const std::string& line : controls) {
        const auto control = nlohmann::json::parse(line);
        // The name from the output has to lead back to a control before its kind can be compared;
        // ASSERT guards the use of the optional below.
        const std::optional<Control> named = controlNamed(control["name"].get<std::string>());
        ASSERT_TRUE(named) << line;
        EXPECT_EQ(control["kind"] == "list", controls::isList(*named)) << line;
        lists += control["kind"] == "list" ? 1 : 0;
    }
    // The loop only judges lines that were printed. The count also catches a list that is missing
    // from the output.
    EXPECT_EQ(lists, controls::lists().size());
    EXPECT_EQ(controls.back(), R"({"name": "ResetB", "kind": "reset", "page": "Command band", "caption": "Reset"})");

    const std::vector<std::string> items = linesOf(list("MaterialCB11", true).out);
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[3], R"({"index": 3, "label": "Concrete, reinforced", "code": "CR"})");
    // An item without a code has an empty string in JSON, not null, and the key stays.
    EXPECT_EQ(linesOf(list("CountriesCB", true).out).at(0), R"({"index": 0, "label": "Unknown", "code": ""})");
}

TEST(ListCommand, RefusesAnUnknownList)
{
    // dateE1 is a known control, but a value field and not a list, so it is refused in the same
    // way as a name that does not exist.
    const Output output = list("dateE1");
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, "ardix-cli: unknown list \"dateE1\" (ardix-cli list names every control)\n");
}

} // namespace
} // namespace ardix::cli
