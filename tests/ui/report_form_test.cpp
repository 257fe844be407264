/*
 * Clicks through the report chooser as a user would, from "Create PDF" on the main form to the PDF
 * files in a temporary folder and the address handed to the desktop. A test first sets the main
 * form's description, then gives requestReport one answer for each modal window it expects, in
 * order. The click returns after those windows have closed, so what the answers saw inside is
 * checked in their steps or through captured variables, and files and opened addresses afterwards.
 * The windows, the folder and the address catcher belong to the fixture, so each test starts with
 * fresh ones.
 */
#include "app/application_windows.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "url_catcher.h"

#include "model/controls.h"
#include "reports/typology/attribute_chooser.h"
#include "reports/typology/report_request.h"
#include "ui/chooser_layout.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ardix {
namespace {

using test::ModalAnswers;

// Counts on a chooser of its own, so that trying out a description leaves the one under test
// untouched.
int knownAttributes(const Description& description)
{
    reports::AttributeChooser chooser;
    chooser.prepare(description);
    return chooser.count();
}

// What the chooser shows of the count.
struct Shown {
    bool reducedReport; // "Select up to 20 attributes"
    // True only when the panel and both notice labels are visible together; if one of them is
    // hidden, the whole reads as hidden.
    bool attributesShown;
    QString notice1;
    QString notice2;
    bool createEnabled;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s)
    {
        return out << (s.reducedReport ? "reduced" : "full") << (s.attributesShown ? ", shown" : ", hidden") << ", \""
                   << s.notice1.toStdString() << "\", \"" << s.notice2.toStdString() << "\", "
                   << (s.createEnabled ? "enabled" : "disabled");
    }
};

// Goes with any count above 20, also in the full report, where it does not block the Create
// button.
const QString kLimitNotice =
    QStringLiteral("Reduce number of attributes up to 20 or select the \"include all attributes\" option.");

class ReportFormTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Chooses past the unknown item of list after list until exactly `known`
    // counted boxes will open ticked.
    void describeWithKnownAttributes(int known)
    {
        // A reference into the form's own record: what is assigned here is what the chooser will
        // count.
        Description& description = form.typology().description;
        for (Control list : controls::lists()) {
            // Item 1 is the first past the unknown one, so a list needs two items. Whether a list
            // is open is asked of the description as built so far, since earlier choices can
            // matter.
            if ((description.*controls::row(list).list).count() < 2 || !controls::openToUser(description, list))
                continue;
            // Tried on a copy, because a choice that overshoots must be dropped. With known at 20
            // and 19 reached, a choice that gives 20 is kept, one that gives 21 is discarded, and
            // the loop goes on to the next list.
            Description trial = description;
            controls::select(trial, list, 1);
            if (knownAttributes(trial) <= known)
                description = trial;
        }
        // The record was changed without the form's controls, so the form has to show it again
        // before the test types or clicks.
        form.showRecord();
        // The loop only keeps the count from passing the target; running out of lists below it is
        // caught here.
        ASSERT_EQ(knownAttributes(description), known);
    }

    template <class Widget = QWidget>
    Widget* in(QWidget& window, const char* name)
    {
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // On the box or caption: the rest of a check box or radio button takes no click.
    void click(const char* name) { QTest::mouseClick(in(chooser, name), Qt::LeftButton, {}, {6, 8}); }

    Shown shown()
    {
        // In the order of Shown's fields. isVisible() is false while a parent window is hidden, so
        // this reads correctly only from an answer, while the chooser is open.
        return {in<QRadioButton>(chooser, "AttributesRB1")->isChecked(),
                in(chooser, "AttributesPanel")->isVisible() && in(chooser, "noAttributesL1")->isVisible() &&
                    in(chooser, "noAttributesL2")->isVisible(),
                in<QLabel>(chooser, "noAttributesL1")->text(), in<QLabel>(chooser, "noAttributesL2")->text(),
                in(chooser, "CreateReportB")->isEnabled()};
    }

    // "Create PDF", with the user's answers to the chooser and what it opens.
    void requestReport(std::initializer_list<ModalAnswers::Answer> answers)
    {
        // Must exist before the click: the click stays inside the modal windows' event loops, and
        // the timer of these answers is what gets it out again.
        ModalAnswers user(answers);
        QTest::mouseClick(in(form, "ExportPDFB"), Qt::LeftButton);
        // Catches windows that never came; one too many fails in ModalAnswers itself.
        EXPECT_TRUE(user.allGiven());
        EXPECT_FALSE(chooser.isVisible());
    }

    // An answer for the chooser; its steps end with a button that closes it.
    ModalAnswers::Answer inChooser(std::function<void()> steps)
    {
        // Holds its own copy of the steps, so one answer can serve several requests. If an ASSERT
        // ends the steps early, the chooser stays open and the next look deals with it.
        return [this, steps](QWidget& window) {
            EXPECT_EQ(&window, &chooser);
            steps();
        };
    }

    QStringList filesWritten() const { return QDir(folder.path()).entryList(QDir::Files); }

    // Declared before the two references below, which are bound to forms it owns.
    ApplicationWindows windows;
    ui::TmainForm& form = windows.mainForm();
    ui::TreportForm& chooser = windows.reportForm();
    QTemporaryDir folder;
    // Takes over file addresses for the length of a test, so no PDF viewer starts and the address
    // can be checked.
    test::UrlCatcher viewer{QStringLiteral("file")};
};

