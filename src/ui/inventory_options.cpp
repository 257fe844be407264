/*
 * Asks in a modal dialog how an inventory file is to be read and turns the answers into
 * OverviewOptions. The file is first opened with default settings, only to offer its column names.
 * The delimiter and encoding tables serve twice: they fill their boxes, and the chosen index is
 * looked up in them again after OK. Box and table must therefore keep the same order.
 */
#include "ui/inventory_options.h"

#include "script/inventory_text.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <utility>

namespace ardix::ui {
namespace {

// The dialog's texts, each marked where it stands for the translation tools.
QString text(const char* english) { return QCoreApplication::translate("InventoryOptions", english); }

struct DelimiterChoice {
    Delimiter delimiter;
    // Kept in English and only marked for translation; text() translates it when the dialog is
    // built.
    const char* caption;
};

// The first entry is the one preselected, as a combo box selects the first item it is given.
constexpr std::array kDelimiters = {
    DelimiterChoice{Delimiter::Auto, QT_TRANSLATE_NOOP("InventoryOptions", "Automatic")},
    DelimiterChoice{Delimiter::Comma, QT_TRANSLATE_NOOP("InventoryOptions", "Comma")},
    DelimiterChoice{Delimiter::Semicolon, QT_TRANSLATE_NOOP("InventoryOptions", "Semicolon")},
    DelimiterChoice{Delimiter::Tab, QT_TRANSLATE_NOOP("InventoryOptions", "Tab")},
};

constexpr std::array kEncodings = {Encoding::Auto, Encoding::Utf8, Encoding::Windows1252, Encoding::Latin1};

// A column is chosen from the header's or typed; an empty text is the placeholder's meaning.
QComboBox* columnBox(QWidget* parent, const char* name, const QString& placeholder, const QStringList& columns)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // A typed name counts as the box's text but is not added to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // This empty item is selected at first, so the placeholder shows. Without it the file's first
    // listed column would be chosen unasked.
    box->addItem(QString());
    box->addItems(columns);
    box->lineEdit()->setPlaceholderText(placeholder);
    // Wide enough to show the placeholder whole, which says what an empty box means.
    box->setMinimumContentsLength(static_cast<int>(placeholder.size()));
    // The width follows the placeholder's length, so a very long column name does not stretch the
    // dialog.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// Trimmed first, so a box holding only spaces counts as empty.
std::string chosenColumn(const QComboBox& box) { return recordText(box.currentText().trimmed()); }

} // namespace

// Lists the columns the reader reports as ignored, which are known once it is constructed; no rows
// are asked for here.
QStringList unknownColumns(const QString& path)
{
    try {
        InventoryFile file(QFile::encodeName(path).toStdString());
        // The reader's callback refers to the file, so the file is declared first and outlives it.
        const InventoryReader reader([&file](std::span<char> buffer) { return file.read(buffer); }, {});
        QStringList columns;
        for (const std::string& column : reader.ignoredColumns())
            columns.append(qt(column));
        return columns;
    } catch (const InventoryError&) {
        // A file that cannot be read as an inventory with default settings still gets its dialog,
        // just without column suggestions; a name can be typed.
        return {};
    }
}

std::optional<OverviewOptions> askOverviewOptions(QWidget* parent, const QString& path)
{
    // Lives on the stack and owns its widgets, which stay readable after exec() because closing
    // only hides the dialog.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("inventoryOptionsDialog"));
    dialog.setWindowTitle(
        text(QT_TRANSLATE_NOOP("InventoryOptions", "Inventory overview of %1")).arg(QFileInfo(path).fileName()));

    const QStringList columns = unknownColumns(path);
    QComboBox* taxonomy =
        columnBox(&dialog, "taxonomyColumnCB", text(QT_TRANSLATE_NOOP("InventoryOptions", "Automatic")), columns);
    QComboBox* weight = columnBox(&dialog, "weightColumnCB",
                                  text(QT_TRANSLATE_NOOP("InventoryOptions", "None: every row counts once")), columns);
    auto* delimiter = new QComboBox(&dialog);
    delimiter->setObjectName(QStringLiteral("delimiterCB"));
    for (const DelimiterChoice& choice : kDelimiters)
        delimiter->addItem(text(choice.caption));
    auto* encoding = new QComboBox(&dialog);
    encoding->setObjectName(QStringLiteral("encodingCB"));
    for (const Encoding choice : kEncodings)
        encoding->addItem(choice == Encoding::Auto ? text(QT_TRANSLATE_NOOP("InventoryOptions", "Automatic"))
                                                   : qt(encodingName(choice)));

    auto* form = new QFormLayout;
    form->addRow(text(QT_TRANSLATE_NOOP("InventoryOptions", "Taxonomy column:")), taxonomy);
    form->addRow(text(QT_TRANSLATE_NOOP("InventoryOptions", "Weight column:")), weight);
    form->addRow(text(QT_TRANSLATE_NOOP("InventoryOptions", "Delimiter:")), delimiter);
    form->addRow(text(QT_TRANSLATE_NOOP("InventoryOptions", "Encoding:")), encoding);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The button box only emits signals; these connections end exec() with Accepted or Rejected.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Cancelling gives no options at all, unlike OK with nothing changed, which gives options with
    // the automatic choices.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    OverviewOptions options;
    // " TAX " typed here adds the pair "taxonomy" and "TAX"; an empty box adds no pair.
    if (std::string column = chosenColumn(*taxonomy); !column.empty())
        options.shape.columnNames.emplace_back("taxonomy", std::move(column));
    // An empty box leaves weightColumn as OverviewOptions sets it up.
    if (std::string column = chosenColumn(*weight); !column.empty())
        options.weightColumn = std::move(column);
    // Index 2 gives Delimiter::Semicolon. With no selection the index is -1, which becomes a huge
    // number, and at() throws instead of reading outside the table.
    options.shape.delimiter = kDelimiters.at(static_cast<std::size_t>(delimiter->currentIndex())).delimiter;
    options.shape.encoding = kEncodings.at(static_cast<std::size_t>(encoding->currentIndex()));
    return options;
}

} // namespace ardix::ui
