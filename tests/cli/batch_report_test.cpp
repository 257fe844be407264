// The reports `ardix-cli batch` writes are those `ardix-cli report` writes for
// the same rows, whatever the number of workers.
#include "batch_fixture.h"

#include "cli/commands.h"
#include "file_text.h"
#include "model/controls.h"
#include "model/taxonomy_decoder.h"
#include "model/vocabulary.h"
#include "script/script_writer.h"

#include <QImage>

#include <random>

namespace ardix::cli {
namespace {

using testing::BatchFixture;
using testing::readFile;
using testing::withoutDates;

// Compares batch reports with those of the report command over sixteen random but repeatable rows,
// then with one worker against two, and checks how existing files and unusable paths are handled.
// The fixture builds the rows once; inventoryText() gives them as CSV and scriptFor() as a script
// for the report command, so one source feeds both sides. Reports are compared without their
// dates, which may differ between runs. Random picks go through below(), which needs a count above
// zero.
int below(std::mt19937& random, int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }

// The string of a description made by a user clicking about at random.
std::string randomTaxonomy(std::mt19937& random)
{
    // Picked by index below with a bound of 4, which must follow the length of this array.
    constexpr Control kClicks[] = {Control::OmitUnknown, Control::SameDirections, Control::DirectionXUnspecified,
                                   Control::DirectionXParallel};
    const auto lists = controls::lists();
    // Each round starts from an empty description and ends with a string only if checkTaxonomy()
    // finds nothing to object to. A rejected round still advances the generator, so later rows
    // depend on how many rounds the earlier ones took.
    while (true) {
        Description description;
        for (int step = 0; step < 25; ++step) {
            // About one step in five clicks one of the controls above; the others try to choose
            // from a list.
            if (below(random, 5) == 0) {
                controls::click(description, kClicks[below(random, 4)]);
                continue;
            }
            const Control list = lists[below(random, static_cast<int>(lists.size()))];
            const int count = (description.*controls::row(list).list).count();
            // The test for a count above zero must come before the draw, which would otherwise
            // divide by zero. A list that is closed or empty just uses up the step. Country is
            // left out because the fixture draws it for a column of its own.
            if (list != Control::Country && count > 0 && controls::openToUser(description, list))
                controls::select(description, list, below(random, count));
        }
        // Done after the clicks, when it is settled which fields are enabled. Each of those gets a
        // number from 1900 to 2019.
        for (Control field : controls::valueFields())
            if ((description.*controls::row(field).field).enabled)
                controls::setText(description, field, std::to_string(1900 + below(random, 120)));
        if (checkTaxonomy(description.resultE).empty()) // some strings more than one description writes
            return description.resultE;
    }
}

// Quotes each cell, even an empty one, and doubles inner quotes: say "hi" becomes "say ""hi""".
// Commas and line breaks can then stand in the cell unchanged.
std::string csvField(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Escapes quotes and backslashes with a backslash and writes a line break as the two characters
// \n, since a statement of the script has to stay on one line.
std::string scriptText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

struct Row {
    std::string taxonomy, title, authors, country, region, summary, feedback, photo;
};

class BatchReports : public BatchFixture {
protected:
    BatchReports()
    {
        // The CSV names this picture without a folder, while the script gives its full path, so
        // equal reports also show that batch finds photos beside the inventory.
        QImage picture(90, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(QString::fromStdString((folder_.path() / "house.bmp").string()), "BMP");

        // The fixed seed gives the same rows in each test and each run, so a failure can be
        // repeated.
        std::mt19937 random(20240305);
        const auto countries = vocabulary::countries();
        // The remainders spread the optional cells in different mixtures: row 11 has a title
        // alone, row 12 has authors, summary and photo, and rows 1, 5, 9 and 13 carry feedback.
        for (int i = 0; i < 16; ++i) {
            Row row;
            row.taxonomy = randomTaxonomy(random);
            row.title = "Building " + std::to_string(i + 1);
            if (i % 2 == 0) {
                row.authors = "A. \"Surveyor\", B. Team";
                row.country = countries[below(random, static_cast<int>(countries.size()))].label;
                // The comma, semicolon and letters outside ASCII put both the CSV quoting and the
                // text encoding to use.
                row.region = "Valais; upper valley, Łódź 东京";
            }
            if (i % 3 == 0)
                row.summary = "Two storeys,\nwooden roof";
            if (i % 4 == 1)
                row.feedback = "Codes are clear.";
            if (i % 5 == 2)
                row.photo = "house.bmp";
            rows_.push_back(row);
        }
    }

    std::string inventoryText() const
    {
        // The cells below must follow the order of this header. The address of the photo member
        // marks the end of a row, so a new column has to go before it or take over that test.
        std::string csv = "taxonomy,title,authors,country,region,summary,feedback,photo\n";
        for (const Row& r : rows_)
            for (const std::string* cell :
                 {&r.taxonomy, &r.title, &r.authors, &r.country, &r.region, &r.summary, &r.feedback, &r.photo})
                csv += csvField(*cell) + (cell == &r.photo ? "\n" : ",");
        return csv;
    }

    // The script a user would write for the row: the string read back, then the report page.
    std::string scriptFor(const Row& row) const
    {
        // The decoded steps come first, so the building is described before the report page is
        // filled in.
        std::string script = renderScript(decodeTaxonomy(row.taxonomy).steps);
        const std::pair<const char*, const std::string*> texts[] = {{"NameE", &row.title},
                                                                    {"AuthorsE", &row.authors},
                                                                    {"RegionE", &row.region},
                                                                    {"ObservationsRE", &row.summary},
                                                                    {"FeedbackRE", &row.feedback}};
        // Empty texts get no statement, matching an empty cell in the CSV.
        for (const auto& [field, text] : texts)
            if (!text->empty())
                script += std::string("type ") + field + " " + scriptText(*text) + "\n";
        if (!row.country.empty())
            script += "select CountriesCB " + scriptText(row.country) + "\n";
        if (!row.photo.empty())
            script += "photo " + scriptText((folder_.path() / row.photo).string()) + "\n";
        return script;
    }

    std::vector<Row> rows_;
};

TEST_F(BatchReports, EqualThoseTheReportCommandWritesForEachRow)
{
    const Output output = batch(inventoryText());
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.err, "");

    const std::filesystem::path scripted = folder_.path() / "scripted";
    std::filesystem::create_directory(scripted);
    for (const Row& row : rows_) {
        ReportRequest request;
        // The same script file is overwritten for each row, which works because the command has
        // finished with it before the next turn.
        request.script = folder_.write("row.txt", scriptFor(row)).string();
        // Named by title, so that the files match in name those batch makes from the title column.
        request.path = (scripted / (row.title + ".pdf")).string();
        std::istringstream in;
        std::ostringstream out, err;
        ASSERT_EQ(reportCommand(request, in, out, err), kExitSuccess) << row.title << ": " << err.str();
    }

    const std::set<std::string> files = filesIn(scripted);
    // Asserted before the loop, which opens each file in both folders and would otherwise report
    // missing ones as differences in content.
    ASSERT_EQ(filesIn(outputFolder()), files);
    // Guards against an empty comparison: without a single feedback page there would be as many
    // files as rows, and that kind of page would go untested.
    EXPECT_GT(files.size(), rows_.size()) << "some rows write a feedback page";
    for (const std::string& file : files)
        EXPECT_EQ(withoutDates(outputFolder() / file), withoutDates(scripted / file)) << file;
}

TEST_F(BatchReports, AreTheSameWithOneWorkerAndWithTwo)
{
    // The added rows, one with an unknown code and one with an unknown country, give the runs
    // something to complain about. Comparing the error texts then also compares the order of
    // messages, which two workers could upset.
    const std::string csv = inventoryText() + "DX/QQQ,Broken,,,,,,\n\"DX///DY////////////\",Far,,Atlantis,,,,\n";
    BatchRequest one = request(csv);
    one.jobs = 1;
    // Each run has a folder of its own; in a shared one the second would meet the files of the
    // first.
    one.outputFolder = (folder_.path() / "one").string();
    BatchRequest two = request(csv);
    two.jobs = 2;
    two.outputFolder = (folder_.path() / "two").string();

    const Output first = run(one);
    const Output second = run(two);
    EXPECT_EQ(first.status, kBatchRowsRefused);
    EXPECT_EQ(second.status, first.status);
    EXPECT_EQ(second.err, first.err);
    const std::set<std::string> files = filesIn(one.outputFolder);
    ASSERT_EQ(filesIn(two.outputFolder), files);
    for (const std::string& file : files)
        EXPECT_EQ(withoutDates(std::filesystem::path(one.outputFolder) / file),
                  withoutDates(std::filesystem::path(two.outputFolder) / file))
            << file;
}

TEST_F(BatchReports, ExistingFilesAreReplacedOnlyWhenForced)
{
    std::filesystem::create_directory(outputFolder());
    // Just the feedback page exists, and the House row has no feedback to write. That is still
    // enough to refuse the row, while Barn goes ahead.
    testing::writeFile(outputFolder() / "House_feedback.pdf", "older");
    const std::string csv = "taxonomy,title\nDX///DY////////////,House\nDX///DY////////////,Barn\n";

    const Output kept = batch(csv);
    EXPECT_EQ(kept.status, kBatchRowsRefused);
    EXPECT_EQ(kept.err, "ardix-cli: 1 row: files exist; --force replaces them, --skip-existing keeps them\n");
    EXPECT_EQ(readFile(outputFolder() / "House_feedback.pdf"), "older");
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"Barn_report.pdf", "House_feedback.pdf"}));

