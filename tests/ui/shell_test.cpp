/*
 * Exercises the program around its forms: the error box, the icon, the about box with its link to
 * the user information, the splash at start-up and the look on a dark desktop. A modal box blocks
 * whatever opens it, so a test registers onNextModalBox or a ModalAnswers object before the call
 * or click. Link tests lay documents out in temporary folders and compare the address that reaches
 * the UrlCatcher. Drawing tests grab a widget into an image and judge its pixels. Fixtures that
 * change the current folder or the palette, which the whole process shares, set them again in
 * TearDown.
 */
#include "app/about_box.h"
#include "app/app_icon.h"
#include "app/application_windows.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "ui/error_box.h"
#include "ui/window_style.h"
#include "url_catcher.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace ardix {
namespace {

struct FullStopCase {
    const char* endsIn;
    const char* message;
    const char* shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.endsIn; }

class ErrorBoxTextTest : public testing::TestWithParam<FullStopCase> { };

TEST_P(ErrorBoxTextTest, GainsAFullStopWhenTheLastCharacterComesAfterIt)
{
    EXPECT_EQ(ui::errorBoxText(GetParam().message), GetParam().shown);
}

// The cases lie on both sides of the full stop, U+002E. The slash, U+002F, comes after it and
// gains one; the parenthesis, U+0029, and the exclamation mark, U+0021, come before it and gain
// none. A message that already ends in a full stop, or is empty, stays as it is.
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest,
                         testing::Values(FullStopCase{"Letter", "Cannot open clipboard", "Cannot open clipboard."},
                                         FullStopCase{"Digit", "Error 42", "Error 42."},
                                         FullStopCase{"FullStop", "Picture not loaded.", "Picture not loaded."},
                                         FullStopCase{"Parenthesis", "Bad file (photo.bmp)", "Bad file (photo.bmp)"},
                                         FullStopCase{"ExclamationMark", "Stop!", "Stop!"},
                                         FullStopCase{"Slash", "C:/photos/", "C:/photos/."},
                                         FullStopCase{"AccentedLetter", "Café", "Café."},
                                         FullStopCase{"ChineseLetter", "东京", "东京."},
                                         FullStopCase{"Nothing", "", ""}),
                         [](const auto& row) { return std::string(row.param.endsIn); });

// Runs `inspect` on the modal box as soon as one shows, then closes it.
void onNextModalBox(std::function<void(QWidget&)> inspect)
{
    // Allocated on the heap because it has to outlive this call: the box opens later, and its own
    // event loop delivers the timeouts while the opener is blocked. The timer runs until it finds
    // a modal box, so each call needs a box to follow.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            inspect(*box);
            box->close();
            // Deleted later, not at once, since the timer is still sending its signal.
            poll->deleteLater();
        }
    });
    poll->start(10);
}

TEST(ErrorBox, AnErrorOfAHandlerIsShownOverItsWindowAndTheEventLoopGoesOn)
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* over = nullptr;
    onNextModalBox([&](QWidget& box) {
        auto& messageBox = dynamic_cast<QMessageBox&>(box);
        caption = messageBox.windowTitle();
        text = messageBox.text();
        icon = messageBox.icon();
        over = messageBox.parentWidget();
    });
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ui::runHandler(&button, [&] {
            // Throws on the first click only. A second box would find no poll to close it, so the
            // second click also has to pass without an error.
            if (++clicks == 1)
                throw std::runtime_error("Cannot open clipboard");
        });
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(caption, kApplicationTitle);
    EXPECT_EQ(text, "Cannot open clipboard.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(over, &button);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "the handler runs again";
}

TEST(AppIcon, HoldsOnePictureInFiveSizes)
{
    const QList<QSize> sizes = appIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(AboutBox, IsCreatedWithoutFrameShowingOnlyTheUpperLines)
{
    TAboutBox box;
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.size(), QSize(460, 198));
    const QRect client = box.rect();
    EXPECT_TRUE(client.contains(box.findChild<QLabel*>("developerL")->geometry()));
    // The link lies wholly outside the 460 by 198 pixels that the frameless box shows, not just
    // partly cut off.
    EXPECT_FALSE(client.intersects(box.findChild<QLabel*>("hereL")->geometry()));
}

