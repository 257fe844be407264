// The inventory's report and charts, read back with poppler's tools and xmllint,
// which know nothing of how they were made.
#include "reports/inventory/inventory_report.h"

#include "file_text.h"
#include "pdf_tools.h"
#include "reports/inventory/bar_chart.h"
#include "reports/inventory/drawing_svg.h"
#include "reports/inventory/inventory_figures.h"
#include "temporary_folder.h"

#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ardix::reports {
namespace {

using testing::fontRows;
using testing::quoted;
using testing::run;
using testing::squeezed;
using testing::withoutMarksAndSpaces;

// In points: 210 mm / 25.4 * 72 = 595.276.
constexpr double kA4Width = 595.276;
// In points. Text therefore has to stay between 48 and 595.276 - 48 = 547.276 across the page.
constexpr double kSideMargin = 48;

// Holds the five characters XML escapes (&, <, >, " and '), all within Windows-1252, so the label
// does not call for embedded fonts.
constexpr const char* kSpecialLabel = R"(Frame & wall <"dual"> 'X')";
// Too long for one line of a chart, so tests that search for a label and its figures as one line
// skip it.
constexpr const char* kLongLabel = "Hybrid lateral load-resisting system of a kind so rarely met that its "
                                   "name runs on and on past any column a chart could give it";
// Has no space in its more than 100 characters, so it can stay within the margins only if it is
// broken inside the string.
constexpr const char* kLongTaxonomy = "CR+CIP/LFINF+CDM+DUM/HBET:3-5+HF:1+HB:1+HD:15/YBET:1980-1990/RES+RES2C/"
                                      "POSI+PTC/PLFR/IRIR+IRPP:TOR/EWMA/RSH1+RMT1+RWC/FC+FC1/FOSSL";

// An inventory of 1,000 rows whose figures are known: 990 valid, their values
// tallied by material and by lateral system.
InventorySummary knownInventory()
{
    InventorySummary summary;
    // Valid and invalid rows add up to the rows read, 990 + 10 = 1000. Unweighted shares are taken
    // of the 990.
    summary.rows = 1000;
    summary.validRows = 990;
    summary.invalidRows = 10;
    summary.typologies = 37;
    summary.firstInvalid = {{17, "unknown code XYZ in material"}, {230, "the height is stated twice"}};
    // The last two numbers of an entry are its rows and its weight, which stays 0 until
    // weightedInventory fills it. The four entries hold 777 of the 990 valid rows; the rest belong
    // to typologies not listed.
    summary.top = {
        {"CR/LFINF+CDM/HBET:3-5", "Concrete, reinforced; Infilled frame; 3 to 5 storeys", "", 2, 400, 0},
        {"MUR+CLBRS/LWAL/H:2", "Masonry, unreinforced; Wall; 2 storeys", "", 5, 250, 0},
        {"W/LFM/H:1", "Wood; Moment frame; 1 storey", "", 9, 120, 0},
        {kLongTaxonomy, std::string(kLongLabel) + "; " + kLongLabel, "", 12, 7, 0},
    };
    // The counts of each attribute add up to the valid rows: 500 + 300 + 150 + 40 = 990 and 600 +
    // 389 + 1 = 990. "Unknown" has no code, which valueLine takes into account.
    summary.attributes = {
        {"material_x",
         "Material type, direction X",
         {{"Concrete, reinforced", "CR", 500, 0},
          {"Masonry, unreinforced", "MUR", 300, 0},
          {"Wood", "W", 150, 0},
          {"Unknown", "", 40, 0}}},
        {"lateral_x",
         "Lateral load-resisting system, direction X",
         {{kSpecialLabel, "LDUAL", 600, 0}, {kLongLabel, "LH", 389, 0}, {"Unknown", "", 1, 0}}},
    };
    return summary;
}

// The same inventory weighted by a column whose sums are known.
InventorySummary weightedInventory()
{
    InventorySummary summary = knownInventory();
    summary.weightColumn = "structural";
    // The half, like the fractions in the weights below, brings two decimals to all weights, so
    // that whole ones appear as "500,000.00".
    summary.totalWeight = 2000000.5;
    // Goes with the entries of top by position. 900000.25 of 2000000.5 is a share of 45.0%, and
    // 500000 is 25.0%.
    const std::vector<double> topWeights{900000.25, 500000, 100000, 30000};
    for (std::size_t i = 0; i < topWeights.size(); ++i)
        summary.top[i].weight = topWeights[i];
    // One list for each attribute and one weight for each of its values, in their order; the loops
    // index without a bounds check, so no list may be longer than what it fills. Both lists add up
    // to the total weight, 2000000.5.
    const std::vector<std::vector<double>> weights{{1200000.5, 500000, 250000, 50000}, {1500000, 499999.5, 1}};
    for (std::size_t a = 0; a < weights.size(); ++a) {
        for (std::size_t v = 0; v < weights[a].size(); ++v)
            summary.attributes[a].values[v].weight = weights[a][v];
    }
    return summary;
}

// The inventory read through the user's table, some rows in other forms,
// its top typologies shown compact.
InventorySummary repairedInventory()
{
    // Starts from the unweighted inventory, so weightColumn stays unset and the weights of its
    // values stay 0.
    InventorySummary summary = knownInventory();
    summary.firstInvalid.clear();
    // Adds up to the 990 valid rows. The order is canonical, report text, compact, reordered; the
    // report names the last three and leaves the canonical form out.
    summary.rowsByForm = {900, 40, 30, 20};
    // With no weight column named, this flag alone has to bring out the line "Weight column rows
    // split by the mapping".
    summary.splitByMapping = true;
    summary.totalWeight = 990;
    // An entry holds the text found, what replaces it, its line in the table and the rows changed.
    // The counts 1234 and 1 cover both the grouped plural "1,234 rows" and the singular "1 row".
    summary.aliasesApplied = {{"H:", "HEX:", 2, 1234}, {"MRF", "LFM", 3, 1}};
    summary.droppedCodes = {{"ZZZ", 7}};
    // Cut to one entry because compactOfTop goes with top by position and has one string here.
    summary.top.resize(1);
    // This full string must not appear in the report, which shows the compact one in its place.
    summary.top[0].taxonomy = "DX/CR/LFM/DY/CR/LFM//HEX:5////////";
    summary.compactOfTop = {"CR/LFM/HEX:5"};
    return summary;
}

// An attribute with `count` values: value n holds n rows, the largest first.
AttributeTally manyValues(const std::string& key, std::size_t count)
{
    // The title begins with "Attribute ", which the test of page breaks uses to find where the
    // next chart starts.
    AttributeTally tally{key, "Attribute " + key, {}};
    // Counts down and stops before 0, so the unsigned counter does not wrap and a count of 0 gives
    // an empty tally. The rows add up to count * (count + 1) / 2, 120 for 15 values.
    for (std::size_t n = count; n > 0; --n)
        tally.values.push_back({"Value " + std::to_string(n), "V" + std::to_string(n), n, 0});
    return tally;
}

// What a line of a table shows: the label in words, then its figures.
std::string valueLine(const TalliedValue& value, const InventoryFigures& figures)
{
    // For the first material this gives "Concrete, reinforced (CR) 500 50.5%". In the weighted
    // inventory the weight stands between the two figures: "500 1,200,000.50 60.0%". A value
    // without a code gets no brackets.
    std::string line = value.code.empty() ? value.label : value.label + " (" + value.code + ")";
    for (const std::string& cell : figures.cells(value.rows, value.weight))
        line += " " + cell;
    return line;
}

class InventoryReport : public ::testing::Test {
protected:
    std::filesystem::path writeReport(const InventorySummary& summary)
    {
        // The name is fixed, so a second report in the same test takes the place of the first.
        // Read what is needed before writing again.
        return folder_.write("inventory.pdf", inventoryReportPdf(summary));
    }