    BatchRequest forced = request(csv);
    // Barn_report.pdf is there from the first run by now, so this run replaces a report as well as
    // removing the old feedback page.
    forced.existing = ExistingReports::Replace;
    const Output replaced = run(forced);
    EXPECT_EQ(replaced.status, kExitSuccess) << replaced.err;
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"Barn_report.pdf", "House_report.pdf"}))
        << "the reduced report takes an older feedback page away, as the window's does";
}

TEST_F(BatchReports, InventoryOrFolderThatCannotBeUsedStopsTheRun)
{
    BatchRequest missing = request("taxonomy\nDX///DY////////////\n");
    // Points the request at a path where no file was made, so opening it fails before any row is
    // read.
    missing.inventory = (folder_.path() / "missing.csv").string();
    const Output unread = run(missing);
    EXPECT_EQ(unread.status, kBatchCannotStart);
    EXPECT_EQ(unread.err, "ardix-cli: " + missing.inventory + ": cannot read: No such file or directory\n");

    // A regular file stands where the parent folder should be, so making "taken/out" fails with
    // "Not a directory" whatever the user's permissions.
    const std::string file = folder_.write("taken", "").string();
    BatchRequest blocked = request("taxonomy\nDX///DY////////////\n");
    blocked.outputFolder = file + "/out";
    const Output unmade = run(blocked);
    EXPECT_EQ(unmade.status, kBatchCannotStart);
    EXPECT_EQ(unmade.err, "ardix-cli: " + blocked.outputFolder + ": cannot make the folder: Not a directory\n");
    // A run stopped this early prints no summary either.
    EXPECT_EQ(unmade.out, "");
}

} // namespace
} // namespace ardix::cli
