// How `ardix-cli batch` reads inventories: the files and messages each gives.
#include "batch_fixture.h"

#include <QImage>

namespace ardix::cli {
namespace {

using reports::ReportKind;
using testing::BatchFixture;
using testing::readFile;

// The string of a freshly started program, one of a wooden building, and one
// that states 21 attributes.
constexpr const char* kFresh = "DX///DY////////////";
// Holds no comma, semicolon, tab or quote, so a case can write it in a cell without quotes
// whatever the delimiter. A second string beside the fresh one lets a case mix rows of different
// content.
constexpr const char* kWood = "DX/W//DY/W///////////";
// Its 21 attributes are one more than a reduced report takes, the smallest number that crosses the
// limit. The comma after "HBET:" is why the cases write "{many}" in quotes: bare, a row of two
// fields would split into three and be refused for its field count before the attributes mattered.
constexpr const char* kMany = "DX/CR+CIP/LFM+DUC/DY/CR+CIP/LFM+DUC/YEX:/HBET:,/RES+RES1/BPD/PLFSQ/IRRE/EWC/"
                              "RSH1+RMN+RM/FN/FOSSL";

// Puts `by` in place of every occurrence of `token`. Text without the token comes back as it was,
// so the test can pass each csv and message through it whether or not it has placeholders.
std::string replaced(std::string text, const std::string& token, const std::string& by)
{
    // Each pass searches again from the start, inserted text included. The loop therefore ends
    // only if `by` does not contain `token` and `token` is not empty, since an empty token is
    // found at 0 every time. Keep placeholders in braces, which none of the three strings has.
    for (std::size_t pos; (pos = text.find(token)) != std::string::npos;)
        text.replace(pos, token.size(), by);
    return text;
}

// One inventory, the options it is read with, and all that the run must leave behind. The cases
// fill it by position, so a new member belongs at the end with a default; anywhere else it would
// shift the values of the cases below. Members from `status` on have defaults, so a case stops at
// the last one it needs and writes {} for those it skips: `{}, false` after the summary leaves
// `kind` unset and turns `feedback` off.
struct InventoryCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters and digits and
    // wants each name once within an instantiation. The same name may serve in both lists below,
    // as their prefixes differ.
    const char* name;
    // Bytes as they stand in the file, so a case chooses its own line ends, byte order mark and
    // encoding. A hex escape takes every hex digit after it, which is why one literal is split
    // between "\x9F" and "f".
    std::string csv; // "{fresh}", "{wood}" and "{many}" stand for the three strings
    // Compared as a whole: a file too many fails the case just as a missing one does. Being a set,
    // it says nothing of the order in which the rows were written.
    std::set<std::string> files; // in the output folder afterwards
    // The whole error output, in order, so an empty string demands silence. Bytes that the program
    // echoes in escaped form need a doubled backslash here: "Caf\\xE9" expects the four characters
    // \xE9, not the byte.
    std::string err; // "{inv}" stands for the inventory's path, "{dir}" for its folder
    // kBatchCannotStart goes with an unusable header or column option, before any row is read;
    // kBatchRowsRefused with rows refused or reading broken off, even when other rows gave
    // reports.
    int status = kExitSuccess;
    // Holds the counts at least as far as the case cares: "1 row " leaves the refusals open, "1
    // row written, 0 refused, " does not. An empty value is a check too, that nothing at all was
    // printed.
    std::string summary = {}; // the start of the summary line; none when the run does not start
    // Unset lets each row's attribute count decide: 21 give the full "A.pdf", 20 or fewer the
    // reduced "A_report.pdf". When Reduced is set, the row with 21 is refused instead of switched
    // to the full report.
    std::optional<ReportKind> kind = {};
    // Unset, a row gets its feedback page when its feedback cell has text. True writes the page
    // even without such a column, and false leaves it out even where the cell is filled.
    std::optional<bool> feedback = {};
    // The default names no columns and leaves delimiter and encoding to be detected; `named` and
    // `readAs` below build the usual departures from it.
    InventoryOptions shape = {};
    // Verbose adds how the file was read and which columns are ignored. Quiet drops the notice
    // about Windows-1252 but still prints the summary line.
    Verbosity verbosity = Verbosity::Normal;
};

// Options that choose columns by header name. Each pair is the program's key first and the file's
// column second: {"taxonomy", "CODE"} takes the strings from the column "code", as case does not
// count. An unknown key or an absent column stops the run before its first row.
InventoryOptions named(std::vector<std::pair<std::string, std::string>> columnNames)
{
    // Filled by position: column names, delimiter, encoding. Both Auto values keep detection on,
    // so a case built this way tests the names alone.
    return {std::move(columnNames), Delimiter::Auto, Encoding::Auto};
}

// Fixes the encoding and leaves the rest to be detected. It changes the outcome for stray bytes:
// "Caf\xE9" is read as Windows-1252 under Auto and gives a report, while under Utf8 its row is
// refused at byte 4, the first byte that is not valid.
InventoryOptions readAs(Encoding encoding) { return {{}, Delimiter::Auto, encoding}; }

// GoogleTest finds this by the argument's namespace, so it must stay beside InventoryCase. Without
// it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const InventoryCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture. WithParamInterface is used because TestWithParam would
// bring in a second ::testing::Test base next to the one the fixture has.
class ReadsInventories : public BatchFixture, public ::testing::WithParamInterface<InventoryCase> { };

// Runs one inventory and compares status, error output, standard output and output folder. The
// checks are EXPECT, not ASSERT, so one failing run shows every way in which the case differs.
TEST_P(ReadsInventories, AndWritesTheirReports)
{
    const InventoryCase& c = GetParam();
    // The order of the three replacements does not matter, as no string contains another's
    // placeholder. "{fresh},House" becomes "DX///DY////////////,House" here, before the inventory
    // is made from it.
    const std::string csv = replaced(replaced(replaced(c.csv, "{fresh}", kFresh), "{wood}", kWood), "{many}", kMany);
    // The case's four options are assigned over whatever the fixture's request holds, unset ones
    // included, so a default given there for these fields would have no effect in this suite.
    BatchRequest batch = request(csv);
    batch.kind = c.kind;
    batch.feedback = c.feedback;
    batch.shape = c.shape;
    batch.verbosity = c.verbosity;
    const Output output = run(batch);

    EXPECT_EQ(output.status, c.status);
    // Paths are filled in only now because they belong to the fixture of the running test, which
    // does not exist when the cases are listed. "{dir}" serves the photo messages, which show that
    // a relative photo path is resolved against the inventory's folder.
    EXPECT_EQ(output.err, replaced(replaced(c.err, "{inv}", inventory()), "{dir}", folder_.path().string()));
    // The end of the line is checked only for " s", and what stands between it and the counts is
    // left open. The actual text is streamed into the failure, as EXPECT_TRUE alone would report
    // just "false".
    if (c.summary.empty())
        EXPECT_EQ(output.out, "");
    else
        EXPECT_TRUE(output.out.starts_with(c.summary) && output.out.ends_with(" s\n")) << output.out;
    EXPECT_EQ(filesIn(outputFolder()), c.files);
    // A name in the folder does not prove a report, so each file must also open with the PDF
    // signature. Page contents are not checked here.
    for (const std::string& file : c.files)
        EXPECT_TRUE(readFile(outputFolder() / file).starts_with("%PDF-")) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Batch, ReadsInventories,
    ::testing::Values(
        InventoryCase{"QuotedSeparators",
                      "taxonomy,title\n{fresh},\"Frame, \"\"concrete\"\"\"\n",
                      {"Frame, \"concrete\"_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"LineBreaksInASummaryKeepTheLinesCounted",
                      "taxonomy,title,summary\n{fresh},One,\"first\r\nsecond\n\nthird\"\n{fresh},Two,\n"
                      "DX/QQQ,Three,\n",
                      {"One_report.pdf", "Two_report.pdf"},
                      "{inv}:7: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part "
                      "\"QQQ\" cannot be placed\n",
                      kBatchRowsRefused,
                      "2 rows written, 1 refused, "},
        InventoryCase{"SemicolonsAsSpreadsheetsWriteThem",
                      "Taxonomy;TITLE\r\n{wood};Maison, rurale\r\n",
                      {"Maison, rurale_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"ByteOrderMark",
                      "\xEF\xBB\xBFtaxonomy,title\n{fresh},House\n",
                      {"House_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"NoTaxonomyColumn",
                      "string,title\n{fresh},House\n",
                      {},
                      "ardix-cli: {inv}: the header row names no taxonomy column; its columns are \"string\", "
                      "\"title\"; --taxonomy-column NAME chooses one\n",
                      kBatchCannotStart},
        InventoryCase{"EmptyFile",
                      "",
                      {},
                      "ardix-cli: {inv}: the file is empty; it starts with a header row naming a taxonomy column\n",
                      kBatchCannotStart},
        InventoryCase{"RowsWithTooFewOrTooManyFields",
                      "taxonomy,title\n{fresh}\n{fresh},House\n{fresh},Barn,x\n",
                      {"House_report.pdf"},
                      "{inv}:2: 1 field where the header has 2 fields\n"
                      "{inv}:4: 3 fields where the header has 2 fields\n",
                      kBatchRowsRefused,
                      "1 row written, 2 refused, "},
        InventoryCase{"DuplicateTitlesAreNumbered",
                      "taxonomy,title\n{fresh},House\n{wood},House\n{fresh},house\n",
                      {"House_report.pdf", "House-2_report.pdf", "house_report.pdf"},
                      "",
                      kExitSuccess,
                      "3 rows written, 0 refused, "},
        InventoryCase{"TitlesLeaveNoFolderAndHideNoFile",
                      "taxonomy,title\n{fresh},../etc/passwd\n{fresh},..\n{fresh},\"a\tb.pdf\"\n",
                      {"_etc_passwd_report.pdf", "row-2_report.pdf", "a_b_report.pdf"},
                      "",
                      kExitSuccess,
                      "3 rows written, 0 refused, "},
        InventoryCase{"CountriesByTheirExactLabels",
                      "taxonomy,country\n{fresh},Atlantis\n{fresh},\"Congo, Republic of the (Congo \xC3\xB1 "
                      "Brazzaville)\"\n{fresh},italy\n",
                      {"row-2_report.pdf"},
                      "{inv}:2: unknown country \"Atlantis\" (ardix-cli list CountriesCB names them)\n"
                      "{inv}:4: unknown country \"italy\" (ardix-cli list CountriesCB names them)\n",
                      kBatchRowsRefused,
                      "1 row written, 2 refused, "},
        InventoryCase{"TextsInAnyAlphabet",
                      "taxonomy,title,region,summary\n"
                      "DX///DY///YEX:1990年/////////,Łódź,Москва,東京 🏠\n"
                      "{fresh},İzmir konut tipi,काठमाडौं,\n",
                      {"Łódź_report.pdf", "İzmir konut tipi_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"TextCellsThatAreNotUtf8RefuseTheirRowWhenTheFileIsReadAsUtf8",
                      "taxonomy,title,summary\n{fresh},Caf\xE9,\n{fresh},House,\"ok\n\xFF\"\n"
                      "{fresh},Barn,\n{fresh},Ut\xF0\x9F"
                      "f,\n",
                      {"Barn_report.pdf"},
                      "{inv}:2: title \"Caf\\xE9\": invalid UTF-8 at byte 4\n"
                      "{inv}:3: summary \"ok\\n\\xFF\": invalid UTF-8 at byte 4\n"
                      "{inv}:6: title \"Ut\\xF0\\x9Ff\": invalid UTF-8 at byte 3\n",
                      kBatchRowsRefused,
                      "1 row written, 3 refused, ",
                      {},
                      {},
                      readAs(Encoding::Utf8)},
        InventoryCase{"FileColumnFirstThenTitleThenRowNumber",
                      "taxonomy,title,file\n{fresh},House,h1\n{fresh},House,\n"
                      "{fresh},,\n",
                      {"h1_report.pdf", "House_report.pdf", "row-3_report.pdf"},
                      "",
                      kExitSuccess,
                      "3 rows written, 0 refused, "},
        InventoryCase{"UnknownColumnsAreNamedOnceWhenVerbose",
                      "taxonomy,Notes,price,TITLE,title\n{fresh},x,1,A,B\n{fresh},y,2,C,D\n",
                      {"A_report.pdf", "C_report.pdf"},
                      "ardix-cli: {inv}: read as UTF-8, fields separated by \",\"\n"
                      "ardix-cli: {inv}: ignoring the columns \"Notes\", \"price\", \"title\"\n",
                      kExitSuccess,
                      "2 rows written, 0 refused, ",
                      {},
                      {},
                      {},
                      Verbosity::Verbose},
        InventoryCase{"UnknownColumnsAreIgnoredSilently",
                      "taxonomy,Notes,price,TITLE,title\n{fresh},x,1,A,B\n",
                      {"A_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"UnclosedQuoteRefusesTheRestOfTheFile",
                      "taxonomy,title\n{fresh},House\n{fresh},\"Barn\n{fresh},Shed\n",
                      {"House_report.pdf"},
                      "{inv}:3: a quoted field has no closing quote\n",
                      kBatchRowsRefused,
                      "1 row written, 1 refused, "},
        InventoryCase{"StrayQuoteRefusesItsRowOnly",
                      "taxonomy,title\n{fresh},5\" pipe\n{fresh},House\n",
                      {"House_report.pdf"},
                      "{inv}:2: a stray quote: a field that holds quotes stands in quotes, each of its own doubled\n",
                      kBatchRowsRefused,
                      "1 row written, 1 refused, "},
        InventoryCase{"EmptyRowsAreSkipped",
                      "taxonomy,title\n\n,\n{fresh},House\n\n",
                      {"House_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"PhotosAreFoundBesideTheInventory",
                      "taxonomy,photo\n{fresh},missing.jpg\n{fresh},notes.txt\n",
                      {},
                      "{inv}:2: Cannot open file \"{dir}/missing.jpg\". No such file or directory\n"
                      "{inv}:3: Unknown picture file extension (.txt)\n",
                      kBatchRowsRefused,
                      "0 rows written, 2 refused, "},
        InventoryCase{"FeedbackColumnWritesTheFeedbackPage",
                      "taxonomy,title,feedback\n{fresh},A,Clear codes\n{fresh},B,\n",
                      {"A_feedback.pdf", "A_report.pdf", "B_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"NoFeedbackOption",
                      "taxonomy,title,feedback\n{fresh},A,Clear codes\n",
                      {"A_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      {},
                      false},
        InventoryCase{"FeedbackOption",
                      "taxonomy,title\n{fresh},A\n",
                      {"A_feedback.pdf", "A_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      {},
                      true},
        InventoryCase{"FullOption",
                      "taxonomy,title\n{fresh},A\n",
                      {"A.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      ReportKind::Full},
        InventoryCase{"OverTwentyAttributesGiveTheFull",
                      "taxonomy,title\n\"{many}\",A\n{fresh},B\n",
                      {"A.pdf", "B_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"ReducedOptionOverTwentyAttributesIsRefused",
                      "taxonomy,title\n\"{many}\",A\n{fresh},B\n",
                      {"B_report.pdf"},
                      "{inv}:2: Reduce number of attributes up to 20 or select the \"include all attributes\" "
                      "option. Currently 21 selected.\n",
                      kBatchRowsRefused,
                      "1 row written, 1 refused, ",
                      ReportKind::Reduced}),
    [](const auto& row) { return std::string(row.param.name); });

// An inventory of 42 columns, 40 of them unknown to the program. Its case expects an empty error
// output, so ignored columns must stay unmentioned at normal verbosity however many there are. The
// lambda is called on the spot, which lets a string built in a loop be const.
const std::string kManyUnknownColumns = [] {
    std::string header, cells;
    // Header and cells grow together, one field each per pass. If they got out of step, the row
    // would be refused for its number of fields and the case would no longer test unknown columns.
    for (int i = 0; i < 40; ++i) {
        // The comma comes first because both parts are appended to a field that already stands
        // there: two passes give ",extra0,extra1" and ",0,1".
        header += ",extra" + std::to_string(i);
        cells += "," + std::to_string(i);
    }
    // "{fresh}" stays a placeholder, which the test body replaces as in the literal cases.
    return "taxonomy,title" + header + "\n{fresh},A" + cells + "\n";
}();

const std::string kOverLongRecord =
    "taxonomy,title\n{fresh},A\n{fresh},\"" + std::string(kMaxRecordBytes, 'x') + "\"\n{fresh},C\n";

// Inventories as exposure modellers and spreadsheets write them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadsInventories,
    ::testing::Values(
        InventoryCase{"TaxonomyStringColumn",
                      "id,Taxonomy_String,title\nb1,{fresh},House\n",
                      {"b1_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{
            "TaxonomyCodeColumn", "TAXONOMY_CODE\n{wood}\n", {"row-1_report.pdf"}, "", kExitSuccess, "1 row "},
        InventoryCase{"TypologyColumn", "typology,title\n{wood},T\n", {"T_report.pdf"}, "", kExitSuccess, "1 row "},
        InventoryCase{
            "BuildingTypeColumn", "building_type\n{wood}\n", {"row-1_report.pdf"}, "", kExitSuccess, "1 row "},
        InventoryCase{"TheFirstDefaultNameWins",
                      "typology,taxonomy_string\nDX///DY/,{fresh}\n",
                      {"row-1_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"TaxonomyColumnByOption",
                      "code,taxonomy\n{fresh},DX///DY/\n",
                      {"row-1_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      {},
                      {},
                      named({{"taxonomy", "CODE"}})},
        InventoryCase{"IdAndTitleColumnsByOption",
                      "taxonomy,building,name,file\n{fresh},b7,Barn,x\n{fresh},,Shed,y\n",
                      {"b7_report.pdf", "Shed_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, ",
                      {},
                      {},
                      named({{"id", "Building"}, {"title", "name"}})},
        InventoryCase{"FileColumnBeforeId",
                      "id,taxonomy,file\n1,{fresh},house\n2,{fresh},\n",
                      {"house_report.pdf", "row-2_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"UnknownColumnKey",
                      "taxonomy\n{fresh}\n",
                      {},
                      "ardix-cli: {inv}: no column key \"height\"; the keys are taxonomy, id, title, authors, "
                      "country, region, summary, feedback, photo, weight\n",
                      kBatchCannotStart,
                      {},
                      {},
                      {},
                      named({{"height", "h"}})},
        InventoryCase{"NamedColumnMissing",
                      "taxonomy,title\n{fresh},A\n",
                      {},
                      "ardix-cli: {inv}: the header row names no column \"Name\\t\" for title; its columns are "
                      "\"taxonomy\", \"title\"\n",
                      kBatchCannotStart,
                      {},
                      {},
                      {},
                      named({{"title", "Name\t"}})},
        InventoryCase{"NoTaxonomyColumnAmongManyNamesTwentyOfThem",
                      "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v\n",
                      {},
                      "ardix-cli: {inv}: the header row names no taxonomy column; its columns are \"a\", \"b\", "
                      "\"c\", \"d\", \"e\", \"f\", \"g\", \"h\", \"i\", \"j\", \"k\", \"l\", \"m\", \"n\", \"o\", "
                      "\"p\", \"q\", \"r\", \"s\", \"t\" and 2 more; --taxonomy-column NAME chooses one\n",
                      kBatchCannotStart},
        InventoryCase{"TabSeparated",
                      "taxonomy\ttitle\n{fresh}\tHouse, big; old\n",
                      {"House, big; old_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"DelimiterByOption",
                      "taxonomy\ttitle\tcodes (a,b,c)\n{fresh}\tA,b\t1,2,3\n",
                      {"A,b_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      {},
                      {},
                      {{}, Delimiter::Tab, Encoding::Auto}},
        InventoryCase{"ByteOrderMarkAndSemicolons",
                      "\xEF\xBB\xBFtaxonomy;title\r\n{fresh};Caf\xC3\xA9\r\n",
                      {"Caf\xC3\xA9_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, "},
        InventoryCase{"Windows1252IsTakenAndSaidOnce",
                      "taxonomy;title\r\n{fresh};Caf\xE9 \x80\r\n{wood};\x93Na\xEFve\x94\r\n",
                      {"Caf\xC3\xA9 \xE2\x82\xAC_report.pdf", "\xE2\x80\x9CNa\xC3\xAFve\xE2\x80\x9D_report.pdf"},
                      "ardix-cli: {inv}: not UTF-8; read as Windows-1252 (--encoding chooses another)\n",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"Windows1252IsNotSaidWhenQuiet",
                      "taxonomy,title\n{fresh},Caf\xE9\n{fresh},DX///DY/\n",
                      {"Caf\xC3\xA9_report.pdf", "DX___DY__report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, ",
                      {},
                      {},
                      {},
                      Verbosity::Quiet},
        InventoryCase{"ByteThatWindows1252LeavesUndefinedRefusesItsRow",
                      "taxonomy,title\n{fresh},A\x81\n{fresh},B\xE9\n",
                      {"B\xC3\xA9_report.pdf"},
                      "ardix-cli: {inv}: not UTF-8; read as Windows-1252 (--encoding chooses another)\n"
                      "{inv}:2: title \"A\\x81\": invalid UTF-8 at byte 2\n",
                      kBatchRowsRefused,
                      "1 row written, 1 refused, "},
        InventoryCase{"Latin1ByOption",
                      "taxonomy,title\n{fresh},Z\xFCrich\n",
                      {"Z\xC3\xBCrich_report.pdf"},
                      "",
                      kExitSuccess,
                      "1 row written, 0 refused, ",
                      {},
                      {},
                      readAs(Encoding::Latin1)},
        InventoryCase{"ManyUnknownColumns", kManyUnknownColumns, {"A_report.pdf"}, "", kExitSuccess, "1 row written"},
        InventoryCase{"ExposureStyle",
                      "id,lon,lat,taxonomy,number,structural,occupants_day\n"
                      "A-1,12.49,41.89,{fresh},3,120000.5,7\nA-2,12.50,41.90,{wood},1,80000,2\n",
                      {"A-1_report.pdf", "A-2_report.pdf"},
                      "",
                      kExitSuccess,
                      "2 rows written, 0 refused, "},
        InventoryCase{"IdAndPhotoCellsMustBeUtf8",
                      "taxonomy,file,photo\n{fresh},bad\xFFname,\n{fresh},b,p\xC3.jpg\n{fresh},ok,\n",
                      {"ok_report.pdf"},
                      "{inv}:2: id \"bad\\xFFname\": invalid UTF-8 at byte 4\n"
                      "{inv}:3: photo \"p\\xC3.jpg\": invalid UTF-8 at byte 2\n",
                      kBatchRowsRefused,
                      "1 row written, 2 refused, ",
                      {},
                      {},
                      readAs(Encoding::Utf8)},
        InventoryCase{
            "EchoedCellsAreEscapedAndCut",
            "taxonomy,country\n{fresh}," + std::string(300, 'x') + "\n\"\x1B[31mDX\",\n",
            {},
            "{inv}:2: unknown country \"" + std::string(200, 'x') +
                "...\" (ardix-cli list CountriesCB names them)\n"
                "{inv}:3: taxonomy string \"\\x1B[31mDX\": unknown code \"\\x1B[31mDX\": no segment takes it, so "
                "the part \"\\x1B[31mDX\" cannot be placed\n",
            kBatchRowsRefused,
            "0 rows written, 2 refused, "},
        InventoryCase{"PhotoPathsAreEscaped",
                      "taxonomy,photo\n{fresh},\"a\x1B[2Jb.jpg\"\n",
                      {},
                      "{inv}:2: Cannot open file \"{dir}/a\\x1B[2Jb.jpg\". No such file or directory\n",
                      kBatchRowsRefused,
                      "0 rows written, 1 refused, "},
        InventoryCase{"OverLongRecordStopsTheReading",
                      kOverLongRecord,
                      {"A_report.pdf"},
                      "{inv}:3: a record longer than 1 MiB, the most one row may hold; reading stopped\n",
                      kBatchRowsRefused,
                      "1 row written, 0 refused, "}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::cli