TEST(AboutBox, TheAboutCommandShowsItFramedAndModalWithTheLink)
{
    TAboutBox box;
    bool modal = false;
    onNextModalBox([&](QWidget& shown) { modal = &shown == &box; });

    box.showAbout();

    EXPECT_TRUE(modal);
    EXPECT_FALSE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.windowTitle(), "QOR Building Taxonomy Tester");
    // The box has grown: hereL, outside the frameless client area in the test above, now lies
    // inside.
    for (const char* line : {"Label3", "Label4", "hereL"})
        EXPECT_TRUE(box.rect().contains(box.findChild<QLabel*>(line)->geometry())) << line;
}

TEST(ApplicationWindows, AreCreatedHiddenAndTheAboutButtonShowsTheAboutBox)
{
    ApplicationWindows windows;
    ui::TmainForm* mainForm = &windows.mainForm();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();

    bool aboutShown = false;
    onNextModalBox([&](QWidget& shown) { aboutShown = qobject_cast<TAboutBox*>(&shown) != nullptr; });
    QTest::mouseClick(mainForm->findChild<QPushButton*>("AboutB"), Qt::LeftButton);

    EXPECT_TRUE(aboutShown);
}

// The program's folder in a build tree or an installation; the current folder is another one.
class UserInformationLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
        // The current folder gets a document of its own as a decoy: a search relative to it would
        // open the wrong file, or find one where the missing-document test expects none.
        QDir::setCurrent(elsewhere.path());
        writeFile(elsewhere.filePath(kUserInformation)); // not looked for
    }
    // Runs before the members are destroyed, so the process has left the temporary folder when it
    // is removed.
    void TearDown() override { QDir::setCurrent(previous); }

    // An empty file is enough, since the tests only look at which address is opened.
    static void writeFile(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile document(path);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    }

    QString programFolder() const { return prefix.filePath("bin"); }

    void clickHere(TAboutBox& box) { QTest::mouseClick(box.findChild<QLabel*>("hereL"), Qt::LeftButton); }

    QString previous = QDir::currentPath();
    QTemporaryDir prefix;
    QTemporaryDir elsewhere;
    test::UrlCatcher viewer{QStringLiteral("file")};
};

struct GuidePlace {
    const char* name;
    const char* folder; // under the prefix
};

void PrintTo(const GuidePlace& place, std::ostream* os) { *os << place.folder; }

class UserInformationPlaceTest : public UserInformationLinkTest, public testing::WithParamInterface<GuidePlace> { };

TEST_P(UserInformationPlaceTest, OpensTheDocumentWhereItIsInstalled)
{
    // The program is taken to be in the prefix's bin folder, so the first case lies right beside
    // it and the second is one level up and then down into share/ardix.
    const QString document = prefix.filePath(QString::fromLatin1(GetParam().folder) + "/" + kUserInformation);
    writeFile(document);
    TAboutBox box(programFolder());

    clickHere(box);

    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened.front(), QUrl::fromLocalFile(document));
}

INSTANTIATE_TEST_SUITE_P(Places, UserInformationPlaceTest,
                         testing::Values(GuidePlace{"BesideTheProgramInTheBuildTree", "bin"},
                                         GuidePlace{"InTheDataFolderOfAnInstallation", "share/ardix"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(UserInformationLinkTest, AMissingDocumentIsNamedInTheErrorBox)
{
    TAboutBox box(programFolder());
    QString error;
    test::ModalAnswers user({test::readErrorBox(error)});

    clickHere(box);

    EXPECT_TRUE(user.allGiven());
    EXPECT_TRUE(viewer.opened.empty());
    // Both places are named in full, the program's folder first. The text ends in a quotation
    // mark, U+0022, which comes before the full stop, so none is added.
    EXPECT_EQ(error,
              QStringLiteral("Cannot find the user information \"%1\" or \"%2\"")
                  .arg(prefix.filePath("bin/") + kUserInformation, prefix.filePath("share/ardix/") + kUserInformation));
}

TEST_F(UserInformationLinkTest, TheKeyboardReachesAndOpensTheLinkAndScreenReadersReadALink)
{
    writeFile(prefix.filePath("bin/") + kUserInformation);
    TAboutBox box(programFolder());
    box.show();
    box.activateWindow();
    // Activation is asynchronous, and without an active window the Tab below would not move the
    // focus reliably.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* here = box.findChild<QLabel*>("hereL");

    QTest::keyClick(&box, Qt::Key_Tab);
    ASSERT_EQ(box.focusWidget(), here) << "Tab brings the focus to the link";
    QTest::keyClick(here, Qt::Key_Return);
    QTest::keyClick(here, Qt::Key_Space);
    EXPECT_EQ(viewer.opened.size(), 2u);

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(here);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "here");
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(viewer.opened.size(), 3u);
}

TEST(UserInformationLink, FindsTheDocumentThatTheBuildPutsBesideTheProgram)
{
    test::UrlCatcher viewer{QStringLiteral("file")};
    // No folder is given, so the box searches from the folder of the running test program, where
    // the build has to have put the document.
    TAboutBox box;

    QTest::mouseClick(box.findChild<QLabel*>("hereL"), Qt::LeftButton);

    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened.front(),
              QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath(kUserInformation)));
}

