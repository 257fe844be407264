/*
 * Checks that a typology saved as a text file of steps can be opened again without loss.
 * describeTypology builds the text, saveDescription writes it and openDescription replays it into
 * a typology, returning a message when a photo could not be taken and throwing when the file is
 * refused. Real files in a temporary folder are used because photo paths depend on where the
 * description file lies. The failure tests look at what must stay untouched: the typology already
 * open and the file already saved.
 */
#include "script/description_file.h"

#include "model/description_steps.h"

#include "document/typology.h"
#include "file_text.h"
#include "random_user.h"
#include "reports/files/report_error.h"
#include "reports/files/report_files.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ardix {
namespace {

using reports::ReportError;
using testing::readFile;
using testing::TemporaryFolder;

// Skips the newlines at the end, then takes what follows the newline before. For "a\nb\n" end is 2
// and the newline is found at 1, so one character from 2 is returned. Without any newline rfind
// gives npos, and the unsigned arithmetic wraps round to start 0 and length end + 1, the whole
// line.
std::string lastLine(const std::string& text)
{
    const std::size_t end = text.find_last_not_of('\n');
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

void writePicture(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // ASSERT_TRUE leaves only this function, which must return void for it; the calling test goes
    // on.
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
}

TEST(DescriptionFile, StartsWithItsFormatAndHoldsTheStepsOfTheDescription)
{
    Typology typology;
    typology.description.NameE = "Frame \"A\"";
    // The quotes in the name are escaped with backslashes, and fields left at their start value
    // add no step.
    EXPECT_EQ(describeTypology(typology, "/tmp"),
              std::string(kDescriptionFileHeader) + "\ntype NameE \"Frame \\\"A\\\"\"\n");
}

struct PhotoPlace {
    const char* photo; // below the folder that holds the description file
    const char* file;
    const char* written; // "ABSOLUTE" for the photo's absolute path
};

void PrintTo(const PhotoPlace& c, std::ostream* os) { *os << c.photo << " from " << c.file; }

class PhotoStep : public ::testing::TestWithParam<PhotoPlace> { };

TEST_P(PhotoStep, NamesThePhotoRelativeToTheFileWhenItLiesBelowIt)
{
    const TemporaryFolder folder;
    const std::filesystem::path photo = folder / GetParam().photo;
    writePicture(photo);
    Typology typology;
    typology.uploadPhoto(photo.string());
    // This path is never created. Only the name of its parent folder goes into the description.
    const std::filesystem::path file = folder / GetParam().file;
    const std::string written = std::string(GetParam().written) == "ABSOLUTE" ? photo.string() : GetParam().written;
    EXPECT_EQ(lastLine(describeTypology(typology, file.parent_path().string())), "photo \"" + written + "\"");
}

// Only a photo below the file's own folder gets a relative path. One in a parent or sibling folder
// would need "..", so its absolute path is written instead.
INSTANTIATE_TEST_SUITE_P(Places, PhotoStep,
                         ::testing::Values(PhotoPlace{"house.png", "house.ardix", "house.png"},
                                           PhotoPlace{"photos/house.png", "house.ardix", "photos/house.png"},
                                           PhotoPlace{"house.png", "typologies/house.ardix", "ABSOLUTE"},
                                           PhotoPlace{"a/house.png", "b/house.ardix", "ABSOLUTE"}));

// Saves the typology into `folder`, opens the file into a fresh typology and returns that.
struct Reopened {
    // What openDescription returned: empty when there was nothing to say about a photo.
    std::string photoError;
    std::string file;
};

// The opened typology comes back through `into`, which need not be empty; the result carries the
// photo message and the exact bytes saved.
Reopened saveAndOpen(const Typology& typology, const std::filesystem::path& path, Typology& into)
{
    saveDescription(typology, path.string());
    return {openDescription(path.string(), into), readFile(path)};
}

TEST(DescriptionFile, OpeningASavedFileGivesTheSameTypologyAndTheSameFile)
{
    const TemporaryFolder folder;
    writePicture(folder / "photos" / "house.png");
    // A fixed seed, so that a failing run can be repeated.
    test::RandomUser user(20261215, true);
    for (int run = 0; run < 300; ++run) {
        Typology typology;
        // Runs take 1 to 50 actions, and 300 runs go through each length six times.
        for (int n = run % 50 + 1; n > 0; --n)
            user.act(typology.description);
        // A third of the runs have a photo, so files with and without that step are both covered.
        if (run % 3 == 0)
            typology.uploadPhoto((folder / "photos" / "house.png").string());
        Typology opened;
        const Reopened reopened = saveAndOpen(typology, folder / "house.ardix", opened);
        ASSERT_EQ(reopened.photoError, "");
        ASSERT_TRUE(sameRecord(opened.description, typology.description)) << reopened.file;
        ASSERT_EQ(opened.photoPath(), typology.photoPath());
        ASSERT_EQ(opened.photo.isPlaced(), typology.photo.isPlaced());
        Typology again;
        // Saving what was opened must give the same bytes. The second file lies in the same folder
        // as the first, since the photo's path is written relative to it.
        ASSERT_EQ(saveAndOpen(opened, folder / "again.ardix", again).file, reopened.file);
    }
}

TEST(DescriptionFile, OpeningReplacesEverythingTheTypologyHeld)
{
    const TemporaryFolder folder;
    writePicture(folder / "house.png");
    Typology saved;
    saved.description.RegionE = "Attica";
    Typology open;
    open.description.NameE = "Earlier";
    open.uploadPhoto((folder / "house.png").string());
    // The saved file mentions neither a name nor a photo, so opening it has to clear both and not
    // merely apply the steps it holds.
    saveAndOpen(saved, folder / "plain.ardix", open);
    EXPECT_EQ(open.description.NameE, "");
    EXPECT_EQ(open.description.RegionE, "Attica");
    EXPECT_FALSE(open.photo.isPlaced());
    EXPECT_EQ(open.photoPath(), "");
}

TEST(DescriptionFile, AFileFromAnotherFolderFindsItsPhotoBesideIt)
{
    const TemporaryFolder folder;
    writePicture(folder / "kept" / "house.png");
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the file is opened.
        std::ofstream(folder / "kept" / "house.ardix") << kDescriptionFileHeader << "\nphoto \"house.png\"\n";
    }
    Typology opened;
    // The bare file name is looked up in the description's folder, not in the working directory.
    EXPECT_EQ(openDescription((folder / "kept" / "house.ardix").string(), opened), "");
    EXPECT_TRUE(opened.photo.isPlaced());
}

TEST(DescriptionFile, ARefusedStepOrAnUnreadableFileChangesNothing)
{
    const TemporaryFolder folder;
    {
        // The first step is acceptable and the second is not. The name must still be "Kept"
        // afterwards, so a step that was fine must not reach the caller's typology when a later
        // one is refused.
        std::ofstream(folder / "edited.ardix") << "type NameE \"New\"\nselect MaterialCB21 1\n";
    }
    Typology typology;
    typology.description.NameE = "Kept";
    try {
        openDescription((folder / "edited.ardix").string(), typology);
        ADD_FAILURE() << "the refused step was taken";
    } catch (const DescriptionFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (folder / "edited.ardix").string() + ":2: MaterialCB21 is disabled: it holds no items");
    }
    EXPECT_THROW(openDescription((folder / "missing.ardix").string(), typology), DescriptionFileError);
    // A folder in place of a file is refused with the same exception as a missing file.
    EXPECT_THROW(openDescription(folder.path().string(), typology), DescriptionFileError);
    EXPECT_EQ(typology.description.NameE, "Kept");
}

