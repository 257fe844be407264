/*
 * Uploads pictures through the main window's photo dialog and checks the outcome in three places:
 * the preview, the pictures and warning texts of the full and reduced report templates, and the
 * pixels of the painted page. A test writes its file into the temporary folder, queues answers for
 * the modal windows, and then clicks the button, so the answers run while that click is still
 * waiting. The same few helpers judge success, failure, cancelling and reset, which keeps the
 * expected sizes and colours comparable. Pixel checks rely on the preview's fixed place on the
 * page and on the red and white halves of the test photo.
 */
#include "main_window_test.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "ui/bitmap_image.h"
#include "ui/file_dialogs.h"
#include "ui/main_form.h"
#include "ui/photo_preview.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

// Two plain colours survive the scaling unchanged away from their border, so the tests on bitmaps
// can compare pixels exactly.
const QColor kRoof(Qt::red);
const QColor kSky(Qt::white); // also the lower-left colour

// Preview geometry: a 400 x 300 photo is stored at 693 x 520 and fits the
// 302 x 244 preview at 302 x 226, centred with 9 rows above it.
constexpr QPoint kPreviewOnPage(355, 24);
// Points inside the preview, counted from its own corner. The picture fills rows 9 to 234 and its
// colours meet near row 122, so row 4 lies above it, row 40 in the red and row 200 in the white.
constexpr QPoint kAbovePicture(151, 4);
constexpr QPoint kInUpperHalf(151, 40);
constexpr QPoint kInLowerHalf(151, 200);
// Counted from the page's corner, unlike the points above: column 340 is 15 pixels left of the
// preview, which starts at 355.
constexpr QPoint kBlankPage(340, 150); // between the text fields and the preview

class PhotoUploadTest : public MainWindowTest {
protected:
    // The base has to come first, since it shows and activates the window that then turns to its
    // fifth page, the one the tests click on and grab.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        control<QTabWidget>("PageControl1")->setCurrentIndex(4);
    }

    // A photo whose upper half is red and lower half white.
    QString writePhoto(const QString& name, const char* format = nullptr)
    {
        // This format has no alpha channel, so whatever shows through in the preview cannot come
        // from the file.
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(kSky);
        // The temporary painter ends with this statement, before the image is saved. It covers
        // rows 0 to 149 and leaves 150 to 299 white.
        QPainter(&photo).fillRect(0, 0, 400, 150, kRoof);
        QString path = folder.filePath(name);
        // Without a format, Qt picks the writer from the suffix of the name.
        EXPECT_TRUE(photo.save(path, format)) << path.toStdString();
        return path;
    }

    // Leaving the function closes the file, so the bytes are on disk before the caller uses the
    // returned path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The answers must be waiting before the click, because a modal dialog holds the click until
    // it is closed. An answer left over means that an expected window never came, and fails the
    // test.
    void clickUpload(std::initializer_list<ModalAnswers::Answer> answers)
    {
        ModalAnswers user(answers);
        QTest::mouseClick(form.findChild<QPushButton*>("uploadB"), Qt::LeftButton);
        EXPECT_TRUE(user.allGiven());
    }

    // For uploads that should succeed: an error box would find no answer left and fail the test.
    void upload(const QString& path) { clickUpload({test::typeFileName(path)}); }

    PhotoPreview& preview() { return *form.findChild<PhotoPreview*>("Image"); }
    // Paints the page at the moment of the call, so a test that changes the photo needs a new
    // image afterwards.
    QImage reportPage() { return form.findChild<QWidget*>("TabSheet5")->grab().toImage(); }
    QColor previewPixel(const QImage& page, QPoint point) { return page.pixelColor(kPreviewOnPage + point); }

    reports::PageTemplate& full() { return form.typology().templates.full; }
    reports::PageTemplate& reduced() { return form.typology().templates.reduced; }

    // Takes the stored size, not that of the file or the preview. Stored pictures are 520 high
    // here: 400 x 300 becomes 400 * 520 / 300 = 693 wide. An empty warning shows that the frame no
    // longer reports a lacking picture.
    void expectPhotoPlaced(QSize stored)
    {
        EXPECT_TRUE(preview().hasPicture());
        for (reports::PageTemplate* page : {&full(), &reduced()}) {
            EXPECT_EQ(ui::imageOf(page->picture()).size(), stored);
            EXPECT_EQ(page->text("warning"), "");
        }
    }
};

TEST_F(PhotoUploadTest, ThePhotoFitsThePreviewCentredAndOpaque)
{
    upload(writePhoto("house.bmp"));

    expectPhotoPlaced({693, 520});
    const QImage page = reportPage();
    const QColor background = page.pixelColor(kBlankPage);
    EXPECT_EQ(previewPixel(page, kInUpperHalf), kRoof);
    EXPECT_EQ(previewPixel(page, kInLowerHalf), kSky) << "the colour of the lower-left pixel shows too";
    EXPECT_EQ(previewPixel(page, kAbovePicture), background) << "the picture is centred";
    // Without this difference the checks above could not tell the white half from bare page.
    EXPECT_NE(background, kSky);
}

