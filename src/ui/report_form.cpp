#include "ui/report_form.h"

#include "document/typology.h"
#include "document/typology_report.h"
#include "reports/typology/report_paths.h"
#include "ui/chooser_layout.h"
#include "ui/desktop_viewer.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/fonts.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace ardix::ui {
namespace {

using reports::ChooserGroup;

// The height is the sum of the three parts below: 60 + 357 + 35 = 452. Change them together.
constexpr QSize kClientSize{662, 452};
constexpr int kTopStripHeight = 60;
constexpr int kPanelHeight = 357;
constexpr int kBottomStripHeight = 35;
constexpr int kPanelBevel = 1; // the group boxes stand inside the panel's raised edge
constexpr int kCheckBoxHeight = 17;

const QColor kNavy(0, 0, 0x80);

// The group boxes of the attribute panel, stacked top to bottom.
struct GroupSpec {
    // Selects the boxes that go inside: those whose report row names the same group.
    ChooserGroup group;
    // The object name. layOut finds "GroupBox1" by it to place the additional notes.
    const char* name;
    // Marked for translation here and translated by tr when the group box is made.
    const char* caption;
    int height;
};

constexpr std::array kGroups = {
    GroupSpec{ChooserGroup::StructuralSystem, "GroupBox1",
              QT_TRANSLATE_NOOP("ardix::ui::TreportForm", "Structural System"), 95},
    GroupSpec{ChooserGroup::BuildingInformation, "GroupBox2",
              QT_TRANSLATE_NOOP("ardix::ui::TreportForm", "Building Information"), 75},
    GroupSpec{ChooserGroup::ExteriorAttributes, "GroupBox3",
              QT_TRANSLATE_NOOP("ardix::ui::TreportForm", "Exterior Attributes"), 75},
    GroupSpec{ChooserGroup::RoofFloorFoundation, "GroupBox5",
              QT_TRANSLATE_NOOP("ardix::ui::TreportForm", "Roof/Floor/Foundation"), 75},
    GroupSpec{ChooserGroup::Additional, "GroupBox4",
              QT_TRANSLATE_NOOP("ardix::ui::TreportForm", "Addtional Information"), 35},
};

// The notes under the two additional-technology boxes of "Structural System".
constexpr std::array kAdditionalNotes = {std::pair{"Label5", QPoint(552, 30)}, std::pair{"Label6", QPoint(552, 70)}};

// This name is the link between layOut, which gives it to a check box, and bindBoxes, which finds
// the box by it.
QString boxName(Control box) { return QString::fromLatin1(nameOf(box)); }

// Changes a copy of the widget's own palette, so its other colours stay. A label draws its text in
// WindowText.
void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

// A label that takes the size of its text.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint place, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->adjustSize();
    label->move(place);
    return label;
}

QWidget* addStrip(QWidget* parent, int top, int height)
{
    auto* strip = new QWidget(parent);
    strip->setGeometry(0, top, kClientSize.width(), height);
    return strip;
}

} // namespace

// The order matters: the controls must exist before they are bound, and the radio buttons must be
// connected before one is selected.
TreportForm::TreportForm(Typology& typology, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      typology_(typology)
{
    setObjectName(QStringLiteral("reportForm"));
    setWindowTitle(QStringLiteral("Ardix"));
    setFixedSize(kClientSize);
    setFont(pixelFont(Face::Tahoma, 11));
    layOut();
    bindBoxes();

    // A change of selection toggles both radio buttons, one off and one on. Acting on the selected
    // one alone runs a single handler per change.
    connect(attributesRB1_, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            AttributesRB1Click();
    });
    connect(attributesRB2_, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            AttributesRB2Click();
    });
    connect(createReportB_, &QPushButton::clicked, this, &TreportForm::CreateReportBClick);
    connect(findChild<QPushButton*>(QStringLiteral("CancelB")), &QPushButton::clicked, this, &QDialog::reject);

    // Runs AttributesRB1Click through the connection above, so chooser_, the panel and the notices
    // start out as a reduced report.
    attributesRB1_->setChecked(true);
    move(screen()->availableGeometry().center() - rect().center());
}