TEST_F(ReportFormTest, EveryBoxShowsItsWholeCaptionInsideItsGroupWithoutOverlap)
{
    EXPECT_EQ(chooser.windowTitle(), "Ardix");
    EXPECT_EQ(chooser.size(), QSize(662, 452));
    for (Control control : reports::chooserBoxes()) {
        const std::string name(nameOf(control));
        const ui::BoxPlace& place = ui::chooserBoxPlace(control);
        auto* box = in<QCheckBox>(chooser, name.c_str());
        EXPECT_EQ(box->text(), QString::fromLatin1(reports::reportRow(control).chooserCaption));
        // A box narrower than its size hint would cut off its caption.
        EXPECT_GE(box->width(), box->sizeHint().width()) << name;
        EXPECT_EQ(box->pos(), QPoint(place.left, place.top)) << name;
        // Both rectangles are in the parent's coordinates, so a box that sticks out of its group
        // fails.
        EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry())) << name;
        for (QCheckBox* other : box->parentWidget()->findChildren<QCheckBox*>()) {
            if (other == box)
                continue;
            EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                << name << " and " << other->objectName().toStdString();
        }
    }
}

TEST_F(ReportFormTest, TwentyKnownAttributesOpenForTheReducedReportAndOnlyCountedBoxesCount)
{
    describeWithKnownAttributes(20);

    requestReport({inChooser([&] {
        EXPECT_EQ(shown(), (Shown{true, true, "", "", true}));

        click("ObsCB");
        click("FeedbackCB");
        EXPECT_EQ(shown(), (Shown{true, true, "", "", true})) << "Observations and Feedback never count";

        // A box already ticked would be cleared by the click, giving 19 instead of the 21 expected
        // below.
        ASSERT_FALSE(in<QCheckBox>(chooser, "RegionCB")->isChecked());
        click("RegionCB");
        EXPECT_EQ(shown(), (Shown{true, true, kLimitNotice, "Currently 21 selected.", false}));
        click("CancelB");
    })});

    EXPECT_TRUE(filesWritten().isEmpty());
    EXPECT_TRUE(viewer.opened.empty());
}