    // The text of the pages, its aligned columns squeezed to single spaces.
    static std::string text(const std::filesystem::path& pdf)
    {
        // The -layout option keeps the cells of a row on one line, which lets the tests look for a
        // label and its figures as one string.
        return squeezed(run("pdftotext -layout " + quoted(pdf) + " -"));
    }

    testing::TemporaryFolder folder_;
};

TEST_F(InventoryReport, OpensWithTheTotals)
{
    struct Case {
        const char* name;
        InventorySummary summary;
        std::vector<std::string> lines;
        // Searched for as they stand, without an added newline. "Invalid rows\n" therefore matches
        // only where no number follows the words on their line.
        std::vector<std::string> absent;
        const char* pages;
    };
    const std::vector<Case> cases{
        {"byRows",
         knownInventory(),
         {"Rows read 1,000", "Valid rows 990", "Invalid rows 10", "Typologies (distinct strings) 37",
          "Line 17 unknown code XYZ in material", "Line 230 the height is stated twice"},
         {"Weight column", "Total weight"},
         "2"},
        {"byWeight",
         weightedInventory(),
         {"Rows read 1,000", "Valid rows 990", "Weight column structural", "Total weight 2,000,000.50"},
         {},
         "2"},
        {"empty",
         InventorySummary{},
         {"Rows read 0", "Valid rows 0"},
         {"Invalid rows\n", "Most common", "Aliases"},
         "1"},
        {"repaired",
         repairedInventory(),
         {"Rows read in report text form 40", "Rows read in compact form 30", "Rows read in reordered form 20",
          "Weight column rows split by the mapping", "Aliases applied",
          "1,234 rows \"H:\" becomes \"HEX:\" (line 2 of the table)",
          "1 row \"MRF\" becomes \"LFM\" (line 3 of the table)", "Unknown codes left out", "7 rows \"ZZZ\"",
          "1 CR/LFM/HEX:5 400 0 0.0%"},
         {"Rows read in canonical form", "DX/CR/LFM"},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path pdf = writeReport(c.summary);
        const std::string shown = text(pdf);
        // The added newline pins the end of the line, so "Valid rows 990" is not met by a longer
        // number or by further cells.
        for (const std::string& line : c.lines)
            EXPECT_NE(shown.find(line + "\n"), std::string::npos) << line << "\n" << shown;
        for (const std::string& line : c.absent)
            EXPECT_EQ(shown.find(line), std::string::npos) << line;
        // An inventory with nothing to list or chart stays on one page; the others go on to a
        // second.
        EXPECT_NE(shown.find(std::string("Page 1 of ") + c.pages), std::string::npos) << shown;
        const std::string info = squeezed(run("pdfinfo " + quoted(pdf)));
        EXPECT_NE(info.find("Page size: 595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    }
}

TEST_F(InventoryReport, ListsTheMostCommonTypologiesWithTheirFigures)
{
    struct Case {
        const char* name;
        InventorySummary summary;
        std::vector<std::string> lines; // rank, string, figures on the typology's first line
    };
    // By rows the shares are of the 990 valid ones: 400 / 990 is 40.4%, 250 / 990 is 25.3% and 120
    // / 990 is 12.1%. By weight the row count is still shown, but the share is of the total
    // weight.
    const std::vector<Case> cases{
        {"byRows",
         knownInventory(),
         {"1 CR/LFINF+CDM/HBET:3-5 400 40.4%", "2 MUR+CLBRS/LWAL/H:2 250 25.3%", "3 W/LFM/H:1 120 12.1%"}},
        {"byWeight",
         weightedInventory(),
         {"1 CR/LFINF+CDM/HBET:3-5 400 900,000.25 45.0%", "2 MUR+CLBRS/LWAL/H:2 250 500,000.00 25.0%",
          "3 W/LFM/H:1 120 100,000.00 5.0%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = text(writeReport(c.summary));
        for (const std::string& line : c.lines)
            EXPECT_NE(shown.find(line + "\n"), std::string::npos) << line << "\n" << shown;
        EXPECT_NE(shown.find("Concrete, reinforced; Infilled frame; 3 to 5 storeys"), std::string::npos);
    }
}

TEST_F(InventoryReport, DrawsOneChartPerAttributeWithItsLabelsAndFigures)
{
    for (const InventorySummary& summary : {knownInventory(), weightedInventory()}) {
        SCOPED_TRACE(summary.weightColumn.value_or("rows"));
        const InventoryFigures figures(summary);
        const std::string shown = text(writeReport(summary));
        // A first chart at position 0 would fail the comparison below, but the totals come before
        // the charts, so its title lies further on.
        std::size_t previous = 0;
        for (const AttributeTally& tally : summary.attributes) {
            // With the newline only a title that ends its line is found, not the same words inside
            // a longer line.
            const std::size_t title = shown.find(tally.title + "\n");
            ASSERT_NE(title, std::string::npos) << tally.title << "\n" << shown;
            EXPECT_GT(title, previous) << "the charts follow the attributes' order";
            EXPECT_EQ(shown.find(tally.title + "\n", title + 1), std::string::npos) << "one chart each";
            previous = title;
            for (const TalliedValue& value : tally.values) {
                if (value.label == kLongLabel)
                    continue; // wrapped over lines; its figures are checked by the SVG
                // The search begins at this chart's title, so that a line of an earlier chart
                // cannot answer for one missing here.
                EXPECT_NE(shown.find(valueLine(value, figures) + "\n", title), std::string::npos)
                    << valueLine(value, figures) << "\n"
                    << shown;
            }
        }
    }
}

TEST_F(InventoryReport, BreaksPagesBetweenChartsNotInsideThem)
{
    InventorySummary summary = knownInventory();
    summary.attributes.clear();
    // A chart may hold kChartedValues bars, 15 as the labels below show, so each value keeps its
    // own bar and none goes into "Other values".
    for (int a = 0; a < 9; ++a)
        summary.attributes.push_back(manyValues("a" + std::to_string(a), kChartedValues));
    const std::filesystem::path pdf = writeReport(summary);
    // sed leaves only the page count. It is kept as text for the "Page 2 of" search, and stoi
    // stops at whatever follows the digits.
    const std::string pages = run("pdfinfo " + quoted(pdf) + " | sed -n 's/^Pages: *//p'");
    ASSERT_GT(std::stoi(pages), 2) << "the charts take more than one page";

    std::vector<std::string> charted; // the titles in the order the pages show them
    // Charts begin on page 2. One on page 1 would be missed by this loop and then fail the
    // comparison of titles at the end.
    for (int page = 2; page <= std::stoi(pages); ++page) {
        SCOPED_TRACE(page);
        const std::string number = std::to_string(page);
        const std::string shown =
            squeezed(run("pdftotext -layout -f " + number + " -l " + number + " " + quoted(pdf) + " -"));
        EXPECT_NE(shown.find("Page " + number + " of " + pages), std::string::npos);
        for (const AttributeTally& tally : summary.attributes) {
            const std::size_t title = shown.find(tally.title + "\n");
            if (title == std::string::npos)
                continue;
            charted.push_back(tally.title);
            // The chart from its title to the next one's holds its first and its last bar.
            const std::string chart = shown.substr(title, shown.find("\nAttribute ", title) - title);
            // For the last chart of a page no next title is found; npos - title is then a length
            // past the end, which substr cuts to the rest of the page. A chart broken over two
            // pages would lack its last bar here.
            EXPECT_NE(chart.find("Value 15 (V15) 15 "), std::string::npos) << chart;
            EXPECT_NE(chart.find("Value 1 (V1) 1 "), std::string::npos) << chart;
        }
    }
    std::vector<std::string> titles;
    for (const AttributeTally& tally : summary.attributes)
        titles.push_back(tally.title);
    // Equal only if each title stands on exactly one page and in the attributes' order; a title
    // repeated on a following page fails too.
    EXPECT_EQ(charted, titles);
}

TEST_F(InventoryReport, KeepsLongTextsWithinTheMargins)
{
    InventorySummary summary = weightedInventory();
    // Adds a long column name to the long label, title and taxonomy string that the inventory
    // already holds.
    summary.weightColumn = "replacement cost of the structure in euros of the year of the survey, 2024";
    const std::vector<testing::Word> words = testing::words(writeReport(summary));
    // Without any words the loop below would pass with nothing checked.
    ASSERT_FALSE(words.empty());
    for (const testing::Word& word : words) {
        // The bounds are the margins with one point of slack, 47 on the left and 548.276 on the
        // right.
        EXPECT_GE(word.xMin, kSideMargin - 1) << word.text;
        EXPECT_LE(word.xMax, kA4Width - kSideMargin + 1) << word.text;
    }
}

TEST_F(InventoryReport, ShowsTitlesInAnyScriptInEmbeddedFonts)
{
    // None of the three fits Windows-1252, so the report has to be set in embedded fonts.
    const std::vector<std::string> titles{"Οπλισμένο σκυρόδεμα", "خرسانة مسلحة", "钢筋混凝土框架"};
    InventorySummary summary = knownInventory();
    for (std::size_t i = 0; i < titles.size(); ++i)
        summary.top[i].title = titles[i];
    const std::filesystem::path pdf = writeReport(summary);

    // Extraction can add direction marks and spaces around right-to-left text, so both sides are
    // compared without them.
    const std::string shown = withoutMarksAndSpaces(run("pdftotext " + quoted(pdf) + " -"));
    for (const std::string& title : titles)
        EXPECT_NE(shown.find(withoutMarksAndSpaces(title)), std::string::npos) << title;
    for (const std::string& font : fontRows(pdf))
        EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << "embedded, subset, with a map back: " << font;
}

TEST_F(InventoryReport, StaysInTheStandardFontForWindows1252Texts)
{
    const std::vector<std::string> fonts = fontRows(writeReport(knownInventory()));
    // Exactly one font for the whole report, so a heading or a figure set in a second one fails.
    // The "no no no" below means not embedded, not a subset and without a map to Unicode.
    ASSERT_EQ(fonts.size(), 1U);
    EXPECT_NE(fonts[0].find("Helvetica Type 1 WinAnsi no no no"), std::string::npos) << fonts[0];
}

TEST_F(InventoryReport, PagesShowTextAndBarsInTheirColours)
{
    InventorySummary embedded = knownInventory(); // the same pages through the other PDF writer
    embedded.top[0].title = "Οπλισμένο σκυρόδεμα";
    for (const InventorySummary& summary : {knownInventory(), embedded}) {
        SCOPED_TRACE(summary.top[0].title);
        const std::filesystem::path pdf = writeReport(summary);
        // Writes one PNG for each page, a pixel to a point. pdftoppm pads page numbers to the
        // width of the last one, so "page-1.png" is right only while the report has fewer than ten
        // pages.
        run("pdftoppm -r 72 -png " + quoted(pdf) + " " + quoted(folder_ / "page"));
        const QImage first((folder_ / "page-1.png").c_str());
        const QImage charts((folder_ / "page-2.png").c_str());
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(charts.isNull());

        // One pixel of the wanted colour is enough, and the scan stops there.
        const auto holds = [](const QImage& image, auto&& wanted) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (wanted(image.pixelColor(x, y)))
                        return true;
                }
            }
            return false;
        };
        // Dark pixels of text, and the blue of the bars of stated values.
        const auto dark = [](const QColor& color) { return color.lightness() < 80; };
        // The bar colour is 31, 94, 140, with up to 7 of difference allowed in each channel. Its
        // lightness is (31 + 140) / 2 = 85, above the limit of 80 for dark, so a bar of that
        // colour does not pass for text.
        const auto barBlue = [](const QColor& color) {
            return std::abs(color.red() - 31) < 8 && std::abs(color.green() - 94) < 8 &&
                std::abs(color.blue() - 140) < 8;
        };
        EXPECT_TRUE(holds(first, dark));
        EXPECT_TRUE(holds(charts, dark));
        EXPECT_TRUE(holds(charts, barBlue));
    }
}

class InventoryChartsSvg : public ::testing::Test {
protected:
    // Each chart written to its file name, checked valid by xmllint.
    std::vector<std::filesystem::path> writeCharts(const InventorySummary& summary)
    {
        // The files keep the order of the charts, and the tests rely on it when they pair files[a]
        // with attributes[a].
        std::vector<std::filesystem::path> files;
        for (const SvgChart& chart : inventoryChartsSvg(summary)) {
            files.push_back(folder_.write(chart.fileName, chart.svg));
            // A chart that is not well-formed is reported here but still returned, so the checks
            // of the calling test run as well.
            EXPECT_EQ(testing::exitStatus("xmllint --noout " + quoted(files.back())), 0) << chart.svg;
        }
        return files;
    }

    // The value of an XPath expression that gives a string.
    static std::string xpath(const std::filesystem::path& svg, const std::string& expression)
    {
        // xmllint ends its answer with a newline that is not part of the value; it is taken off
        // below.
        std::string value = run("xmllint --xpath " + testing::quoted(expression) + " " + quoted(svg));
        if (value.ends_with('\n'))
            value.pop_back();
        return value;
    }

    // The texts of the chart as an XML reader gives them back, one after the other, a space between.
    static std::string texts(const std::filesystem::path& svg)
    {
        const std::string bytes = testing::readFile(svg);
        // The reader undoes the XML escapes, so kSpecialLabel can be compared as it stands in the
        // summary.
        QXmlStreamReader reader(QByteArray::fromStdString(bytes));
        std::string joined;
        while (!reader.atEnd()) {
            // readElementText raises an error at a child element, so a text element must hold
            // plain text only. The space added after each text also marks its end for searches.
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("text"))
                joined += reader.readElementText().toStdString() + " ";
        }
        // atEnd is also true once an error has occurred, so a chart read only in part would
        // otherwise go unnoticed.
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return joined;
    }

    testing::TemporaryFolder folder_;
};

TEST_F(InventoryChartsSvg, HoldTheSameLabelsAndFiguresAsTheReport)
{
    for (const InventorySummary& summary : {knownInventory(), weightedInventory()}) {
        SCOPED_TRACE(summary.weightColumn.value_or("rows"));
        const InventoryFigures figures(summary);
        const std::vector<std::filesystem::path> files = writeCharts(summary);
        ASSERT_EQ(files.size(), summary.attributes.size());
        for (std::size_t a = 0; a < files.size(); ++a) {
            const AttributeTally& tally = summary.attributes[a];
            EXPECT_EQ(files[a].filename(), tally.key + ".svg");
            const std::string joined = texts(files[a]);
            // Position 0 means that the title is the first text of the chart.
            EXPECT_EQ(joined.find(tally.title + " "), 0U) << joined;
            for (const TalliedValue& value : tally.values) {
                // The long label is spread over several text elements, so it cannot be found
                // together with its figures.
                if (value.label != kLongLabel) {
                    EXPECT_NE(joined.find(valueLine(value, figures)), std::string::npos)
                        << valueLine(value, figures) << "\n"
                        << joined;
                }
                // Checks the figures of the long label too. The spaces on both sides keep a count
                // of 1 from being found inside "1,000".
                for (const std::string& cell : figures.cells(value.rows, value.weight))
                    EXPECT_NE(joined.find(" " + cell + " "), std::string::npos) << cell;
            }
        }
    }
}

TEST_F(InventoryChartsSvg, PutTheValuesPastTheLastBarTogether)
{
    InventorySummary summary = knownInventory();
    // Leaves one attribute of 20 values. Fourteen bars of their own and a shared one fill the 15
    // places, and the shared one holds 6 + 5 + 4 + 3 + 2 + 1 = 21 rows. Shares are still of the
    // 990 valid rows, so 7 rows are 0.7% and 21 are 2.1%.
    summary.attributes = {manyValues("dates", kChartedValues + 5)};
    const InventoryFigures figures(summary);
    const std::string joined = texts(writeCharts(summary).front());

    // Values 20 down to 7 get bars of their own; 6 down to 1, 21 rows, share the last.
    EXPECT_NE(joined.find(" Value 7 (V7) 7 " + InventoryFigures::percent(7.0 / 990) + " "), std::string::npos)
        << joined;
    EXPECT_NE(joined.find(" Other values (6) 21 " + InventoryFigures::percent(21.0 / 990) + " "), std::string::npos)
        << joined;
    EXPECT_EQ(joined.find("Value 6 "), std::string::npos) << joined;
}

TEST_F(InventoryChartsSvg, AreStandaloneSvgDocumentsInSansSerif)
{
    const std::filesystem::path svg = writeCharts(knownInventory()).front();
    // rfind from position 0 can match only at the very start, where XML wants its declaration with
    // nothing before it.
    EXPECT_EQ(testing::readFile(svg).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0U);
    // The elements belong to the SVG namespace, for which the expression has no prefix, so they
    // are found by local-name().
    EXPECT_EQ(xpath(svg, "string(/*[local-name()='svg']/@version)"), "1.1");
    EXPECT_EQ(xpath(svg, "string(/*[local-name()='svg']/@font-family)"), "sans-serif");
    const std::string width = xpath(svg, "string(/*/@width)");
    const std::string height = xpath(svg, "string(/*/@height)");
    // A missing attribute reads as an empty string, which the comparison with the viewBox should
    // not be left to build on.
    EXPECT_FALSE(width.empty());
    // With the viewBox as large as the drawing, one unit of the chart is one unit of its width and
    // height, without scaling.
    EXPECT_EQ(xpath(svg, "string(/*/@viewBox)"), "0 0 " + width + " " + height);
    EXPECT_EQ(xpath(svg, "string(/*/*[local-name()='title'])"), "Material type, direction X");
}

TEST(SvgText, EscapesXmlSpecialCharactersAndDropsControlCharacters)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // XML 1.0 does not allow control characters such as U+0001 even as references, so they are
    // dropped, not escaped. The literal is split because a hex escape takes every hex digit that
    // follows: "\x01b" would be one character.
    const std::vector<Case> cases{
        {kSpecialLabel, "Frame &amp; wall &lt;&quot;dual&quot;&gt; &apos;X&apos;"},
        {"a\x01"
         "b\x1f"
         "c",
         "abc"},
        {"Σκυρόδεμα & 钢", "Σκυρόδεμα &amp; 钢"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xmlEscaped(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace ardix::reports