TEST(DescriptionFile, AFileRefusedOnItsFirstLineIsNamedAsNoDescriptionFirst)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "notes.txt";
    {
        std::ofstream(file) << "Shopping list\nselect MaterialCB21 1\n";
    }
    Typology typology;
    try {
        openDescription(file.string(), typology);
        ADD_FAILURE() << "the file was opened";
    } catch (const DescriptionFileError& error) {
        const std::string message = error.what();
        const std::string expectedStart =
            "\"" + file.string() + "\" is not an Ardix description file. " + file.string() + ":1: ";
        EXPECT_EQ(message.substr(0, expectedStart.size()), expectedStart);
    }
}

TEST(DescriptionFile, AMissingPhotoOpensEverythingElseAndSaysSoOnce)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "house.ardix";
    {
        std::ofstream(file)
            << "photo \"gone.png\"\ntype NameE \"House\"\nphoto \"gone.jpg\"\ntype RegionE \"Attica\"\n";
    }
    Typology typology;
    const std::string error = openDescription(file.string(), typology);
    // Both photos are missing, and the message starts with the line of the first. The steps
    // between and after them still count.
    EXPECT_EQ(error.rfind(file.string() + ":1: ", 0), 0u) << error;
    EXPECT_EQ(typology.description.NameE, "House");
    EXPECT_EQ(typology.description.RegionE, "Attica");
    EXPECT_FALSE(typology.photo.isPlaced());
}

TEST(DescriptionFile, ResetForgetsThePhoto)
{
    const TemporaryFolder folder;
    writePicture(folder / "house.png");
    Typology typology;
    typology.uploadPhoto((folder / "house.png").string());
    typology.reset();
    EXPECT_EQ(describeTypology(typology, folder.path().string()).find("photo"), std::string::npos);
}

TEST(DescriptionFile, AFailedSaveKeepsTheOlderFileAndNamesThePath)
{
    const TemporaryFolder folder;
    const std::filesystem::path older = folder / "house.ardix";
    // A folder that bears the target's name cannot be replaced by a file, which makes the second
    // save fail.
    std::filesystem::create_directory(folder / "taken.ardix");
    {
        std::ofstream(older) << "# older\n";
    }
    Typology typology;
    for (const std::filesystem::path& target : {folder / "missing" / "house.ardix", folder / "taken.ardix"}) {
        try {
            saveDescription(typology, target.string());
            ADD_FAILURE() << target << " was written";
        } catch (const ReportError& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(readFile(older), "# older\n");
    // The exact list also shows that a failed save leaves no partial or temporary file behind.
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"house.ardix", "taken.ardix"}));
}

} // namespace
} // namespace ardix