TEST_F(ReportFormTest, TwentyOneKnownAttributesOpenForTheFullReportAndTheRadiosShowOrHideTheTicks)
{
    describeWithKnownAttributes(20);
    // Typing a region adds the one attribute that takes 20 to 21, past the limit of the reduced
    // report.
    QTest::keyClicks(in(form, "RegionE"), "Cusco");

    const auto opensForTheFullReport = inChooser([&] {
        EXPECT_EQ(shown(), (Shown{false, false, kLimitNotice, "Currently 21 selected.", true}));
        EXPECT_TRUE(in<QCheckBox>(chooser, "RegionCB")->isChecked());
        // The same 21 ticks are too many for the reduced report, so Create is disabled until
        // Region is cleared and 20 remain.
        click("AttributesRB1");
        EXPECT_EQ(shown(), (Shown{true, true, kLimitNotice, "Currently 21 selected.", false}));
        click("RegionCB");
        EXPECT_EQ(shown(), (Shown{true, true, "", "", true}));
        click("RegionCB");
        click("AttributesRB2");
        EXPECT_EQ(shown(), (Shown{false, false, kLimitNotice, "Currently 21 selected.", true}));
        // Leaves the chooser on the reduced report with Region cleared, the opposite of how it
        // opened, so that the second request would notice any state carried over.
        click("AttributesRB1");
        click("RegionCB");
        click("CancelB");
    });
    requestReport({opensForTheFullReport});
    // The user's changes are gone when it opens again.
    requestReport({opensForTheFullReport});

    EXPECT_TRUE(filesWritten().isEmpty());
}

// mainFile is a pattern: %1 takes the base name, so "%1_report.pdf" with "house" gives
// house_report.pdf.
struct CreateCase {
    const char* name;
    const char* radio;
    const char* mainFile;
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreateReportTest : public ReportFormTest, public testing::WithParamInterface<CreateCase> { };

TEST_P(CreateReportTest, WritesTheFilesNamedInTheSaveDialogOpensTheMainOneAndCloses)
{
    const auto createWithFeedback = inChooser([this] {
        click(GetParam().radio);
        click("FeedbackCB");
        click("CreateReportB");
    });
    // The ending typed here is not part of the base name: the files are house_feedback.pdf and
    // house_report.pdf or house.pdf, not house.pdf_report.pdf.
    requestReport({createWithFeedback, test::typeFileName(folder.filePath("house.pdf"))});

    const QString mainFile = folder.filePath(QString::fromLatin1(GetParam().mainFile).arg("house"));
    EXPECT_EQ(filesWritten().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("house_feedback.pdf")));
    EXPECT_TRUE(QFileInfo::exists(mainFile));
    // Two files are written, but only the main one is opened.
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened.front(), QUrl::fromLocalFile(mainFile));

    // The save dialog is the same one: a bare name lands in the folder chosen last.
    requestReport({createWithFeedback, test::typeFileName("again")});
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QString::fromLatin1(GetParam().mainFile).arg("again"))));
}

