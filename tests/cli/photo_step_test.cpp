// The photo step: the window's upload, reported in the JSON state and refused like a step.
#include "cli/commands.h"
#include "cli/script_file.h"
#include "file_text.h"
#include "script/state_json.h"
#include "temporary_folder.h"

#include <QImage>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <sstream>

namespace ardix::cli {
namespace {

// Runs the script's photo step from a picture on disk to the reported state or error. picture()
// makes real image files with Qt, runJson() writes a script beside them and captures the status
// and both streams of runCommand, and photoOf() cuts the photo out of the JSON. Tests of success
// compare that object; tests of refusal compare the whole error text, which starts with the
// script's path and line number. Only the reset test skips runCommand and hands one Typology to
// runScript twice.
class PhotoStep : public ::testing::Test {
protected:
    // A picture file of the given size in the test folder; returns its full path.
    std::string picture(const std::string& name, int width, int height, const char* format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // A QImage made from a size has undefined pixels until it is filled.
        image.fill(Qt::darkCyan);
        std::string path = (folder_.path() / name).string();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // fit only void functions. The format is passed explicitly, so the file's extension does
        // not choose the encoding.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << path;
        return path;
    }

    struct Output {
        int status = -1;
        std::string out;
        std::string err;
    };

    // Runs one script through `ardix-cli run --json`.
    Output runJson(const std::string& script)
    {
        const std::string path = folder_.write("script.txt", script).string();
        std::istringstream in;
        std::ostringstream out, err;
        const int status = runCommand({path}, true, std::nullopt, in, out, err);
        return {status, out.str(), err.str()};
    }

    // Must name the same file that runJson() writes, since the expected messages start with this
    // path.
    std::string scriptPath() const { return (folder_.path() / "script.txt").string(); }