// A row describes its picture either by size or by bytes; non-empty bytes win, and the size is
// then not read.
struct OneColourPicture {
    const char* name;
    const char* file;
    QSize size; // of a white picture written by Qt
    QByteArray bytes; // or the file itself
    QSize stored;
};

// GoogleTest finds this by the argument's namespace and names the file in its messages instead of
// dumping the struct.
void PrintTo(const OneColourPicture& picture, std::ostream* os) { *os << picture.file; }

// A white pixel, as cameras never make it and web pages often do (no transparency).
const QByteArray kWhitePixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                35);

class OneColourPictureTest : public PhotoUploadTest, public testing::WithParamInterface<OneColourPicture> { };

// A picture of one colour is no hole in the page: the user sees that it was placed.
TEST_P(OneColourPictureTest, ShowsInThePreview)
{
    QString path = folder.filePath(GetParam().file);
    if (GetParam().bytes.isEmpty()) {
        QImage picture(GetParam().size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(path));
    } else {
        path = writeFile(GetParam().file, GetParam().bytes);
    }

    upload(path);

    expectPhotoPlaced(GetParam().stored);
    const QImage page = reportPage();
    // The middle of the 302 x 244 preview, which is inside the picture for both shapes: the wide
    // one leaves rows free above and below, a square one columns at the sides.
    EXPECT_EQ(page.pixelColor(kPreviewOnPage + QPoint(151, 122)), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Pictures, OneColourPictureTest,
                         testing::Values(OneColourPicture{"WhiteScan", "scan.bmp", {400, 300}, {}, {693, 520}},
                                         OneColourPicture{"OnePixelGif", "dot.gif", {}, kWhitePixelGif, {520, 520}},
                                         OneColourPicture{"WhitePng", "blank.png", {300, 300}, {}, {520, 520}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhotoUploadTest, AJpegPhotoLoadsThroughTheDialog)
{
    upload(writePhoto("house.jpg", "JPG"));
    expectPhotoPlaced({693, 520});
}

struct FailedUpload {
    const char* name;
    const char* file; // in the temporary folder
    QByteArray bytes; // nothing: the file does not exist
    const char* message; // %1: the file's path; a full stop follows a letter
};

void PrintTo(const FailedUpload& c, std::ostream* os) { *os << c.name; }

class FailedUploadTest : public PhotoUploadTest, public testing::WithParamInterface<FailedUpload> { };

TEST_P(FailedUploadTest, ShowsTheErrorAndKeepsTheEarlierPhoto)
{
    upload(writePhoto("house.bmp"));
    const reports::Bitmap placed = full().picture();
    const QString path = folder.filePath(GetParam().file);
    // Null and empty differ here: the row with {} has null bytes, so nothing is written and its
    // path leads to no file.
    if (!GetParam().bytes.isNull())
        writeFile(GetParam().file, GetParam().bytes);

    QString error;
    // Accepting the dialog brings up the error box, so the order of the two answers matters. The
    // box's text is stored in `error` before the box closes.
    clickUpload({test::typeFileName(path), test::readErrorBox(error)});

    // Only the message with %1 changes; the other two pass through replace() as they are.
    EXPECT_EQ(error, QString::fromUtf8(GetParam().message).replace("%1", path));
    expectPhotoPlaced({693, 520});
    // The size alone would not reveal a swap for another picture of 693 x 520, so the bitmap is
    // compared with the one kept before the failure.
    EXPECT_EQ(full().picture(), placed);
    EXPECT_EQ(previewPixel(reportPage(), kInUpperHalf), kRoof);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedUploadTest,
    testing::Values(
        FailedUpload{"DamagedBitmap", "broken.bmp", "BM not a bitmap", "Bitmap image is not valid."},
        FailedUpload{"TypedNameOfNoFile", "missing.jpg", {}, "Cannot open file \"%1\". No such file or directory."},
        FailedUpload{"ExtensionWithoutLoader", "house.tif", "II*", "Unknown picture file extension (.tif)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhotoUploadTest, TheCaptionMarksTheUploadAsAnUnsavedChangeAtOnce)
{
    // Guards the check below, which would prove nothing if the form started out modified.
    ASSERT_FALSE(form.isWindowModified());

    upload(writePhoto("house.bmp"));

    EXPECT_TRUE(form.isWindowModified());
}

// What the photo dialog shows when it opens.
struct DialogState {
    QString typedName;
    QString folder;
};

// Notes what the dialog shows, then types the path and accepts.
ModalAnswers::Answer noteAndType(const QString& path, DialogState& state)
{
    // The path is copied into the answer but the state is only referred to, so the state must
    // outlive the click.
    return [path, &state](QWidget& window) {
        auto* dialog = test::expect<QFileDialog>(window);
        if (!dialog)
            return;
        // Both values are read before the name is typed, as typing overwrites the one and
        // accepting closes the dialog.
        state.typedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        state.folder = dialog->directory().absolutePath();
        test::typeFileName(path)(window);
    };
}

TEST_F(PhotoUploadTest, TheDialogStartsWithoutAFileNameInTheFolderOfTheLastPhoto)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("photos"));
    // The two photos lie in different folders, so the second dialog can only show "photos" if it
    // follows the first upload.
    const QString first = writePhoto("photos/house.bmp");
    const QString second = writePhoto("red.bmp");
    DialogState firstState;
    DialogState secondState;

    clickUpload({noteAndType(first, firstState)});
    clickUpload({noteAndType(second, secondState)});

    EXPECT_EQ(secondState.typedName, "") << "the name typed before is forgotten";
    EXPECT_EQ(secondState.folder, folder.filePath("photos"));
    EXPECT_EQ(form.typology().photoPath(), second.toStdString());
}

TEST_F(PhotoUploadTest, CancellingTheDialogKeepsTheEarlierPhoto)
{
    upload(writePhoto("house.bmp"));

    clickUpload({test::cancel()});

    expectPhotoPlaced({693, 520});
}

TEST_F(PhotoUploadTest, ResetRemovesThePhotoFromThePreviewAndBothReportFrames)
{
    upload(writePhoto("house.bmp"));

    QTest::mouseClick(form.findChild<QPushButton*>("ResetB"), Qt::LeftButton);

    EXPECT_FALSE(preview().hasPicture());
    // With the picture gone, a point that was red must have the colour of the bare page.
    EXPECT_EQ(previewPixel(reportPage(), kInUpperHalf), reportPage().pixelColor(kBlankPage));
    for (reports::PageTemplate* page : {&full(), &reduced()}) {
        EXPECT_TRUE(page->picture().isNull());
        EXPECT_EQ(page->text("warning"), "Picture not available");
    }
}

TEST_F(PhotoUploadTest, TheDialogListsThePictureTypesAndTakesAnyTypedName)
{
    clickUpload({[](QWidget& window) {
        auto* dialog = test::expect<QFileDialog>(window);
        ASSERT_NE(dialog, nullptr);
        // An answer has to close its window itself, so this one ends with close() after its
        // checks, and no photo may be placed by that.
        EXPECT_EQ(dialog->objectName(), "OpenDialog");
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"JPEG (*.jpg *.jpeg)", "BMP (*.bmp)", "GIF (*.gif)", "PNG (*.png)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "JPEG (*.jpg *.jpeg)");
        // AnyFile accepts a name that does not exist, which lets the missing.jpg case above reach
        // the program's own error box.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->defaultSuffix(), "");
        dialog->close();
    }});
    EXPECT_FALSE(preview().hasPicture());
}

// The names the photo dialog lists in a folder under one of its entries.
QStringList listedNames(QFileDialog& dialog, const QString& folder, const QString& entry)
{
    dialog.setDirectory(folder);
    dialog.selectNameFilter(entry);
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // The dialog's model reads a folder in the background, so the rows come some time after
    // setDirectory(). The list is cleared on each look so that no name is taken twice.
    const bool listed = QTest::qWaitFor([&] {
        names.clear();
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        return !names.isEmpty();
    });
    EXPECT_TRUE(listed) << entry.toStdString() << " lists nothing";
    // Sorting goes by character code, capitals first: "PHOTO.JPG" comes before "house.jpeg", as
    // the expected lists have it.
    names.sort();
    return names;
}

struct DialogEntry {
    const char* name;
    const char* entry;
    QStringList listed;
};

void PrintTo(const DialogEntry& entry, std::ostream* os) { *os << entry.entry; }

class PhotoDialogEntryTest : public PhotoUploadTest, public testing::WithParamInterface<DialogEntry> { };

TEST_P(PhotoDialogEntryTest, ListsItsTypeInEitherCase)
{
    // The entries filter by name alone, so one byte of content is enough. The names mix upper and
    // lower case, and notes.txt belongs to none of the entries.
    for (const char* name : {"PHOTO.JPG", "house.jpeg", "plan.Bmp", "dot.GIF", "scan.png", "notes.txt"})
        writeFile(QString::fromLatin1(name), "x");
    // The form is the parent, yet the pointer may own the dialog: it is deleted first and takes
    // itself off the form's children.
    const std::unique_ptr<QFileDialog> dialog = createPhotoDialog(&form);

    EXPECT_EQ(listedNames(*dialog, folder.path(), QString::fromLatin1(GetParam().entry)), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Entries, PhotoDialogEntryTest,
                         testing::Values(DialogEntry{"Jpeg", "JPEG (*.jpg *.jpeg)", {"PHOTO.JPG", "house.jpeg"}},
                                         DialogEntry{"Bmp", "BMP (*.bmp)", {"plan.Bmp"}},
                                         DialogEntry{"Gif", "GIF (*.gif)", {"dot.GIF"}},
                                         DialogEntry{"Png", "PNG (*.png)", {"scan.png"}}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::ui
