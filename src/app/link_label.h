#pragma once

#include <QLabel>

namespace ardix {

// A label that works as a link in the designed look (its own font, no link
// colour): a click, or Enter or Space once Tab has brought the focus to it,
// activates it, and screen readers read it as a link they can press. It shows
// a focus frame only while the keyboard moves the focus, so that a mouse user
// sees the designed label.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ardix