    testing::TemporaryFolder folder_;
};

std::string photoOf(const std::string& jsonLine)
{
    // The ordered parser keeps the keys as the program wrote them, so the comparison covers their
    // order too. The output has to be a single JSON document, or parse() throws.
    return toSpacedLine(nlohmann::ordered_json::parse(jsonLine)["photo"]);
}

struct PlacedPhoto {
    const char* name;
    const char* file;
    int width, height;
    const char* format;
    const char* json;
};

void PrintTo(const PlacedPhoto& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because PhotoStep already derives from Test;
// TestWithParam would bring in a second Test base.
class PlacesAPhoto : public PhotoStep, public ::testing::WithParamInterface<PlacedPhoto> { };

TEST_P(PlacesAPhoto, AndTheStateShowsItsStoredSizeAndFrame)
{
    const PlacedPhoto& photo = GetParam();
    const std::string path = picture(photo.file, photo.width, photo.height, photo.format);
    const Output output = runJson("photo \"" + path + "\"\n");
    // Stops here on failure, since the output of a failed run need not be JSON that photoOf() can
    // parse.
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(photoOf(output.out), photo.json);
}

// The expected sizes keep the picture's proportions. By height, 800x600 gives 520 * 800 / 600 =
// 693 wide, and a frame 200 high is 200 * 800 / 600 = 267 wide. By width, 2000x500 gives 600 * 500
// / 2000 = 150 high, and a frame 640 wide is 160 high.
INSTANTIATE_TEST_SUITE_P(
    Script, PlacesAPhoto,
    ::testing::Values(
        PlacedPhoto{"HeightRule", "house.bmp", 800, 600, "BMP",
                    R"({"width": 693, "height": 520, "frame": {"left": 196, "width": 267, "height": 200}})"},
        PlacedPhoto{"WidthRuleUpperCaseExtension", "wide.PNG", 2000, 500, "PNG",
                    R"({"width": 600, "height": 150, "frame": {"left": 9, "width": 640, "height": 160}})"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhotoStep, ALaterPhotoReplacesTheEarlierOne)
{
    const std::string first = picture("first.bmp", 800, 600, "BMP");
    // Portrait after landscape, so that anything left of the first photo would show: 600x800 gives
    // 520 * 600 / 800 = 390 wide, not 693.
    const std::string second = picture("second.bmp", 600, 800, "BMP");
    const Output output = runJson("photo \"" + first + "\"\nphoto \"" + second + "\"\n");
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(photoOf(output.out),
              R"({"width": 390, "height": 520, "frame": {"left": 254, "width": 150, "height": 200}})");
}

TEST_F(PhotoStep, ResetRemovesThePhoto)
{
    const std::string path = picture("house.bmp", 800, 600, "BMP");
    Typology typology;
    std::ostringstream out;
    ASSERT_FALSE(runScript("photo \"" + path + "\"\nselect MaterialCB11 \"Wood\"\n", typology, out));
    // Makes sure that there is a photo to remove, or the check after the reset would prove
    // nothing.
    ASSERT_TRUE(typology.photo.isPlaced());

    // Runs on the same typology as the first script, so the reset meets both the photo and the
    // selection made there.
    ASSERT_FALSE(runScript("click ResetB\n", typology, out));
    EXPECT_FALSE(typology.photo.isPlaced());
    EXPECT_TRUE(stateJson(typology)["photo"].is_null());
    EXPECT_EQ(typology.description.MaterialCB11.itemIndex(), 0);
}

// A file the window could not load stops the script, with the loader's own message, as a file that cannot be read.
struct PhotoFailure {
    const char* name;
    const char* file; // in the test folder
    const char* contents; // nullptr: no such file
    std::string message; // {} stands for the file's full path
};

void PrintTo(const PhotoFailure& c, std::ostream* os) { *os << c.name; }

class PhotoFailures : public PhotoStep, public ::testing::WithParamInterface<PhotoFailure> { };

TEST_P(PhotoFailures, StopTheScriptWithTheLoadersMessage)
{
    const PhotoFailure& failure = GetParam();
    const std::string path = (folder_.path() / failure.file).string();
    // The file is written under the very path that the script names; with a null pointer nothing
    // is written and the path stays missing.
    if (failure.contents)
        folder_.write(failure.file, failure.contents);
    std::string message = failure.message;
    if (const std::size_t at = message.find("{}"); at != std::string::npos)
        message.replace(at, 2, path);

    const Output output = runJson("print\n# the photo\nphoto \"" + path + "\"\nprint\n");
    EXPECT_EQ(output.status, kExitUnreadable);
    EXPECT_EQ(output.err, scriptPath() + ":3: " + message + "\n");
    EXPECT_EQ(output.out, "\n") << "only the print before the photo; no state for the script";
}

// "BM not really" has a bitmap's first two letters but no valid header after them, so it gets past
// a check of the signature alone. "GIF89a" begins with the bytes 0x47 0x49 that libjpeg quotes.
// The error number comes from jerror.h, as it is a position in the library's own list.
INSTANTIATE_TEST_SUITE_P(
    Script, PhotoFailures,
    ::testing::Values(PhotoFailure{"UnknownExtension", "notes.txt", "text", "Unknown picture file extension (.txt)"},
                      PhotoFailure{"NoExtension", "photo", "text", "Unknown picture file extension (.)"},
                      PhotoFailure{"MissingFile", "nowhere.jpg", nullptr,
                                   "Cannot open file \"{}\". No such file or directory"},
                      PhotoFailure{"DamagedBitmap", "broken.bmp", "BM not really", "Bitmap image is not valid"},
                      PhotoFailure{"NotAJpeg", "broken.jpg", "GIF89a",
                                   "JPEG error #" + std::to_string(JERR_NO_SOI) +
                                       " - The file is damaged or is not a JPEG picture (libjpeg: Not a JPEG file: "
                                       "starts with 0x47 0x49)"}),
    [](const auto& row) { return std::string(row.param.name); });

// A picture the loader refuses stops only its own script: `run` goes on with the next one.
TEST_F(PhotoStep, ARefusedPictureStopsOnlyItsScript)
{
    // A bitmap whose header (its height at byte 22) says it has no rows.
    std::string flat = testing::readFile(picture("flat.bmp", 4, 4, "BMP"));
    // The 14-byte file header and the 4-byte size and width fields come first, which puts the
    // height in bytes 22 to 25. Four bytes replace four, so the rest of the file stays in place.
    flat.replace(22, 4, 4, '\0');
    const std::string flatPath = folder_.write("flat.bmp", flat).string();
    const std::string first = folder_.write("first.txt", "# the photo\nphoto \"" + flatPath + "\"\n").string();
    const std::string second = folder_.write("second.txt", "select MaterialCB11 \"Wood\"\n").string();
    const auto run = [](const std::vector<std::string>& scripts) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = runCommand(scripts, true, std::nullopt, in, out, err);
        return Output{status, out.str(), err.str()};
    };

    const Output both = run({first, second});
    // The failure of the first script decides the status even though the second one succeeds.
    EXPECT_EQ(both.status, kExitUnreadable);
    EXPECT_EQ(both.err, first + ":2: Bitmap image is not valid\n");
    EXPECT_EQ(both.out, run({second}).out) << "the state of the second script alone";
}

// The loader's message names the path on one line, a long path cut short.
struct EchoedPath {
    const char* name;
    std::string scriptPath; // as the script writes it, escapes and all
    std::string shownPath;
};

void PrintTo(const EchoedPath& c, std::ostream* os) { *os << c.name; }

class EchoedPaths : public PhotoStep, public ::testing::WithParamInterface<EchoedPath> { };

TEST_P(EchoedPaths, KeepTheMessageOnOneLine)
{
    const Output output = runJson("photo \"" + GetParam().scriptPath + "\"\n");
    EXPECT_EQ(output.status, kExitUnreadable);
    EXPECT_EQ(output.err,
              scriptPath() + ":1: Cannot open file \"" + GetParam().shownPath + "\". No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Script, EchoedPaths,
    ::testing::Values(EchoedPath{"LineBreak", "no\\nsuch.txt:7: injected.jpg", "no\\nsuch.txt:7: injected.jpg"},
                      EchoedPath{"Tab", "a\\tb.png", "a\\tb.png"},
                      EchoedPath{"Long", std::string(250, 'p') + ".png", std::string(200, 'p') + "..."}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::cli
