// Starts the real program on the X display and looks at its windows from outside,
// with xwininfo, xdotool and ImageMagick's import.

#include "ui/main_form.h"
#include "window_manager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ardix {
namespace {

// Waits for the program to end and drops its error output. A tool that cannot start gives an empty
// string, which callers then see as no match.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The id stays the hexadecimal text that xwininfo prints, such as 0x1a00007, because the other
// tools take it in that form; only requestClose() needs it as a number.
struct XWindow {
    QString id;
    QSize size;
};

// The program's viewable top-level window of this name (and size), if there is one.
std::optional<XWindow> viewableWindow(const QString& name, std::optional<QSize> size = {})
{
    // The name is escaped because a title such as "house.ardix - Ardix" holds a dot. Asking for
    // the program's class as well passes over windows of other programs with the same title. The
    // groups catch id, width and height.
    const QRegularExpression line(QStringLiteral(R"((0x[0-9a-f]+) "%1": \("ardix" "Ardix"\)\s+(\d+)x(\d+))")
                                      .arg(QRegularExpression::escape(name)));
    auto matches = line.globalMatch(output("xwininfo", {"-root", "-tree"}));
    while (matches.hasNext()) {
        const auto match = matches.next();
        const XWindow window{match.captured(1), {match.captured(2).toInt(), match.captured(3).toInt()}};
        // The tree also lists windows that are not mapped, so a second call asks for the state of
        // this one. The size is compared first, which spares that call for windows that do not
        // fit.
        if ((!size || window.size == *size) && output("xwininfo", {"-id", window.id}).contains("Map State: IsViewable"))
            return window;
    }
    return std::nullopt;
}

// Looks again every 50 ms for up to 20 seconds, then returns nothing and leaves the failure to the
// caller.
std::optional<XWindow> waitForWindow(const QString& name, std::optional<QSize> size = {})
{
    const QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!deadline.hasExpired()) {
        if (auto window = viewableWindow(name, size))
            return window;
        QThread::msleep(50);
    }
    return std::nullopt;
}

// Returns once import has ended, so the file can be read at once. It stays in the folder for
// people to look at; the image is null if it cannot be loaded.
QImage screenshot(const XWindow& window, const QString& file)
{
    QProcess::execute("import", {"-window", window.id, file});
    return QImage(file);
}

// Takes screenshots until the window shows something else than `before`.
QImage screenshotOfChange(const XWindow& window, const QString& file, const QImage& before)
{
    // The program repaints some time after a click, so one shot could still show the old page.
    // After 5 seconds the last shot comes back even if it equals `before`, and the caller has to
    // compare.
    const QDeadlineTimer deadline(std::chrono::seconds(5));
    QImage shot = screenshot(window, file);
    while (shot == before && !deadline.hasExpired())
        shot = screenshot(window, file);
    return shot;
}

// Where the tabs lie in the window; the program uses the same style and fonts.
QPoint tabCentre(ui::TmainForm& form, const char* tabs, int index)
{
    // tabRect() counts from the tab bar, while the click needs a point counted from the window's
    // corner.
    QTabBar* bar = form.findChild<QTabWidget*>(tabs)->tabBar();
    return bar->mapTo(&form, bar->tabRect(index).center());
}

QPoint controlCentre(ui::TmainForm& form, const char* name)
{
    auto* control = form.findChild<QWidget*>(name);
    return control->mapTo(&form, control->rect().center());
}

