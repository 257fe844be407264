#include "ui/window_style.h"

#include <QApplication>

namespace ardix::ui {

WindowStyle::WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) { }

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    constexpr int kTabTextPadding = 12; // 6 pixels either side of a tab's caption
    if (metric == PM_TabBarTabHSpace)
        return kTabTextPadding;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0; // a list below the box, not a menu over the current item
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

namespace {

// Fusion's light palette, spelt out: Fusion's standard palette follows the
// desktop's colour scheme, and a dark one would put the designed black and
// navy texts on dark ground.
QPalette designedPalette()
{
    const QColor background(239, 239, 239);
    const QColor text = Qt::black;
    const QColor dark = background.darker(150);
    const QColor mid = background.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    const QColor highlight(48, 140, 198);
    QColor placeholder = text;
    placeholder.setAlpha(128);

    QPalette palette(text, background, background.lighter(150), dark, mid, text, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Dark})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    return palette;
}

} // namespace

void useWindowLook()
{
    QApplication::setStyle(new WindowStyle); // the application takes it
    useWindowColours();
}

void useWindowColours() { QApplication::setPalette(designedPalette()); }

} // namespace ardix::ui
