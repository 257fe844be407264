#pragma once

#include "reports/typology/attribute_chooser.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ardix {
class Typology;
struct ReportRequest;
} // namespace ardix

namespace ardix::ui {

// The report chooser: which attributes go into a reduced report of at most 20,
// or a full report of all; the feedback page besides. Created once and kept
// for the whole run, so its save dialog remembers the last folder and name.
class TreportForm : public QDialog {
    Q_OBJECT
public:
    explicit TreportForm(Typology& typology, QWidget* parent = nullptr);

    // "Create PDF": ticks every box afresh from the description, picks the
    // report the count allows and shows the chooser modally.
    void request();

private:
    void layOut();
    void bindBoxes();
    void showTicks();

    void AttributesRB1Click();
    void AttributesRB2Click();
    void showAttributes(bool shown); // the attribute panel and the two notices
    void checkNumberAttributes();
    void CreateReportBClick();
    ReportRequest shownRequest();

    // Runs SavePDF until the user names a report that replaces no file or
    // agrees to its replacing them; nothing when the user cancels.
    std::optional<std::string> askReportPath();
    bool mayReplaceFilesOf(const std::string& chosenPath);

    Typology& typology_;
    reports::AttributeChooser chooser_;
    QString lastReportPath_; // as the user named the last report; empty until then

    std::vector<QCheckBox*> boxes_; // in the order of the chooser's table
    QRadioButton* attributesRB1_ = nullptr;
    QRadioButton* attributesRB2_ = nullptr;
    QWidget* attributesPanel_ = nullptr;
    QLabel* noAttributesL1_ = nullptr;
    QLabel* noAttributesL2_ = nullptr;
    QPushButton* createReportB_ = nullptr;
};

} // namespace ardix::ui
