#pragma once

#include "model/inventory_summary.h"
#include "script/inventory_summarizer.h"

#include <QDialog>

#include <optional>

class QFormLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace ardix::ui {

class TmainForm;

// What an inventory holds, in a window of its own beside the main one: the
// totals, the most common typologies and one bar chart per attribute, the
// charts drawn from the same SVG as the report's, and "Save as PDF". A double
// click on a typology loads its string into the main window. The window goes
// when closed, or with the main window. It is not the main window's child, so
// that the main window can come in front of it.
class InventoryOverview : public QDialog {
    Q_OBJECT
public:
    explicit InventoryOverview(TmainForm& mainWindow);

    // Shows the window and reads the inventory at `path` meanwhile; an
    // inventory that cannot be read is shown in the error box, and the window
    // closes.
    void read(const QString& path, const OverviewOptions& options);
    void showSummary(const InventorySummary& summary);

private:
    void layOut(TmainForm& mainWindow);
    void showFailure(const QString& message);
    void showTotals();
    void showTopTypologies();
    void showInvalidRows();
    void showCharts();
    void saveAsPdf();
    // Asks for the PDF's name until the user names a new file or agrees to
    // replace one; empty when the user cancels.
    QString askPdfPath();

    QString inventoryName_;
    std::optional<InventorySummary> summary_;
    QString lastPdfPath_;

    QStackedWidget* pages_ = nullptr; // the reading notice, then the summary
    QLabel* readingL_ = nullptr;
    QFormLayout* totals_ = nullptr;
    QLabel* rowsL_ = nullptr;
    QLabel* validRowsL_ = nullptr;
    QLabel* invalidRowsL_ = nullptr;
    QLabel* typologiesL_ = nullptr;
    QLabel* totalWeightL_ = nullptr;
    QTableWidget* topTypologies_ = nullptr;
    QTableWidget* invalidRows_ = nullptr;
    QVBoxLayout* charts_ = nullptr;
    QPushButton* saveB_ = nullptr;
};

} // namespace ardix::ui
