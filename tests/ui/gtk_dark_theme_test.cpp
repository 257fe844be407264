// Runs on the X display under the GTK platform theme with a dark GTK theme
// (ctest sets QT_QPA_PLATFORMTHEME=gtk3 and GTK_THEME=Adwaita:dark): every
// text of the window and the About box stays readable, judged by the contrast
// of its drawn pixels against the ground around them.

#include "app/about_box.h"
#include "ui/main_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ardix {
namespace {

// The least contrast of normal text that WCAG 2 calls readable.
constexpr double kReadable = 4.5;

double relativeLuminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour that most pixels have is the ground; the pixel farthest from it
// is the text where its strokes are fullest.
double textContrast(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    }
    const QRgb ground = std::max_element(counts.cbegin(), counts.cend()).key();
    double most = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        most = std::max(most, contrast(ground, it.key()));
    return most;
}

// Where a control draws its text, without its frame, box or arrow; empty
// for a control that shows no text.
QRect textArea(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text().isEmpty() ? QRect() : label->rect();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return edit->text().isEmpty() ? QRect() : edit->rect().adjusted(3, 3, -3, -3);
    if (auto* box = qobject_cast<QTextEdit*>(&widget))
        return box->toPlainText().isEmpty() ? QRect() : box->viewport()->geometry();
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        if (list->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(list);
        return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QCheckBox*>(button))
            return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        if (qobject_cast<QRadioButton*>(button))
            return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        return button->rect().adjusted(4, 4, -4, -4);
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return {};
}

struct Unreadable {
    QString control;
    double contrast;
    bool operator==(const Unreadable&) const = default;
};

void PrintTo(const Unreadable& text, std::ostream* os)
{
    *os << text.control.toStdString() << " at " << text.contrast << ":1";
}

// What the screen shows of an area of a widget: its window drawn there.
QImage shownOn(QWidget& widget, const QRect& area)
{
    QWidget& window = *widget.window();
    return window.grab(QRect(widget.mapTo(&window, area.topLeft()), area.size())).toImage();
}

// The enabled texts on show in the window below the readable contrast. A
// disabled control's text is dimmed by design.
std::vector<Unreadable> unreadableTexts(QWidget& window)
{
    std::vector<Unreadable> found;
    const auto check = [&](QWidget& widget, const QRect& area, const QString& name) {
        if (area.isEmpty() || !widget.isVisible() || !widget.isEnabled())
            return;
        const double ratio = textContrast(shownOn(widget, area));
        if (ratio < kReadable)
            found.push_back({name, ratio});
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        check(*widget, textArea(*widget), widget->objectName());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(*tabs, tabs->tabRect(i).adjusted(4, 3, -4, -3), "tab " + tabs->tabText(i));
        }
    }
    return found;
}

// Every page of every tab widget in turn, then the texts on show.
std::vector<Unreadable> unreadableTextsOnEveryPage(QWidget& window)
{
    std::vector<Unreadable> found;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            const std::vector<Unreadable> onPage = unreadableTexts(window);
            found.insert(found.end(), onPage.begin(), onPage.end());
        }
    }
    return found;
}

class GtkDarkTheme : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs the X display: scripts/test runs under xvfb-run";
        // Fusion's own palette follows the desktop's colour scheme.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ASSERT_LT(fusion->standardPalette().color(QPalette::Window).lightness(), 128)
            << "the desktop is not dark: needs Qt's GTK platform theme (Debian's qt6-gtk-platformtheme) with "
               "QT_QPA_PLATFORMTHEME=gtk3 and GTK_THEME=Adwaita:dark";
    }
};

TEST_F(GtkDarkTheme, EveryTextOfTheWindowIsReadableWithThePromptsAndWithTypedText)
{
    ui::TmainForm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(unreadableTextsOnEveryPage(form), std::vector<Unreadable>{}) << "with the prompts";

    // Typed text, the summary's and the feedback's as a keyboard user types them.
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        if (edit->isEnabled() && !edit->isReadOnly())
            edit->setText(QStringLiteral("Typed 1975"));
    }
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
    for (const char* name : {"ObservationsRE", "FeedbackRE"}) {
        auto* box = form.findChild<QTextEdit*>(QString::fromLatin1(name));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "Typed text");
        EXPECT_EQ(box->toPlainText(), "Typed text") << name;
        box->clearFocus(); // a text cursor is no text
    }
    EXPECT_EQ(unreadableTextsOnEveryPage(form), std::vector<Unreadable>{}) << "with typed text";
}

TEST_F(GtkDarkTheme, EveryLineOfTheAboutBoxIsReadable)
{
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    std::vector<Unreadable> found;
    // Its lower lines lie below the splash, which cuts them off: each is drawn on its own, on the
    // panel's white that it takes.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        const double ratio = textContrast(label->grab().toImage());
        if (ratio < kReadable)
            found.push_back({label->objectName(), ratio});
    }
    EXPECT_EQ(found, std::vector<Unreadable>{});
}

} // namespace
} // namespace ardix
