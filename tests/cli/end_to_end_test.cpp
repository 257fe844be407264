// Runs the built ardix-cli as a user would, through the shell.
#include "command_output.h"
#include "file_text.h"
#include "report_string_text.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace ardix::cli {
namespace {

// Checks the command line program from outside: scripts, tables and pictures are written into a
// temporary folder, a shell runs the built binary there, and the tests compare its exit status,
// standard output and standard error with expected text. The fixture holds that folder and the one
// helper through which the tests start the program; gtest builds a new fixture for each test, so
// files do not pass from one test to the next. Within a test, calls share the folder, so one
// call's output can be saved as the next call's input, as the round trips do. Tables of parameters
// feed the derived fixtures with rows that differ in data alone.
class EndToEnd : public ::testing::Test {
protected:
    // Runs ardix-cli with `arguments` inside the test folder, so scripts go by their plain names;
    // standard output goes to `output` there.
    Output cli(const std::string& arguments, const std::string& stdinText = {}, const std::string& output = "stdout",
               const std::string& environment = {})
    {
        // The input is a real file called stdin in the test folder, so a test can also name it as
        // an ordinary argument, as the row with `--aliases stdin` does.
        folder_.write("stdin", stdinText);
        // Emptied before the run because `output` may point elsewhere, such as /dev/full or
        // another file. Without this, a second call in the same test would return the standard
        // output of the first.
        folder_.write("stdout", "");
        // The shell changes folder first, so the redirections and relative names in `arguments`
        // resolve there. `environment` stands before the program as a shell assignment, such as
        // ARDIX_DEBUG=1, and holds for this one run. `arguments` is pasted in unquoted: tests can
        // use quotes and $(...) in it, and must quote anything the shell would otherwise
        // interpret.
        const std::string command = "cd '" + folder_.path().string() + "' && " + environment +
            " '" ARDIX_CLI_PATH "' " + arguments + " <stdin >" + output + " 2>stderr";
        // The elements of a braced list are evaluated from left to right, so the program has
        // finished before its two output files are read. Turning this into a call with ordinary
        // arguments would lose that order.
        return {testing::exitStatus(command), read("stdout"), read("stderr")};
    }

    std::string read(const std::string& name) const { return testing::readFile(folder_ / name); }

