/*
 * Shows what an inventory file holds, in a dialog that fills itself in once a background reading
 * ends. The constructor lays out two stacked pages; read() shows the first and starts an
 * InventoryReading, whose signals lead to showSummary or showFailure. showSummary stores the
 * summary in summary_, fills the totals, tables and charts from it, then turns to the second page
 * and enables saving. The double click on a typology and the PDF read summary_ later, so it must
 * be set before either can happen.
 */
#include "ui/inventory_overview_window.h"

#include "reports/files/report_files.h"
#include "reports/inventory/inventory_report.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/inventory_reading.h"
#include "ui/main_form.h"
#include "ui/qt_text.h"
#include "ui/window_settings.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardix::ui {
namespace {

QString count(std::uint64_t rows) { return QLocale().toString(static_cast<qulonglong>(rows)); }

// Digits as needed, never an exponent: a replacement cost of a million stays readable.
QString weight(double sum) { return QLocale().toString(sum, 'f', QLocale::FloatingPointShortest); }

// The share is a fraction of one: 0.125 gives "12.5 %", with the decimal sign of the user's
// locale.
QString percent(double share) { return InventoryOverview::tr("%1 %").arg(QLocale().toString(share * 100, 'f', 1)); }

QTableWidget* table(QWidget* parent, const char* name)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The caller owns the cell until setItem hands it to a table.
QTableWidgetItem* item(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(alignment);
    return cell;
}

QTableWidgetItem* number(const QString& text) { return item(text, Qt::AlignRight | Qt::AlignVCenter); }

// An SVG chart drawn at the screen's resolution; an empty picture for one that does not render.
QPixmap chartPicture(const std::string& svg, qreal pixelRatio)
{
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    // Checked before the size is used, so that a chart that does not render ends here as a null
    // pixmap.
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    // The image is sized in device pixels: a chart of 600 by 300 on a screen with ratio 2 is drawn
    // at 1200 by 600, and the ratio set below makes it take up 600 by 300 again.
    QImage picture(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background has to be filled before the chart is
    // drawn over it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    // The painter must let go of the image before its ratio is changed and it is converted.
    painter.end();
    picture.setDevicePixelRatio(pixelRatio);
    return QPixmap::fromImage(picture);
}

} // namespace

InventoryOverview::InventoryOverview(TmainForm& mainWindow) : QDialog(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("inventoryOverview"));
    // Closing deletes the window, so it has to be created with new and the caller must not keep a
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, also while an overview is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // With no parent to delete it, the window follows the main window through this signal. Having
    // this as the context drops the connection when the overview is closed first.
    connect(&mainWindow, &QObject::destroyed, this, [this] { delete this; });
    setSizeGripEnabled(true);
    layOut(mainWindow);
    resize(760, 600);
}

// The order of the pages matters: the notice is added first, so it has index 0 and is current at
// the start, and showSummary selects the summary by index 1.
void InventoryOverview::layOut(TmainForm& mainWindow)
{
    pages_ = new QStackedWidget(this);
    readingL_ = new QLabel(pages_);
    readingL_->setObjectName(QStringLiteral("readingL"));
    readingL_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(readingL_);

    auto* summaryPage = new QWidget(pages_);
    summaryPage->setObjectName(QStringLiteral("summaryPage"));
    totals_ = new QFormLayout;
    const auto total = [this](const char* name, const QString& caption) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        totals_->addRow(caption, label);
        return label;
    };
    rowsL_ = total("rowsL", tr("Rows:"));
    validRowsL_ = total("validRowsL", tr("Valid rows:"));
    invalidRowsL_ = total("invalidRowsL", tr("Invalid rows:"));
    typologiesL_ = total("typologiesL", tr("Typologies:"));
    totalWeightL_ = total("totalWeightL", tr("Total weight:"));

    auto* tabs = new QTabWidget(summaryPage);
    tabs->setObjectName(QStringLiteral("overviewTabs"));
    topTypologies_ = table(tabs, "topTypologiesTable");
    topTypologies_->setToolTip(tr("Double-click a typology to open it in the main window."));
    // The row serves directly as an index into summary_->top, which holds as long as the table
    // keeps the order of that list: sorting the table would open the wrong typology.
    connect(topTypologies_, &QTableWidget::cellDoubleClicked, &mainWindow, [this, &mainWindow](int row) {
        mainWindow.loadTaxonomyString(qt(summary_->top.at(static_cast<std::size_t>(row)).taxonomy));
    });
    tabs->addTab(topTypologies_, tr("Most common typologies"));
    auto* chartArea = new QScrollArea(tabs);
    chartArea->setObjectName(QStringLiteral("chartArea"));
    chartArea->setWidgetResizable(true);
    auto* chartPage = new QWidget(chartArea);
    charts_ = new QVBoxLayout(chartPage);
    chartArea->setWidget(chartPage);
    tabs->addTab(chartArea, tr("Charts"));
    invalidRows_ = table(tabs, "invalidRowsTable");
    tabs->addTab(invalidRows_, tr("Invalid rows"));

    auto* summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the form to this layout also hands it its owner and moves the labels, made as
    // children of the dialog, onto the summary page.
    summaryLayout->addLayout(totals_);
    summaryLayout->addWidget(tabs);
    pages_->addWidget(summaryPage);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    saveB_ = buttons->addButton(tr("Save as PDF..."), QDialogButtonBox::ActionRole);
    saveB_->setObjectName(QStringLiteral("savePdfB"));
    saveB_->setEnabled(false); // until the summary is there
    // An exception while saving must not reach Qt's event loop; runHandler turns it into an error
    // box over this window.
    connect(saveB_, &QPushButton::clicked, this, [this] { runHandler(this, [this] { saveAsPdf(); }); });
    // Close has the reject role, so it arrives here as rejected; reject() closes the dialog, which
    // then deletes itself.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