void TreportForm::layOut()
{
    QWidget* top = addStrip(this, 0, kTopStripHeight);
    QLabel* title = addLabel(top, "Label1", tr("Create Report"), {10, 5}, pixelFont(Face::Calibri, 20, QFont::Bold));
    setTextColour(*title, kNavy);
    // The number comes from the limit's own constant, so the caption follows a change to it.
    attributesRB1_ = new QRadioButton(tr("Select up to %1 attributes").arg(reports::kAttributeLimit), top);
    attributesRB1_->setObjectName(QStringLiteral("AttributesRB1"));
    attributesRB1_->setGeometry(33, 35, 154, 17);
    attributesRB2_ = new QRadioButton(tr("Include all attributes"), top);
    attributesRB2_->setObjectName(QStringLiteral("AttributesRB2"));
    attributesRB2_->setGeometry(193, 35, 177, 17);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("AttributesPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(kPanelBevel);
    panel->setGeometry(0, kTopStripHeight, kClientSize.width(), kPanelHeight);
    attributesPanel_ = panel;

    // The tops run 1, 96, 171, 246 and 321, and the last group ends at 356. That leaves one pixel
    // of the 357 for the panel's lower edge, so a change to a group's height needs a matching
    // panel height.
    int groupTop = kPanelBevel;
    for (const GroupSpec& spec : kGroups) {
        auto* group = new QGroupBox(tr(spec.caption), panel);
        group->setObjectName(QString::fromLatin1(spec.name));
        group->setGeometry(kPanelBevel, groupTop, kClientSize.width() - 2 * kPanelBevel, spec.height);
        groupTop += spec.height;
        // Each group searches the whole table for its boxes. A row whose group is missing from
        // kGroups would get no check box, and bindBoxes relies on finding one for every row.
        for (Control box : reports::chooserBoxes()) {
            const reports::ReportRow& row = reports::reportRow(box);
            if (row.group != spec.group)
                continue;
            // Row captions are translated in the "Chooser" context, the group captions above in
            // this class's own.
            auto* check = new QCheckBox(translated("Chooser", row.chooserCaption), group);
            check->setObjectName(boxName(box));
            // A box keeps its left edge and grows where the style's wider
            // indicator would cut its caption.
            const BoxPlace& place = chooserBoxPlace(box);
            // With a place 100 wide and a size hint of 112, the box becomes 112 wide.
            check->setGeometry(place.left, place.top, std::max(place.width, check->sizeHint().width()),
                               kCheckBoxHeight);
        }
    }
    // The notes are children of this group box, so their places count from its corner and not from
    // the panel's.
    auto* structural = panel->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    for (const auto& [name, place] : kAdditionalNotes)
        addLabel(structural, name, tr("(additional)"), place, pixelFont(Face::Tahoma, 9));

    QWidget* bottom = addStrip(this, kTopStripHeight + kPanelHeight, kBottomStripHeight);
    // Both notices start without text. checkNumberAttributes fills them and sizes them to fit.
    noAttributesL1_ = addLabel(bottom, "noAttributesL1", {}, {20, 3}, font());
    noAttributesL2_ = addLabel(bottom, "noAttributesL2", {}, {20, 17}, font());
    for (QLabel* notice : {noAttributesL1_, noAttributesL2_})
        setTextColour(*notice, Qt::red);
    const QFont buttonFont = pixelFont(Face::Arial, 13);
    auto* cancel = new QPushButton(tr("Cancel"), bottom);
    cancel->setObjectName(QStringLiteral("CancelB"));
    cancel->setFont(buttonFont);
    cancel->setGeometry(424, 5, 105, 23);
    createReportB_ = new QPushButton(tr("Create report"), bottom);
    createReportB_->setObjectName(QStringLiteral("CreateReportB"));
    createReportB_->setFont(buttonFont);
    createReportB_->setGeometry(540, 5, 105, 23);
    // Return must not cancel or write a report by surprise: neither button is the default.
    for (QPushButton* button : {cancel, createReportB_})
        button->setAutoDefault(false);
}

// A tick set by the program counts like one of the user's.
void TreportForm::bindBoxes()
{
    // Filling boxes_ in table order is what lets showTicks pair the two by index.
    for (Control box : reports::chooserBoxes()) {
        auto* check = findChild<QCheckBox*>(boxName(box));
        boxes_.push_back(check);
        connect(check, &QCheckBox::toggled, this, [this, box](bool ticked) {
            // The tick is stored first, as the messages and the button state are then read from
            // chooser_.
            chooser_.setTicked(box, ticked);
            checkNumberAttributes();
        });
    }
}

// Prepares chooser_ first, since everything after it copies its state into the controls. The ticks
// of an earlier showing are replaced.
void TreportForm::request()
{
    chooser_.prepare(typology_.description);
    showTicks();
    // Called outright, because boxes that already had the right tick emit no signal and would
    // leave the notices of the last showing in place.
    checkNumberAttributes();
    // Selecting the radio button that was not selected runs its click handler.
    (chooser_.kind() == reports::ReportKind::Reduced ? attributesRB1_ : attributesRB2_)->setChecked(true);
    exec();
}

void TreportForm::showTicks()
{
    const auto table = reports::chooserBoxes();
    // A box that changes emits toggled, whose handler writes the same value back to chooser_, so
    // the loop does not disturb the ticks it is still reading.
    for (std::size_t i = 0; i < table.size(); ++i)
        boxes_[i]->setChecked(chooser_.ticked(table[i]));
}

// Brings the panel back with its ticks as they were, since hiding it changes none of them.
void TreportForm::AttributesRB1Click()
{
    chooser_.setKind(reports::ReportKind::Reduced);
    showAttributes(true);
    checkNumberAttributes();
}

// The full report prints every attribute, so the ticks and the limit are out of the way.
void TreportForm::AttributesRB2Click()
{
    chooser_.setKind(reports::ReportKind::Full);
    showAttributes(false);
    checkNumberAttributes();
}

void TreportForm::showAttributes(bool shown)
{
    // The element type is spelled out because the list mixes QWidget and QLabel pointers, from
    // which no common type would be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{attributesPanel_, noAttributesL1_, noAttributesL2_})
        widget->setVisible(shown);
}

void TreportForm::checkNumberAttributes()
{
    noAttributesL1_->setText(qt(chooser_.limitMessage()));
    noAttributesL2_->setText(qt(chooser_.countMessage()));
    // No layout manages these labels, so without this a longer message would be cut at the old
    // width.
    noAttributesL1_->adjustSize();
    noAttributesL2_->adjustSize();
    createReportB_->setEnabled(chooser_.createEnabled());
}

// A file that cannot be written ends the handler with the error, and the
// chooser stays open for another try.
void TreportForm::CreateReportBClick()
{
    runHandler(this, [this] {
        const ReportOutcome written = writeReport(typology_, shownRequest());
        // The report was written: a notice, not an error.
        if (const std::string warning = written.warning(); !warning.empty())
            showNoticeBox(this, warning);
        accept();
    });
}

// The report as the chooser shows it: every box as ticked, the kind selected,
// the path asked for and the main file opened.
ReportRequest TreportForm::shownRequest()
{
    ReportRequest request{.kind = chooser_.kind(),
                          .where = reports::AskReportPath([this] { return askReportPath(); }),
                          .open = [](const std::string& path) { openFile(QString::fromStdString(path)); }};
    for (Control box : reports::chooserBoxes())
        request.ticks.push_back({box, chooser_.ticked(box)});
    return request;
}

// The typed name is taken as it stands. The dialog's own question about
// replacing is left out, as it would look at the typed name, not at the
// report's files, which add their suffixes to it.
std::optional<std::string> TreportForm::askReportPath()
{
    // Each round ends in a cancel, an agreed path or a refused replacement, and the last opens the
    // dialog again.
    for (;;) {
        QFileDialog savePDF(this);
        savePDF.setObjectName(QStringLiteral("SavePDF"));
        savePDF.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        savePDF.setAcceptMode(QFileDialog::AcceptSave);
        savePDF.setFileMode(QFileDialog::AnyFile);
        // The last report's path is proposed again for the rest of the run.
        const QString chosen = askFile(savePDF, remembered::Folder::Report, lastReportPath_);
        if (chosen.isEmpty())
            return std::nullopt;
        // Stored before the question about replacing, so that after a No the dialog proposes the
        // name just typed. A cancel keeps the earlier path.
        lastReportPath_ = chosen;
        // Encoded as the file system expects it. mayReplaceFilesOf undoes this with decodeName
        // before it looks for the files.
        std::string path = QFile::encodeName(chosen).toStdString();
        if (mayReplaceFilesOf(path))
            return path;
    }
}

// A reduced report also removes the feedback page of an earlier report of its name.
bool TreportForm::mayReplaceFilesOf(const std::string& chosenPath)
{
    // The names are derived from the chosen path and the report kind, so the question concerns the
    // report's actual files.
    const reports::ReportPaths paths = reports::reportPaths(reports::baseName(chosenPath), chooser_.kind());
    // A full report without the feedback tick is the one case that leaves a feedback page alone,
    // so an existing one is then not asked about.
    const bool feedbackTouched =
        chooser_.ticked(Control::FeedbackBox) || chooser_.kind() == reports::ReportKind::Reduced;
    QStringList replaced;
    for (const std::string& file : {paths.main, feedbackTouched ? paths.feedback : std::string()}) {
        // The empty string stands for a file that is not touched and is passed over.
        if (!file.empty() && QFileInfo::exists(QFile::decodeName(file.c_str())))
            replaced.append(QFileInfo(QFile::decodeName(file.c_str())).fileName());
    }
    if (replaced.isEmpty())
        return true;
    // The loop visits two files, so a list that is neither empty nor of one name has exactly two.
    // Both names go into one arg call, so a "%2" within the first file name is not taken for a
    // placeholder.
    const QString question = replaced.size() == 1
        ? tr("%1 already exists.\nDo you want to replace it?").arg(replaced[0])
        : tr("%1 and %2 already exist.\nDo you want to replace them?").arg(replaced[0], replaced[1]);
    // No is the default, so Return keeps the files. Any answer but Yes counts as a refusal.
    return QMessageBox::question(this, QString::fromUtf8(kApplicationTitle), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ardix::ui
