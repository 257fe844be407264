// The window in Spanish. ctest runs these tests under LC_ALL=es_ES.UTF-8, with the locale the
// suite makes (tests/translations), so the application chose its catalogue at start-up as it does
// for a user. They also leave a picture of each page in build/screenshots/es to look at.
#include "ui/inventory_overview_window.h"
#include "ui/main_form.h"
#include "ui/report_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <type_traits>

#include <gtest/gtest.h>

namespace ardix::ui {
namespace {

class SpanishWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Not a skip: without the locale the test would pass for the wrong reason.
        ASSERT_EQ(QLocale::system().language(), QLocale::Spanish)
            << "run by ctest, which sets LC_ALL=es_ES.UTF-8: " << QLocale::system().name().toStdString();
    }

    template <class Widget = QWidget>
    static QString textOf(const QWidget& window, const char* name)
    {
        const auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        if constexpr (std::is_same_v<Widget, QGroupBox>)
            return widget ? widget->title() : QString();
        else
            return widget ? widget->text() : QString();
    }

    TmainForm form;
};

TEST_F(SpanishWindow, ShowsItsPagesCommandsAndCaptionsInSpanish)
{
    const auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    EXPECT_EQ(tabs,
              (QStringList{"Sistema estructural", "Información del edificio", "Atributos exteriores",
                           "Cubierta/Forjado/Cimentación", "Crear un informe"}));

    EXPECT_EQ(textOf<QPushButton>(form, "CopyB"), "Copiar");
    EXPECT_EQ(textOf<QPushButton>(form, "VimboB"), "Glosario");
    EXPECT_EQ(textOf<QPushButton>(form, "ExportPDFB"), "Crear PDF");
    EXPECT_EQ(textOf<QGroupBox>(form, "HeightBox"), "Altura");
    // A control's caption, stated in the model, and a value field's name for screen readers.
    EXPECT_EQ(textOf<QLabel>(form, "MaterialCB11Label"), "Tipo de material:");
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("dateE1"))->accessibleName(),
              "Fecha de construcción o refuerzo (aaaa), primer valor");
}

TEST_F(SpanishWindow, ShowsItsMenusInSpanish)
{
    const auto* bar = form.findChild<QMenuBar*>(QStringLiteral("menuBar"));
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    QStringList fileEntries;
    for (const QAction* menu : bar->actions()) {
        menus << menu->text();
        if (fileEntries.isEmpty())
            for (const QAction* entry : menu->menu()->actions())
                fileEntries << entry->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Archivo", "&Editar", "A&yuda"}));
    EXPECT_TRUE(fileEntries.contains("Guardar descripción como...")) << fileEntries.join(", ").toStdString();
    EXPECT_TRUE(fileEntries.contains("Resumen de inventario...")) << fileEntries.join(", ").toStdString();
}

// Its numbers too are written the Spanish way.
TEST_F(SpanishWindow, ShowsTheInventoryOverviewInSpanish)
{
    InventorySummary summary;
    summary.rows = summary.validRows = summary.typologies = 1;
    summary.weightColumn = "number";
    summary.totalWeight = 2.5;
    summary.top = {TypologyCount{"CR", "Concrete, reinforced", "", 2, 1, 2.5}};
    auto* overview = new InventoryOverview(form); // goes with the main window
    overview->showSummary(summary);

    EXPECT_EQ(textOf<QLabel>(*overview, "totalWeightL"), "2,5 (columna number)");
    const auto* top = overview->findChild<QTableWidget*>(QStringLiteral("topTypologiesTable"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->horizontalHeaderItem(0)->text(), "Cadena de taxonomía");
    EXPECT_EQ(top->item(0, 2)->text(), "2,5");
    EXPECT_EQ(top->item(0, 3)->text(), "100,0 %");
    EXPECT_EQ(textOf<QPushButton>(*overview, "savePdfB"), "Guardar como PDF...");
}

// The taxonomy's vocabulary and the string are its standard terms, in English in every language.
TEST_F(SpanishWindow, KeepsTheVocabularyInEnglish)
{
    const auto* material = form.findChild<QComboBox*>(QStringLiteral("MaterialCB11"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->itemText(material->findText(QStringLiteral("Concrete, reinforced"))), "Concrete, reinforced");
    EXPECT_EQ(textOf<QLabel>(form, "Label1"), "Ardix - QOR Building Taxonomy Tester");
}

TEST_F(SpanishWindow, ShowsTheReportChooserInSpanish)
{
    TreportForm chooser(form.typology());
    EXPECT_EQ(textOf<QLabel>(chooser, "Label1"), "Crear informe");
    EXPECT_EQ(textOf<QAbstractButton>(chooser, "AttributesRB1"), "Elegir hasta 20 atributos");
    EXPECT_EQ(textOf<QAbstractButton>(chooser, "CancelB"), "Cancelar");
    EXPECT_EQ(textOf<QGroupBox>(chooser, "GroupBox4"), "Información adicional");
    EXPECT_EQ(textOf<QAbstractButton>(chooser, "MaterialCB11"), "DX - Tipo de material");
}

// Qt's own buttons, in its message boxes and file dialogs, come from Qt's catalogue.
TEST_F(SpanishWindow, ShowsQtsOwnButtonsInSpanish)
{
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), "Cancelar");
}

TEST_F(SpanishWindow, LeavesAPictureOfEachPage)
{
    const QDir shots(QStringLiteral(ARDIX_SCREENSHOTS_DIR "/es"));
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    form.show();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        EXPECT_TRUE(form.grab().save(shots.filePath(QStringLiteral("page-%1.png").arg(i + 1))));
    }
    TreportForm chooser(form.typology());
    chooser.show();
    EXPECT_TRUE(chooser.grab().save(shots.filePath(QStringLiteral("chooser.png"))));
}

} // namespace
} // namespace ardix::ui