// Looks for a window without creating it, which windows.mainForm() would do and so spoil the check
// that the main window comes after the splash.
template <class Window>
Window* topLevel()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Window*>(window))
            return found;
    }
    return nullptr;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints itself.
        return false;
    }
};

TEST(Splash, ShowsWhileTheEventLoopGoesOnThenTheMainWindowAppears)
{
    ApplicationWindows windows;
    TAboutBox* splash = &windows.aboutBox();
    QWidget* panel = splash->findChild<QWidget*>("Panel1"); // covers the whole box
    PaintCounter counter(*panel);

    // Long enough for a paint and a repaint, short enough not to hold the suite up; the real
    // program's test sees the designed time.
    const std::chrono::milliseconds splashTime = kSplashTime / 5;
    const int splashMilliseconds = static_cast<int>(splashTime.count());
    // Returns with the splash up. After that the event loop runs only inside the qWaitFor calls,
    // so the three checks that follow see the state before the main window is created.
    windows.start({}, splashTime);

    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(topLevel<ui::TmainForm>(), nullptr) << "the splash comes first";
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, splashMilliseconds)) << "the splash is painted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return topLevel<ui::TmainForm>() != nullptr; }, splashMilliseconds))
        << "the main window is created while the splash shows";
    ui::TmainForm* mainForm = topLevel<ui::TmainForm>();
    const int paintsBeforeRepaint = counter.paints;
    EXPECT_TRUE(splash->isVisible() && !mainForm->isVisible()) << "the event loop runs while the splash shows";
    // update() only asks for a paint; the count can grow past its earlier value only if the event
    // loop is still delivering events beside the splash.
    panel->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > paintsBeforeRepaint; }, splashMilliseconds))
        << "and repainted";
    // Twice the splash time leaves a margin, as the splash may have most of its time still to run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainForm->isVisible(); }, 2 * splashMilliseconds));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A desktop theme with light text on dark backgrounds.
QPalette darkDesktopPalette()
{
    // The two-colour constructor takes the button colour first, then the window colour.
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::WindowText, QColor(0xdd, 0xdd, 0xdd));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return dark;
}

struct DesignedColour {
    const char* name;
    const char* control; // a text box shows typed text
};

void PrintTo(const DesignedColour& colour, std::ostream* os) { *os << colour.control; }

class DarkDesktopTest : public testing::TestWithParam<DesignedColour> {
protected:
    void SetUp() override
    {
        QApplication::setPalette(darkDesktopPalette());
        ui::useWindowLook(); // as at start-up
    }
    void TearDown() override { ui::useWindowLook(); }
};

// Text reads as designed: dark letters on a light ground.
TEST_P(DarkDesktopTest, DesignedColoursReadOnTheLightPalette)
{
    ApplicationWindows windows;
    // Called for its effect of creating the form; the control is then searched for across the
    // top-level windows, because Label2, for one, belongs to the about box.
    windows.mainForm();
    QWidget* control = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!control)
            control = window->findChild<QWidget*>(QString::fromLatin1(GetParam().control));
    }
    ASSERT_NE(control, nullptr);
    QWidget* drawn = control;
    if (auto* box = qobject_cast<QTextEdit*>(control)) {
        box->setPlainText(QStringLiteral("Terraced houses"));
        drawn = box->viewport();
    }

    const QImage image = drawn->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    }
    // The pixel one in from the top and right edges stands for the ground, away from where
    // left-aligned text begins. On the dark palette it would be about 42 (0x2a) or 30 (0x1e), far
    // below 200.
    EXPECT_GT(image.pixelColor(image.width() - 2, 1).lightness(), 200) << "a light ground";
    EXPECT_LT(darkest, 100) << "dark letters";
}

