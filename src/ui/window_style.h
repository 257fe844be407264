#pragma once

#include <QProxyStyle>

namespace ardix::ui {

// The style the windows are laid out for: Fusion, whose metrics are the same
// on every desktop, with tabs as narrow as the design expects (the direction
// option stands in the tab strip just right of the two direction tabs) and
// drop-down lists that open below the box with their number of visible items.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// The look the windows are designed in, whatever the desktop's theme: the
// window style with its colours below.
void useWindowLook();

// The designed colours alone, for a style the user chose: Fusion's light
// palette, even on a dark desktop. The designed colours (navy titles, black
// typed text, the white About box) assume it.
void useWindowColours();

} // namespace ardix::ui