void InventoryOverview::read(const QString& path, const OverviewOptions& options)
{
    inventoryName_ = QFileInfo(path).fileName();
    setWindowTitle(tr("Inventory overview - %1").arg(inventoryName_));
    readingL_->setText(tr("Reading %1...").arg(inventoryName_));
    show();
    // Closing the window ends the reading with it.
    auto* reading = new InventoryReading(path, options, this);
    // The reading has already started, but its end is queued to this thread's event loop, so
    // neither signal can come before both connections are made.
    connect(reading, &InventoryReading::summarized, this, &InventoryOverview::showSummary);
    connect(reading, &InventoryReading::failed, this, &InventoryOverview::showFailure);
}

void InventoryOverview::showFailure(const QString& message)
{
    // Both values go into one arg() call, so that a "%2" within the file name is not taken for the
    // place of the message.
    showErrorBox(this, recordText(tr("%1 cannot be summed up: %2").arg(inventoryName_, message)));
    close();
}

void InventoryOverview::showSummary(const InventorySummary& summary)
{
    // A copy is kept because the signal's argument belongs to the reading. It comes first, as the
    // four steps below read summary_ and not the argument.
    summary_ = summary;
    showTotals();
    showTopTypologies();
    showInvalidRows();
    showCharts();
    pages_->setCurrentIndex(1);
    saveB_->setEnabled(true);
}

void InventoryOverview::showTotals()
{
    rowsL_->setText(count(summary_->rows));
    validRowsL_->setText(count(summary_->validRows));
    invalidRowsL_->setText(count(summary_->invalidRows));
    typologiesL_->setText(count(summary_->typologies));
    totalWeightL_->setText(summary_->weightColumn
                               ? tr("%1 (column %2)").arg(weight(summary_->totalWeight), qt(*summary_->weightColumn))
                               : QString());
    // The row is found by its field widget, and its caption is hidden along with it.
    totals_->setRowVisible(totalWeightL_, summary_->weightColumn.has_value());
}

