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

void useWindowLook()
{
    auto* style = new WindowStyle;
    QApplication::setStyle(style); // the application takes it
    QApplication::setPalette(style->standardPalette());
}

} // namespace ardix::ui