INSTANTIATE_TEST_SUITE_P(Windows, DarkDesktopTest,
                         testing::Values(DesignedColour{"NavyTitle", "Label1"},
                                         DesignedColour{"AboutBoxVersion", "Label2"},
                                         DesignedColour{"TypedSummary", "ObservationsRE"},
                                         DesignedColour{"TypedFeedback", "FeedbackRE"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The text as another renderer (ImageMagick's, through FreeType) draws it
// straight from a font file, black on white.
QImage drawnFromFile(const QString& file, int pixelSize, const QString& text)
{
    QProcess convert;
    // At ImageMagick's default of 72 dots per inch one point is one pixel, so the pixel size can
    // be passed as -pointsize. "png:-" sends the picture to standard output.
    convert.start("convert",
                  {"-size", "200x40", "xc:white", "-font", file, "-pointsize", QString::number(pixelSize), "-fill",
                   "black", "-annotate", "+5+25", text, "png:-"});
    convert.waitForFinished();
    // If the program does not run, this is a null image, which letters() measures as zero high and
    // without ink, so the comparison with a drawn label fails.
    return QImage::fromData(convert.readAllStandardOutput(), "PNG");
}

// The ink of a line of text, black on white, without an underline: the height
// of its letters and how many pixels they blacken. Renderers space
// letters differently, but draw the same letters of a face alike.
struct Letters {
    int height = 0;
    int inkPixels = 0;
    bool operator==(const Letters&) const = default;
};

void PrintTo(const Letters& letters, std::ostream* os)
{
    *os << letters.height << " pixels high, " << letters.inkPixels << " pixels of ink";
}

// An underline is an unbroken stroke longer than a letter is wide.
Letters letters(const QImage& image, int pixelSize)
{
    Letters found;
    int top = -1;
    for (int y = 0; y < image.height(); ++y) {
        int ink = 0;
        int run = 0;
        int longestRun = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Counts as ink only what is darker than mid-grey, which drops the faint edge pixels
            // of smoothed letters.
            const bool isInk = qGray(image.pixel(x, y)) < 128;
            ink += isInk;
            run = isInk ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        // Skips blank rows and the rows of an underline: at 11 pixels, a row with an unbroken run
        // of 12 or more is left out of the ink count.
        if (ink == 0 || longestRun > pixelSize)
            continue;
        if (top < 0)
            top = y;
        // Measured from the first letter row to the latest one, so skipped rows in between count
        // towards the height: rows 3 to 11 give 11 - 3 + 1 = 9.
        found.height = y - top + 1;
        found.inkPixels += ink;
    }
    return found;
}

struct BoldLine {
    const char* label;
    int pixelSize;
};

void PrintTo(const BoldLine& line, std::ostream* os) { *os << line.label << ", " << line.pixelSize << " pixels"; }

class AboutBoxBoldTest : public testing::TestWithParam<BoldLine> { };

TEST_P(AboutBoxBoldTest, IsDrawnAsTheBoldTahomaFileDrawsIt)
{
    const QString boldTahoma = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
    if (!QFile::exists(boldTahoma))
        GTEST_SKIP() << "needs Wine's Tahoma (fonts-wine)";
    TAboutBox box;
    auto* label = box.findChild<QLabel*>(QString::fromLatin1(GetParam().label));
    ASSERT_NE(label, nullptr);

    const int size = GetParam().pixelSize;
    // letters() measures from the first inked row, so the label's margins and the +5+25 offset of
    // the other picture drop out.
    EXPECT_EQ(letters(label->grab().toImage(), size), letters(drawnFromFile(boldTahoma, size, label->text()), size));
}

INSTANTIATE_TEST_SUITE_P(Lines, AboutBoxBoldTest, testing::Values(BoldLine{"Label2", 12}, BoldLine{"hereL", 11}),
                         [](const auto& row) { return std::string(row.param.label); });

} // namespace
} // namespace ardix
