/*
 * Makes a QLabel act as a link: mouse, keyboard and accessibility actions all end in the same
 * activated signal. The window's WA_KeyboardFocusChange attribute tells keyboard focus from other
 * focus: focusNextPrevChild sets it, and paintEvent reads it to decide on the frame. The focus
 * events only ask for a repaint.
 */
#include "app/link_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace ardix {
namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) { }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget wins; without one the label's text is the name.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<LinkLabel*>(widget())->activated();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Returning null leaves objects of other classes to the other factories.
QAccessibleInterface* linkAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(LinkLabel::staticMetaObject.className()))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

bool focusedByKeyboard(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Tab alone gives the focus, so a click activates the link without taking it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    QAccessible::installFactory(linkAccessible); // once: a factory installed already is not added again
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing the button outside the label calls the click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit activated(); break;
    // Other keys go on to the base class, so that Escape can still reach a dialog around the
    // label.
    default: QLabel::keyPressEvent(event);
    }
}

// Tab in a window whose only stop is the link keeps the focus where it is:
// the frame shows all the same.
bool LinkLabel::focusNextPrevChild(bool next)
{
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // When the focus stays put no focus event follows, so the repaint is asked for here.
    update();
    return QLabel::focusNextPrevChild(next);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    update();
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    QLabel::focusOutEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    // The text is painted first, so that the frame lies over it.
    QLabel::paintEvent(event);
    if (!focusedByKeyboard(*this))
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

} // namespace ardix