INSTANTIATE_TEST_SUITE_P(Reports, CreateReportTest,
                         testing::Values(CreateCase{"Reduced", "AttributesRB1", "%1_report.pdf"},
                                         CreateCase{"Full", "AttributesRB2", "%1.pdf"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReportFormTest, AFileThatCannotBeWrittenShowsTheErrorAndTheChooserStaysOpen)
{
    // The folder "missing" is never made, so creating a file in it fails.
    const QString missing = folder.filePath("missing/house.pdf");
    QString error;
    bool stillOpen = false;

    // Four windows in turn: chooser, save dialog, error box, and the chooser again, which shows
    // that the failure did not close it.
    requestReport({inChooser([&] { click("CreateReportB"); }), test::typeFileName(missing), test::readErrorBox(error),
                   inChooser([&] {
                       stillOpen = true;
                       click("CancelB");
                   })});

    // Names the file derived from the typed name, not the typed name itself. The reason that
    // follows is left open; only its final full stop is checked.
    EXPECT_TRUE(error.startsWith("Cannot create file \"" + folder.filePath("missing/house_report.pdf") + "\". "))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith('.'));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(viewer.opened.empty());
    EXPECT_TRUE(filesWritten().isEmpty());
}

TEST_F(ReportFormTest, ACharacterNoFontHoldsIsNamedOnceAfterTheReportIsWritten)
{
    Description& description = form.typology().description;
    // U+E000 is a private use character, here in two fields but expected once in the warning. The
    // Polish letters in the region must not be named.
    controls::setText(description, Control::ReportTitle, "Haus \uE000");
    controls::setText(description, Control::Region, "Łódź \uE000");
    form.showRecord();
    QString warning;

    requestReport({inChooser([&] { click("CreateReportB"); }), test::typeFileName(folder.filePath("house")),
                   test::readNoticeBox(warning)});

    EXPECT_EQ(warning, QString::fromUtf8(reports::missingCharactersWarning({0xE000})));
    EXPECT_EQ(filesWritten(), QStringList{"house_report.pdf"});
    EXPECT_EQ(viewer.opened.size(), 1u) << "the report still opens";
}

TEST_F(ReportFormTest, TheSaveDialogProposesTheLastReportsPathForTheRestOfTheRun)
{
    requestReport({inChooser([&] { click("CreateReportB"); }), test::typeFileName(folder.filePath("house"))});
    QString proposedName;
    QString proposedFolder;
    requestReport({inChooser([&] { click("CreateReportB"); }), [&](QWidget& window) {
                       if (auto* dialog = test::expect<QFileDialog>(window)) {
                           // Read before the dialog is rejected. The proposal is the base name as
                           // typed, "house", not the "house_report.pdf" that was written.
                           proposedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                           proposedFolder = dialog->directory().absolutePath();
                           dialog->reject();
                       }
                   }});
    EXPECT_EQ(proposedName, "house");
    EXPECT_EQ(proposedFolder, QDir(folder.path()).absolutePath());
}

TEST_F(ReportFormTest, TheSaveDialogTakesAnyNameAndAsksBeforeAReportFileIsReplaced)
{
    requestReport({inChooser([&] { click("CreateReportB"); }), [](QWidget& window) {
                       auto* dialog = test::expect<QFileDialog>(window);
                       ASSERT_NE(dialog, nullptr);
                       EXPECT_EQ(dialog->objectName(), "SavePDF");
                       EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
                       // With no default suffix the dialog adds nothing to a typed name.
                       EXPECT_EQ(dialog->defaultSuffix(), "");
                       dialog->close();
                   }});
    EXPECT_TRUE(viewer.opened.empty()) << "a cancelled save dialog writes nothing";

    // The typed name is the base of the reduced report's file, which is there already.
    QFile older(folder.filePath("house_report.pdf"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // Five bytes, the size by which the checks below tell the old file from a new report.
    older.write("older");
    older.close();
    QString question;
    const auto answer = [&question](QMessageBox::StandardButton button) {
        return [&question, button](QWidget& window) {
            if (auto* box = test::expect<QMessageBox>(window)) {
                question = box->text();
                box->button(button)->click();
            }
        };
    };
    // After No the save dialog is still waiting for a name, so a fourth answer has to cancel it.
    requestReport({inChooser([&] { click("CreateReportB"); }), test::typeFileName(folder.filePath("house")),
                   answer(QMessageBox::No), test::cancel()});
    // The question is about the derived file, although only "house" was typed.
    EXPECT_EQ(question, "house_report.pdf already exists.\nDo you want to replace it?");
    EXPECT_EQ(QFileInfo(older.fileName()).size(), 5) << "a No asks for another name";

    requestReport({inChooser([&] { click("CreateReportB"); }), test::typeFileName(folder.filePath("house")),
                   answer(QMessageBox::Yes)});
    // Any real PDF is longer than the five bytes of the old content, so growth shows it was
    // replaced.
    EXPECT_GT(QFileInfo(older.fileName()).size(), 5);
}

} // namespace
} // namespace ardix