    // Declared in the fixture rather than in `cli`, so the files outlive a call and later steps of
    // the same test can read them.
    testing::TemporaryFolder folder_;
};

TEST_F(EndToEnd, RunsScriptsFromFilesAndStandardInput)
{
    // The lines end in CR LF on purpose: a script saved with such line ends must read the same as
    // one with plain newlines.
    folder_.write("frame.txt",
                  "click Direction1RB2\r\n"
                  "select MaterialCB11 \"Concrete, reinforced\"\r\n"
                  "select MaterialCB21 \"Cast-in-place concrete\"\r\n"
                  "select SystemCB11 \"Moment frame\"\r\n"
                  "select SystemCB21 \"Ductile\"\r\n");
    // Two scripts give two lines, in the order of the arguments. The second line shows none of the
    // materials chosen in frame.txt, so a script starts from a fresh state and does not inherit
    // from the one before it.
    const Output output = cli("run frame.txt -", "click omitCB\nclick omitCB\n");
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(output.out, "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////\nDX///DY////////////\n");
}

TEST_F(EndToEnd, RefusalsGoToStandardErrorAndTheOtherScriptsStillRun)
{
    folder_.write("s.txt", "print\n# a comment\nselect MaterialCB12 1\n");
    folder_.write("t.txt", "select MaterialCB11 \"Wood\"\n");
    const Output output = cli("run s.txt nowhere.txt t.txt");
    EXPECT_EQ(output.status, 3) << "the highest status: a script that cannot be read";
    // The leading empty line comes from `print` in s.txt, run while nothing is chosen yet. The
    // refused script adds no closing line of its own, and t.txt still prints its result. Wood
    // chosen for direction X appears under DY as well.
    EXPECT_EQ(output.out, "\nDX/W//DY/W///////////\n");
    EXPECT_EQ(output.err,
              "s.txt:3: MaterialCB12 follows direction X while DirectionCB is checked\n"
              "ardix-cli: nowhere.txt: cannot read: No such file or directory\n");
}

TEST_F(EndToEnd, JsonStateOfAFreshProgram)
{
    const Output output = cli("run --json -");
    EXPECT_EQ(output.status, 0);
    // Just the start and the end of the object are compared, so a change in the lists between them
    // does not break this test. The result is an empty string here, whereas two clicks on omitCB
    // already give the bare DX///DY form.
    EXPECT_TRUE(output.out.starts_with(R"({"result": "", "lists": {"MaterialCB11": {"index": 0, )")) << output.out;
    // The newline is a separate ordinary literal because \n inside a raw string would stay a
    // backslash and a letter.
    EXPECT_TRUE(output.out.ends_with(R"("direction": "unspecified", "photo": null})"
                                     "\n"))
        << output.out;
}

TEST_F(EndToEnd, ListsControlsAndItems)
{
    const Output controls = cli("list");
    EXPECT_EQ(controls.status, 0);
    // The columns are separated by tabs. The test fixes the first row and leaves the rest free to
    // grow.
    EXPECT_TRUE(controls.out.starts_with("MaterialCB11\tStructural System / Direction X\tMaterial type:\n"));

    const Output items = cli("list MaterialCB11");
    EXPECT_EQ(items.status, 0);
    EXPECT_TRUE(items.out.starts_with("0\tUnknown Material\tMAT99\n1\tConcrete, unknown reinforcement\tC99\n"));

    // A wrong name must leave standard output empty, so that a caller who pipes the list onwards
    // receives no partial data.
    const Output unknown = cli("list Nothing");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err, "");
}

TEST_F(EndToEnd, UsageErrorsAndHelp)
{
    // Help that was asked for is a success with status 0, whereas leaving out a required command
    // or script, as in the last two checks, is a usage error with status 2.
    EXPECT_EQ(cli("run --help").status, 0);
    EXPECT_NE(cli("run --help").out.find("select LIST ITEM"), std::string::npos);
    EXPECT_EQ(cli("list --help").status, 0);
    EXPECT_NE(cli("report --help").out.find("FeedbackCB"), std::string::npos) << "names every chooser box";
    EXPECT_EQ(cli("run").status, 2);
    EXPECT_EQ(cli("").status, 2);
}

TEST_F(EndToEnd, PhotoPathsAreRelativeToTheWorkingFolder)
{
    // The sides are 4:3, and the expected sizes keep that ratio after rounding: a height of 520
    // gives 520 * 800 / 600 = 693.3, so 693, and a frame height of 200 gives 266.7, so 267.
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder_.path() / "house.bmp").string()), "BMP"));

    // The script names the picture without a folder. It is found because the shell has changed
    // into the test folder before the program starts.
    const Output output = cli("run --json -", "photo \"house.bmp\"\n");
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_TRUE(output.out.ends_with(
        R"("photo": {"width": 693, "height": 520, "frame": {"left": 196, "width": 267, "height": 200}}})"
        "\n"))
        << output.out;

    const Output missing = cli("run -", "select MaterialCB11 1\nphoto \"nowhere.jpg\"\n");
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "<stdin>:2: Cannot open file \"nowhere.jpg\". No such file or directory\n");
}

// A small PNG file with a text chunk, as Qt writes it.
std::string pngBytes()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // This text is what makes the writer add the tEXt chunk that `pngWithABadTextChecksum` looks
    // for.
    picture.setText("Comment", "house");
    QByteArray bytes;
    // The buffer writes into `bytes` through a pointer, so `bytes` must be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A gtest ASSERT_ macro returns without a value and would not compile in a function that
    // returns a string, hence EXPECT_ here and in the next function.
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return bytes.toStdString();
}