// The words come last, where the table stretches, so that the numbers stay in sight.
void InventoryOverview::showTopTypologies()
{
    // This one flag decides both the headers and the cells: five columns with a weight, four
    // without. The two must stay in step, which the running column index below takes care of.
    const bool weighted = summary_->weightColumn.has_value();
    QStringList headers = {tr("Taxonomy string"), tr("Rows")};
    if (weighted)
        headers.append(tr("Weight"));
    headers << tr("Share") << tr("In words");
    topTypologies_->clear();
    topTypologies_->setColumnCount(static_cast<int>(headers.size()));
    topTypologies_->setHorizontalHeaderLabels(headers);
    topTypologies_->setRowCount(static_cast<int>(summary_->top.size()));
    for (int row = 0; row < topTypologies_->rowCount(); ++row) {
        const TypologyCount& typology = summary_->top[static_cast<std::size_t>(row)];
        int column = 0;
        QTableWidgetItem* taxonomy = item(qt(typology.taxonomy));
        taxonomy->setToolTip(qt(typology.title));
        topTypologies_->setItem(row, column++, taxonomy);
        topTypologies_->setItem(row, column++, number(count(typology.rows)));
        if (weighted)
            topTypologies_->setItem(row, column++, number(weight(typology.weight)));
        topTypologies_->setItem(row, column++, number(percent(shareIn(*summary_, typology.rows, typology.weight))));
        QTableWidgetItem* explanation = item(qt(typology.explanation));
        // The tooltip gives the whole explanation where the column is too narrow for it.
        explanation->setToolTip(explanation->text());
        topTypologies_->setItem(row, column, explanation);
    }
    topTypologies_->resizeColumnsToContents();
}

void InventoryOverview::showInvalidRows()
{
    invalidRows_->clear();
    invalidRows_->setColumnCount(2);
    invalidRows_->setHorizontalHeaderLabels({tr("Line"), tr("Reason")});
    // The table lists the rows kept in firstInvalid, while the total above it comes from the
    // separate count invalidRows.
    invalidRows_->setRowCount(static_cast<int>(summary_->firstInvalid.size()));
    for (int row = 0; row < invalidRows_->rowCount(); ++row) {
        const InvalidRow& invalid = summary_->firstInvalid[static_cast<std::size_t>(row)];
        invalidRows_->setItem(row, 0, number(QLocale().toString(static_cast<qlonglong>(invalid.line))));
        invalidRows_->setItem(row, 1, item(qt(invalid.reason)));
    }
    invalidRows_->resizeColumnToContents(0);
}

// The same charts as the report's and the SVG files', drawn once.
void InventoryOverview::showCharts()
{
    // takeAt gives up the layout item, and deleting the item does not delete its widget, so both
    // are deleted. The stretch at the end has no widget, and deleting null does nothing. This lets
    // the charts be shown anew without piling up.
    while (QLayoutItem* shown = charts_->takeAt(0)) {
        delete shown->widget();
        delete shown;
    }
    for (const reports::SvgChart& chart : reports::inventoryChartsSvg(*summary_)) {
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("chart"));
        picture->setAccessibleName(qt(chart.fileName));
        picture->setPixmap(chartPicture(chart.svg, devicePixelRatioF()));
        // The label was made without a parent; the layout gives it to the chart page, which then
        // owns it.
        charts_->addWidget(picture);
    }
    // The stretch takes up the spare height, so that a few charts stay together at the top.
    charts_->addStretch();
}

// Needs summary_ to be set, which holds because the button that leads here is enabled only at the
// end of showSummary.
void InventoryOverview::saveAsPdf()
{
    const QString path = askPdfPath();
    if (path.isEmpty())
        return;
    reports::writeFileAtomically(QFile::encodeName(path).toStdString(), reports::inventoryReportPdf(*summary_));
}

// The dialog's own question about replacing is left out for the window's, as
// the report chooser's save dialog does.
QString InventoryOverview::askPdfPath()
{
    // Each round makes a new dialog, as askFile expects. A new name or a Yes ends the loop with
    // the path, a cancelled dialog ends it with empty text, and a No asks again.
    for (;;) {
        QFileDialog savePdf(this);
        savePdf.setObjectName(QStringLiteral("SaveInventoryPdf"));
        savePdf.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        savePdf.setAcceptMode(QFileDialog::AcceptSave);
        savePdf.setFileMode(QFileDialog::AnyFile);
        savePdf.setNameFilter(tr("PDF (*.pdf)"));
        // A name typed without a suffix gains one, "summary" becoming "summary.pdf".
        savePdf.setDefaultSuffix(QStringLiteral("pdf"));
        QString chosen = askFile(savePdf, remembered::Folder::Report, lastPdfPath_);
        if (chosen.isEmpty())
            return {};
        // Remembered before the question about replacing, so that after a No, and at the next
        // save, the dialog proposes the name chosen last.
        lastPdfPath_ = chosen;
        if (!QFileInfo::exists(chosen))
            return chosen;
        const QString question = tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(chosen).fileName());
        if (QMessageBox::question(this, QString::fromUtf8(kApplicationTitle), question,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
            return chosen;
    }
}

} // namespace ardix::ui
