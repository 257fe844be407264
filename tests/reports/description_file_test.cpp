/*
 * Checks the text describeTypology produces and the file saveDescription writes. The first tests
 * build a Typology, turn it into text in memory and compare either the whole text or, through
 * lastLine, the photo step that closes it. The photo tests first write a real PNG into a temporary
 * folder, because uploadPhoto is given a path on disk. The last test drives saveDescription into
 * failing and then looks at what is left in the folder.
 */
#include "description_file.h"

#include "pdf_tools.h"
#include "report_files.h"
#include "typology.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace ardix::reports {
namespace {

using testing::readFile;
using testing::TemporaryFolder;

std::string lastLine(const std::string& text)
{
    // For "a\nb\n", end is 2 and the newline before it is at 1, so the result is the one character
    // "b". In a text of one line rfind gives npos, and the unsigned wrap turns npos + 1 into 0 and
    // end - npos into end + 1.
    const std::size_t end = text.find_last_not_of('\n');
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

void writePicture(const std::filesystem::path& path)
{
    // QImage::save creates no folders, so places such as "photos/house.png" need theirs made
    // first.
    std::filesystem::create_directories(path.parent_path());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
}

TEST(DescriptionFile, StartsWithItsFormatAndHoldsTheStepsOfTheDescription)
{
    Typology typology;
    typology.description.NameE = "Frame \"A\"";
    EXPECT_EQ(describeTypology(typology, "/tmp"), std::string(kDescriptionFileHeader) + "\ntype NameE \"Frame \\\"A\\\"\"\n");
}

struct PhotoPlace {
    const char* photo; // below the folder that holds the description file
    const char* file;
    const char* written; // "ABSOLUTE" for the photo's absolute path
};

class PhotoStep : public ::testing::TestWithParam<PhotoPlace> {};

TEST_P(PhotoStep, NamesThePhotoRelativeToTheFileWhenItLiesBelowIt)
{
    const TemporaryFolder folder;
    const std::filesystem::path photo = folder / GetParam().photo;
    writePicture(photo);
    Typology typology;
    typology.uploadPhoto(photo.string());
    const std::filesystem::path file = folder / GetParam().file;
    // The parameter table cannot know the temporary folder's path, so the marker ABSOLUTE is
    // swapped for it here.
    const std::string written =
        std::string(GetParam().written) == "ABSOLUTE" ? photo.string() : GetParam().written;
    EXPECT_EQ(lastLine(describeTypology(typology, file.parent_path().string())), "photo \"" + written + "\"");
}

INSTANTIATE_TEST_SUITE_P(Places, PhotoStep,
                         ::testing::Values(PhotoPlace{"house.png", "house.ardix", "house.png"},
                                           PhotoPlace{"photos/house.png", "house.ardix", "photos/house.png"},
                                           PhotoPlace{"house.png", "typologies/house.ardix", "ABSOLUTE"},
                                           PhotoPlace{"a/house.png", "b/house.ardix", "ABSOLUTE"}));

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
    std::filesystem::create_directory(folder / "taken.ardix");
    { std::ofstream(older) << "# older\n"; }
    Typology typology;
    // Two ways to fail: the parent folder does not exist, and the target's name is already that of
    // a folder.
    for (const std::filesystem::path& target : {folder / "missing" / "house.ardix", folder / "taken.ardix"}) {
        try {
            saveDescription(typology, target.string());
            ADD_FAILURE() << target << " was written";
        } catch (const ReportError& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(readFile(older), "# older\n");
    // The exact list also shows that no half-written or temporary file stays behind.
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"house.ardix", "taken.ardix"}));
}

} // namespace
} // namespace ardix::reports