// The same with the check sum of its text chunk spoilt: libpng warns and reads on.
std::string pngWithABadTextChecksum()
{
    std::string bytes = pngBytes();
    // A PNG chunk is a four-byte length, a four-byte type, the data and a four-byte check sum, so
    // finding the type also locates its neighbours.
    const std::size_t type = bytes.find("tEXt");
    EXPECT_NE(type, std::string::npos);
    // The length is big-endian, so the byte just before the type is its lowest one. That byte is
    // enough while the data is shorter than 256 bytes: "Comment", a zero byte and "house" make 7 +
    // 1 + 5 = 13. The cast through unsigned char keeps a value above 127 from turning into a huge
    // size.
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[type - 1]));
    // Skips the type and the data to reach the first byte of the check sum, here type + 4 + 13.
    // Flipping one bit is certain to change it, whatever it was, and leaves the image data intact.
    bytes[type + 4 + length] ^= 1;
    return bytes;
}

// What the image libraries say themselves stays out of ardix-cli's messages,
// unless ARDIX_DEBUG=1 asks for it.
struct LibraryNoise {
    const char* name;
    std::string png;
    // Shell assignments put before the program, or empty to run it with the inherited environment.
    std::string environment;
    int status;
    std::string errStart; // what standard error starts with
    std::string errEnd;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it, a failure would print the raw bytes of the row instead of its name.
void PrintTo(const LibraryNoise& c, std::ostream* os) { *os << c.name; }

class LibraryNoises : public EndToEnd, public ::testing::WithParamInterface<LibraryNoise> { };

TEST_P(LibraryNoises, ShowOnlyWhenAskedFor)
{
    folder_.write("house.png", GetParam().png);
    // The output name repeats the default because the environment comes after it in the parameter
    // list.
    const Output output = cli("run -", "photo \"house.png\"\n", "stdout", GetParam().environment);
    EXPECT_EQ(output.status, GetParam().status) << output.err;
    EXPECT_TRUE(output.err.starts_with(GetParam().errStart)) << output.err;
    EXPECT_TRUE(output.err.ends_with(GetParam().errEnd)) << output.err;
}

// Cutting the file to 60 bytes keeps the 8-byte signature and the 25-byte header chunk, so it is
// still recognised as PNG and fails later, while being read. In the quiet row the program's own
// message must come first; with ARDIX_DEBUG=1 libpng's words precede it. The row names become part
// of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Photo, LibraryNoises,
                         ::testing::Values(LibraryNoise{"ReadErrorQuiet", pngBytes().substr(0, 60), "", 3,
                                                        "<stdin>:1: PNG image is not valid\n", ""},
                                           LibraryNoise{
                                               "ReadErrorShown", pngBytes().substr(0, 60), "ARDIX_DEBUG=1", 3,
                                               "ardix.photo: libpng error: ", "\n<stdin>:1: PNG image is not valid\n"},
                                           LibraryNoise{"WarningQuiet", pngWithABadTextChecksum(), "", 0, "", ""},
                                           LibraryNoise{"WarningShown", pngWithABadTextChecksum(), "ARDIX_DEBUG=1", 0,
                                                        "ardix.photo: libpng warning: tEXt: CRC error", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

// batch loads its photos on worker threads: the libraries keep quiet there too.
TEST_F(EndToEnd, BatchKeepsLibraryNoiseOut)
{
    folder_.write("house.png", pngBytes().substr(0, 60));
    folder_.write("inventory.csv", "taxonomy,photo\nDX///DY////////////,house.png\n");
    const Output output = cli("batch inventory.csv out");
    // This check shows that the photo really was opened and refused. Without it, the absence of
    // "libpng" below would also hold for a run that never reached the picture.
    EXPECT_NE(output.err.find("PNG image is not valid"), std::string::npos) << output.err;
    EXPECT_EQ(output.err.find("libpng"), std::string::npos) << output.err;
}

// Photos that would block a read, never end or fill the memory refuse their
// rows, with the rows loaded on many workers at once.
TEST_F(EndToEnd, BatchRefusesPhotosThatWouldHangOrExplode)
{
    using namespace std::string_literals;
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A program that opened it without looking at the file type first would hang the test.
    ASSERT_EQ(mkfifo((folder_.path() / "pipe.jpg").c_str(), 0600), 0);
    // The link has a harmless name but leads to a device that delivers zeros without end, so the
    // file type has to be judged after following the link.
    std::filesystem::create_symlink("/dev/zero", folder_.path() / "zero.gif");
    // 35 bytes declaring a 10000 x 10000 screen and frame.
    folder_.write("bomb.gif",
                  "GIF89a\x10\x27\x10\x27\x80\0\0\0\0\0\xFF\xFF\xFF"
                  ",\0\0\0\0\x10\x27\x10\x27\0\x02\x02\x44\x01\0;"s);
    folder_.write("inventory.csv",
                  "taxonomy,photo\n"
                  "DX///DY////////////,pipe.jpg\n"
                  "DX///DY////////////,zero.gif\n"
                  "DX///DY////////////,bomb.gif\n");
    // There are more workers than the three rows, so the photos can be loaded side by side.
    const Output output = cli("batch --jobs 8 inventory.csv out");
    EXPECT_EQ(output.status, 1) << output.err;
    for (const char* refusal : {"inventory.csv:2: Cannot open file \"pipe.jpg\". Not a regular file\n",
                                "inventory.csv:3: Cannot open file \"zero.gif\". Not a regular file\n",
                                "inventory.csv:4: Picture too large (10000 x 10000 pixels)\n"})
        EXPECT_NE(output.err.find(refusal), std::string::npos) << output.err;
}

// The worked examples of the taxonomy string: decoded, then run, they give themselves back.
struct TaxonomyString {
    const char* text;
};

// The string as it reads, also beyond ASCII.
void PrintTo(const TaxonomyString& c, std::ostream* os) { *os << c.text; }

class DecodeRoundTrip : public EndToEnd, public ::testing::WithParamInterface<TaxonomyString> { };

TEST_P(DecodeRoundTrip, DecodedScriptsRunBackToTheString)
{
    const std::string string = GetParam().text;
    // Single quotes pass the string through the shell unchanged, so a row for this test must not
    // contain a single quote.
    const Output decoded = cli("decode '" + string + "'");
    // Stops here on failure, because running an empty or partial script would only add a second,
    // misleading error.
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    folder_.write("decoded.txt", decoded.out);
    const Output run = cli("run decoded.txt");
    EXPECT_EQ(run.status, 0) << run.err << decoded.out;
    EXPECT_EQ(run.out, string + "\n") << decoded.out;
}

// The rows range from a description with nothing stated, through one with the unknown codes
// spelled out, to different materials in the two directions. They must be in the exact form `run`
// prints, since the comparison is by character.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DecodeRoundTrip,
    ::testing::Values(TaxonomyString{"DX///DY////////////"},
                      TaxonomyString{"DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                                     "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                      TaxonomyString{"DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////"},
                      TaxonomyString{
                          "DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                          "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                      TaxonomyString{"DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////"}));

// The values after YEX:, HEX:, YBET: and HAPP: are free text and pass through the shell, the
// decoder, a script file and the run as UTF-8. The house sign takes four bytes, so characters of
// every UTF-8 length from one to four are covered.
INSTANTIATE_TEST_SUITE_P(TypedValuesInAnyAlphabet, DecodeRoundTrip,
                         ::testing::Values(TaxonomyString{"DX///DY///YEX:1990年/HEX:東京////////"},
                                           TaxonomyString{"DX///DY///YBET:Łódź,Москва/HAPP:🏠////////"}));

TEST_F(EndToEnd, DecodeExplainsAndRefuses)
{
    const Output explained = cli("decode --explain 'DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////'");
    EXPECT_EQ(explained.status, 0);
    EXPECT_NE(explained.out.find("Material properties"), std::string::npos) << explained.out;
    EXPECT_NE(explained.out.find("Bolted connections"), std::string::npos) << explained.out;

    // The good string is still decoded when its neighbour is bad, and the status reports the
    // failure. The heading starts with #, which scripts treat as a comment. Segments are counted
    // from 1, so in DX/XYZ the faulty XYZ is segment 2.
    const Output bad = cli("decode 'DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////' 'DX/XYZ//DY/W///////////'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.starts_with("# DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////\n")) << bad.out;
    EXPECT_TRUE(bad.err.starts_with("ardix-cli: DX/XYZ//DY/W///////////: segment 2 (material, direction X): "))
        << bad.err;
}

TEST_F(EndToEnd, CheckReadsAFileOrStandardInput)
{
    // Verdicts are the result of the command and go to standard output even when they are bad.
    // Segment 5 follows from the full form: DX, material, system, DY, material.
    const Output mixed = cli("check", "DX///DY////////////\nCR/CR/CR\n");
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "1: ok\n2: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");

    folder_.write("strings.txt", "DX///DY////////////\nDX/W//DY/W///////////\n");
    const Output good = cli("check strings.txt");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "1: ok\n2: ok\n");

    EXPECT_EQ(cli("check nowhere.txt").status, 3);
}

// The exit statuses of every command: 0 success, 1 input read and found
// invalid, 2 a usage error or a refused step, 3 a file that cannot be read or
// written. Standard error starts with FILE:LINE: for a refused step and with
// "ardix-cli: " for every other message.
struct ExitCase {
    const char* name;
    std::string arguments;
    std::string stdinText;
    int status;
    // Empty means that standard error must be completely empty; otherwise it must be a single line
    // that starts with this text.
    std::string errStart;
    // Stays last with a default value, so that most rows can leave it out.
    std::string output = "stdout"; // where standard output goes
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitStatus : public EndToEnd, public ::testing::WithParamInterface<ExitCase> { };

TEST_P(ExitStatus, FollowsTheTable)
{
    // Written for each row, since many of them need a readable script or file and not its content.
    folder_.write("print.txt", "print\n");
    const ExitCase& c = GetParam();
    const Output output = cli(c.arguments, c.stdinText, c.output);
    EXPECT_EQ(output.status, c.status) << output.err;
    EXPECT_TRUE(output.err.starts_with(c.errStart)) << output.err;
    // `starts_with` accepts an empty prefix for any text, so silence needs this check of its own.
    EXPECT_EQ(output.err.empty(), c.errStart.empty()) << output.err;
    // One message is one line, even when it quotes an argument that holds a line break; the
    // UnexpectedArgument row expects that break written as \n.
    EXPECT_EQ(std::count(output.err.begin(), output.err.end(), '\n'), c.errStart.empty() ? 0 : 1) << output.err;
}

// In DecodeInvalidUtf8, printf in the shell produces the byte 0xFF; "DX///DY///YEX:" is 14 bytes
// long, so the bad byte is number 15. CheckMalformedAliasTable passes the fixture's own stdin file
// as the table. Writing to /dev/full fails with "No space left on device", and the last row shows
// that this status 3 wins over the 1 that the bad string alone would give.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitStatus,
    ::testing::Values(
        ExitCase{"Run", "run print.txt", "", 0, ""}, ExitCase{"Help", "--help", "", 0, ""},
        ExitCase{"CheckAllGood", "check", "DX///DY////////////\n", 0, ""},
        ExitCase{"CheckFindsABadString", "check", "CR/CR/CR\n", 1, ""},
        ExitCase{"DecodeCannotRead", "decode CR/CR/CR", "", 1,
                 "ardix-cli: CR/CR/CR: segment 5 (material, direction Y) is stated twice"},
        ExitCase{"DecodeInvalidUtf8", "decode \"$(printf 'DX///DY///YEX:\\377/////////')\"", "", 1,
                 "ardix-cli: DX///DY///YEX:\\xFF/////////: invalid UTF-8 at byte 15"},
        ExitCase{"NoCommand", "", "", 2, "ardix-cli: a command is required (ardix-cli --help shows the usage)"},
        ExitCase{"OnlyAGlobalOption", "-q", "", 2, "ardix-cli: a command is required"},
        ExitCase{"UnknownCommand", "frobnicate", "", 2,
                 "ardix-cli: unknown command \"frobnicate\" (ardix-cli --help shows the usage)"},
        ExitCase{"UnknownCommandAfterAGlobalOption", "-v frobnicate x", "", 2,
                 "ardix-cli: unknown command \"frobnicate\""},
        ExitCase{"MissingScript", "run", "", 2, "ardix-cli: SCRIPT is required (ardix-cli run --help shows the usage)"},
        ExitCase{"UnknownOption", "check --fast", "", 2,
                 "ardix-cli: unknown option \"--fast\" (ardix-cli check --help shows the usage)"},
        ExitCase{"UnknownOptionWithValue", "batch --jobs=2 --colour=red x out", "", 2,
                 "ardix-cli: unknown option \"--colour\""},
        ExitCase{"UnknownOptionBeforeTheCommand", "--fast list", "", 2, "ardix-cli: unknown option \"--fast\""},
        ExitCase{"AnotherCommandsOption", "check --explain", "", 2, "ardix-cli: unknown option \"--explain\""},
        ExitCase{"HelpOfACommand", "help run", "", 0, ""},
        ExitCase{"HelpOfAnUnknownCommand", "help frobnicate", "", 2, "ardix-cli: unknown command \"frobnicate\""},
        ExitCase{"QuietAfterTheCommand", "list -q", "", 0, ""},
        ExitCase{"QuietAndVerbose", "-q list -v", "", 2, "ardix-cli: --quiet excludes --verbose"},
        ExitCase{"UnknownColumnKey", "batch --column colour=c x out", "", 2,
                 "ardix-cli: --column: unknown column key \"colour\", expected title, authors, country, region, "
                 "summary, feedback or photo (ardix-cli batch --help shows the usage)"},
        ExitCase{"ColumnWithoutName", "batch --column title x out", "", 2,
                 "ardix-cli: --column: expected KEY=NAME, such as title=name, not \"title\""},
        ExitCase{"SkipExistingAndForce", "batch --skip-existing --force x out", "", 2,
                 "ardix-cli: --force excludes --skip-existing"},
        ExitCase{"UnknownDelimiter", "batch --delimiter '|' x out", "", 2,
                 "ardix-cli: --delimiter: expected ,|;|tab|auto, not \"|\""},
        ExitCase{"UnknownEncoding", "batch --encoding utf-16 x out", "", 2,
                 "ardix-cli: --encoding: expected utf-8|windows-1252|latin-1|auto, not \"utf-16\""},
        ExitCase{"CheckALineWithoutEnd", "check /dev/zero", "", 1,
                 "ardix-cli: /dev/zero:1: line longer than 128 MiB, the limit of a line"},
        ExitCase{"CheckDashReadsStandardInput", "check -", "CR/CR/CR\n", 1, ""},
        ExitCase{"CheckStrictRefusesACompactString", "check --strict", "CR\n", 1, ""},
        ExitCase{"CheckPrintsAnUnreadableLineEmpty", "check --print compact", "CR/CR/CR\n", 1,
                 "<stdin>:1: segment 5 (material, direction Y) is stated twice"},
        ExitCase{"CheckPrintAndJson", "check --print compact --json", "", 2, "ardix-cli: --json excludes --print"},
        ExitCase{"CheckUnknownPrintedForm", "check --print short", "", 2,
                 "ardix-cli: --print: expected canonical|compact, not \"short\""},
        ExitCase{"CheckMalformedAliasTable", "check --aliases stdin print.txt", "from,to\nRC\n", 2,
                 "ardix-cli: stdin:2: expected 2 cells, found 1"},
        ExitCase{"CheckAliasTableWithoutHeader", "check --aliases print.txt print.txt", "", 2,
                 "ardix-cli: print.txt:1: the header must be \"from,to\" or \"taxonomy,conversion,weight\""},
        ExitCase{"CheckMissingAliasTable", "check --aliases none.csv print.txt", "", 2,
                 "ardix-cli: none.csv: cannot read"},
        ExitCase{"CheckDroppedCodeNamed", "check --drop-unknown-codes", "CR/QQ\n", 0,
                 "ardix-cli: <stdin>: unknown code \"QQ\" left out of 1 line"},
        ExitCase{"DecodeDashReadsStandardInput", "decode -", "DX///DY////////////\n", 0, ""},
        ExitCase{"DecodeWithoutStringsReadsStandardInput", "decode", "CR/CR/CR\n", 1,
                 "ardix-cli: CR/CR/CR: segment 5 (material, direction Y) is stated twice"},
        ExitCase{"FeedbackPageToStandardOutput", "report --feedback print.txt -", "", 2,
                 "ardix-cli: --feedback writes a second file: give PATH a file name, not -"},
        ExitCase{"UnexpectedArgument", "list a 'b\nc'", "", 2,
                 "ardix-cli: The following argument was not expected: b\\nc"},
        ExitCase{"UnknownList", "list Nothing", "", 2, "ardix-cli: unknown list \"Nothing\""},
        ExitCase{"RefusedStep", "run -", "select MaterialCB21 0\n", 2, "<stdin>:1: MaterialCB21 is disabled"},
        ExitCase{"TypedTextNotUtf8", "run -", "type RegionE \"\xFF\"\n", 2,
                 "<stdin>:1: invalid UTF-8 at byte 1 of the text \"\\xFF\""},
        ExitCase{"UnreadableScript", "run x", "", 3, "ardix-cli: x: cannot read: No such file or directory"},
        ExitCase{"UnreadableStrings", "check x", "", 3, "ardix-cli: x: cannot read: No such file or directory"},
        ExitCase{"UnreadablePhoto", "run -", "photo \"x.png\"\n", 3, "<stdin>:1: Cannot open file \"x.png\"."},
        ExitCase{"FullStandardOutput", "run print.txt", "", 3,
                 "ardix-cli: cannot write standard output: No space left on device", "/dev/full"},
        ExitCase{"FullStandardOutputForHelp", "--help", "", 3,
                 "ardix-cli: cannot write standard output: ", "/dev/full"},
        ExitCase{"FullStandardOutputForVerdicts", "check", "CR/CR/CR\n", 3,
                 "ardix-cli: cannot write standard output: ", "/dev/full"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EndToEnd, HelpOfACommandIsItsOwnHelp)
{
    for (const char* command : {"run", "list", "report", "decode", "check", "batch"}) {
        const Output help = cli(std::string("help ") + command);
        EXPECT_EQ(help.status, 0) << command;
        // The two spellings are compared with each other, so the wording of the help can change
        // without touching this test. The Usage line below makes sure that it is the help of this
        // command.
        EXPECT_EQ(help.out, cli(std::string(command) + " --help").out) << command;
        EXPECT_TRUE(help.out.find(std::string("Usage: ardix-cli ") + command + " [OPTIONS]") != std::string::npos)
            << help.out;
    }
    EXPECT_EQ(cli("help").out, cli("--help").out);
}

// "-" writes the one file to standard output, and nothing else goes there.
TEST_F(EndToEnd, SingleFilesGoToStandardOutput)
{
    // The first dash reads the script from standard input, the second sends the PDF to standard
    // output.
    const Output pdf = cli("report - -", "type NameE \"House\"\n");
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.err, "");
    EXPECT_TRUE(pdf.out.starts_with("%PDF-")) << pdf.out.substr(0, 20);

    const Output saved = cli("run --save - -", "select MaterialCB11 \"Wood\"\n");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(saved.out.starts_with("# Ardix description, format 1\n")) << saved.out;
    // The saved description occupies standard output, so the taxonomy string moves to standard
    // error; mixed in, it would spoil the file. The -q run at the end shows that it can be
    // silenced there.
    EXPECT_EQ(saved.err, "DX/W//DY/W///////////\n");
    folder_.write("saved.ardix", saved.out);
    EXPECT_EQ(cli("run saved.ardix").out, "DX/W//DY/W///////////\n");
    EXPECT_EQ(cli("-q run --save - -", "select MaterialCB11 \"Wood\"\n").err, "");
}

TEST_F(EndToEnd, ReportTakesTheChooserChangesInTheirOrder)
{
    // Twenty-one counted ticks: the full report unless one of them is unticked.
    folder_.write("many.txt",
                  "select MaterialCB11 \"Concrete, reinforced\"\n"
                  "select MaterialCB21 1\nselect SystemCB11 2\nselect SystemCB21 1\n"
                  "select DateCB1 1\nselect HeightCB1 1\nselect OccupancyCB1 1\nselect OccupancyCB2 1\n"
                  "select PositionCB 1\nselect PlanShapeCB 1\nselect WallsCB 1\nselect RegularityCB1 1\n"
                  "select RoofCB1 1\nselect RoofCB2 1\nselect RoofCB3 1\nselect FloorCB1 1\n"
                  "select FoundationsCB 1\n");

    // The last change to a box wins. DateCB ends unticked, which leaves 20 of the 21 ticks, within
    // the limit, so the reduced report is written and its name gets the _report suffix.
    const Output reduced = cli("report --tick DateCB --untick DateCB many.txt a.pdf");
    EXPECT_EQ(reduced.status, 0) << reduced.err;
    EXPECT_EQ(reduced.out, "a_report.pdf\n") << "as the path was given";

    // The same two options in reverse leave all 21 ticks, so the full report is written under the
    // plain name. The feedback page is listed before it.
    const Output full = cli("report --untick DateCB --tick DateCB --feedback many.txt b.pdf");
    EXPECT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(full.out, "b_feedback.pdf\nb.pdf\n");

    // Asking for the reduced report does not drop attributes silently: 21 is over the limit of 20,
    // so the command refuses.
    const Output refused = cli("report --reduced many.txt c.pdf");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "ardix-cli: Reduce number of attributes up to 20 or select the \"include all attributes\" "
              "option. Currently 21 selected.\n");

    EXPECT_EQ(cli("report --tick NoSuchBox many.txt d.pdf").status, 2);
    EXPECT_EQ(cli("report --full --reduced many.txt d.pdf").status, 2);
    EXPECT_EQ(cli("report --feedback --no-feedback many.txt d.pdf").status, 2);
    EXPECT_EQ(cli("report many.txt").status, 2);
    // Both names are checked because the reduced and the full report are named differently. The
    // refused calls above must not leave either file behind.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "d_report.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "d.pdf"));
}

// The string copied from a report's page, as pdftotext reads it, passes the
// check and decodes into the steps that write it.
TEST_F(EndToEnd, TheStringOfAReportPageReadsBack)
{
    const std::string canonical = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/HEX:3////////";
    // The decoded steps go straight into the script file through the third argument, so the
    // returned standard output stays empty and just the status matters.
    ASSERT_EQ(cli("decode '" + canonical + "'", {}, "frame.txt").status, 0);
    const Output report = cli("report --full frame.txt frame.pdf");
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string copied = testing::taxonomyTextOfPdf(folder_ / "frame.pdf", testing::PdfTextOrder::Reading);
    // The canonical string has no blanks, so finding one before a slash proves that the copied
    // text differs from it. Otherwise the checks below would not exercise the reading of text
    // taken from a page.
    ASSERT_NE(copied.find(" /"), std::string::npos) << copied;

    const Output check = cli("check", copied);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "1: ok\n");
    folder_.write("page.txt", copied);
    // The double quotes keep the blanks of the copied text within one argument, and $(...) drops
    // the newline at its end.
    ASSERT_EQ(cli("decode \"$(cat page.txt)\"", {}, "read.txt").status, 0);
    const Output rewritten = cli("run read.txt");
    EXPECT_EQ(rewritten.status, 0) << rewritten.err;
    EXPECT_EQ(rewritten.out, canonical + "\n");
}

} // namespace
} // namespace ardix::cli