void clickAt(const XWindow& window, QPoint point)
{
    // With --window the point is relative to that window, so its place on the screen does not
    // matter.
    QProcess::execute(
        "xdotool",
        {"mousemove", "--window", window.id, QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

class RealProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also skips the test body, but TearDown() still runs and finds no program
        // to end.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display: scripts/test runs the tests under xvfb-run";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A platform set for the tests would be inherited by the program and could keep its
        // windows off the X display.
        environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QFileInfo(ARDIX_PROGRAM).path());
        ASSERT_TRUE(QDir().mkpath(shots));
    }

    void start(const QStringList& arguments = {})
    {
        program.start(ARDIX_PROGRAM, arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    // Ends a program left running by a test that stopped early, and waits for it, so that its
    // windows cannot be mistaken for those of the next test.
    void TearDown() override
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.kill();
        program.waitForFinished();
    }

    QProcess program;
    const QString shots = QStringLiteral(ARDIX_SCREENSHOTS_DIR);
};

TEST_F(RealProgram, ShowsTheSplashThenTheWindowWithEveryPageAndTheChooserAndEndsWhenItCloses)
{
    start();
    const auto splash = waitForWindow("QOR Building Taxonomy Tester");
    ASSERT_TRUE(splash) << "no splash";
    EXPECT_EQ(splash->size, QSize(460, 198));
    screenshot(*splash, shots + "/0-splash.png");

    const auto window = waitForWindow("Ardix");
    ASSERT_TRUE(window) << "no main window";
    EXPECT_FALSE(viewableWindow("QOR Building Taxonomy Tester")) << "the splash is hidden once the window shows";

    // A second main form, in the test's own process, serves as a map of where to click. It must be
    // shown first so that its tabs and controls get their places, and the equal size checked below
    // is what makes its points valid in the program.
    ui::TmainForm layout;
    layout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layout));
    // The designed 694 x 456 under the menu bar.
    EXPECT_EQ(window->size, layout.size());

    struct Page {
        const char* file;
        const char* tabs;
        int index;
    };
    // Each entry must show another page than the one before it, since a click counts as done when
    // the picture changes.
    const Page pages[] = {
        {"2-structural-system-direction-y.png", "PageControl2", 1},
        {"3-building-information.png", "PageControl1", 1},
        {"4-exterior-attributes.png", "PageControl1", 2},
        {"5-roof-floor-foundation.png", "PageControl1", 3},
        {"6-create-a-report.png", "PageControl1", 4},
    };
    QImage shown = screenshot(*window, shots + "/1-structural-system-direction-x.png");
    ASSERT_FALSE(shown.isNull()) << "no screenshot";
    for (const Page& page : pages) {
        clickAt(*window, tabCentre(layout, page.tabs, page.index));
        const QImage next = screenshotOfChange(*window, shots + "/" + page.file, shown);
        EXPECT_NE(next, shown) << page.file << " shows no other page";
        shown = next;
    }

    // "Create PDF" opens the report chooser, which closes without writing anything.
    layout.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
    // The map was turned to the same page because a tab widget lays out only its current page; the
    // button's place would not be reliable otherwise.
    clickAt(*window, controlCentre(layout, "ExportPDFB"));
    // The chooser has the same title as the main window, so only its size of 662 x 452 tells them
    // apart.
    const auto chooser = waitForWindow("Ardix", QSize(662, 452));
    ASSERT_TRUE(chooser) << "no report chooser";
    EXPECT_FALSE(screenshot(*chooser, shots + "/7-report-chooser.png").isNull());
    test::requestClose(chooser->id.toULong(nullptr, 16));
    // The close request returns before the window is gone, hence the wait before the check.
    const QDeadlineTimer closing(std::chrono::seconds(5));
    while (viewableWindow("Ardix", QSize(662, 452)) && !closing.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(viewableWindow("Ardix", QSize(662, 452))) << "the chooser stays open";

    test::requestClose(window->id.toULong(nullptr, 16));
    ASSERT_TRUE(program.waitForFinished());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(RealProgram, OpensTheDescriptionFileItIsGivenAfterTheSplash)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("house.ardix"));
    QFile description(file);
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("# Ardix description, format 1\nselect MaterialCB11 \"Wood\"\ntype NameE \"Cabin\"\n");
    // Closing writes out the buffered text; the program must find the whole description when it
    // starts.
    description.close();
    start({file});

    // The title proves that the file was taken, and the long wait covers the time of the splash.
    const auto window = waitForWindow("house.ardix - Ardix");
    ASSERT_TRUE(window) << "no main window named after the file";
    test::requestClose(window->id.toULong(nullptr, 16));
    ASSERT_TRUE(program.waitForFinished()) << "unchanged, the window closes without a question";
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace ardix
