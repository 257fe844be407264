/*
 * Fills a combo box from an attribute list and takes over its drawing, tooltip, popup size and
 * typing. The closed box and the tooltip both rest on shownText(), so the tooltip adds the whole
 * item exactly when the painted one is cut. The open list is drawn and measured by the delegate,
 * whose size hints showPopup() uses to widen the popup.
 */
#include "ui/attribute_list_box.h"

#include "ui/fonts.h"
#include "ui/qt_text.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace ardix::ui {
namespace {

constexpr int kRowHeight = 16;
constexpr int kTextIndent = 2;

// Draws an item as its label, 2 pixels in at the top of a 16-pixel row, on the
// highlight colours while it is the selected row.
class ListItemDelegate : public QStyledItemDelegate {
public:
    explicit ListItemDelegate(QObject* parent) : QStyledItemDelegate(parent), font_(pixelFont(Face::Arial, 12)) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The view shares one painter between its items, so the pen and font set here are put back
        // afterwards.
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(font_);
        painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Measured in the font paint() draws with, as showPopup() takes the list's width from
        // here. A label 50 pixels wide gives 50 + 2 * 2 = 54.
        const int textWidth = QFontMetrics(font_).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        return {textWidth + 2 * kTextIndent, kRowHeight};
    }

private:
    QFont font_;
};

// Arrow and modifier keys carry no text, and Enter or Escape carry a control character; neither
// counts. A space is printable and does count.
bool isTyping(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

AttributeListBox::AttributeListBox(int visibleItems, bool opensOnTyping, QWidget* parent)
    : QComboBox(parent),
      opensOnTyping_(opensOnTyping)
{
    setItemDelegate(new ListItemDelegate(this));
    setMaxVisibleItems(visibleItems);
}

void AttributeListBox::showList(const AttributeList& list)
{
    // The comparison is by characters, but only views are kept: the label text must stay alive
    // until another list replaces it.
    if (shownLabels_ != list.labels()) {
        shownLabels_ = list.labels();
        clear();
        for (std::string_view label : shownLabels_)
            addItem(qt(label));
    }
    // Outside the condition, since the choice can change while the labels stay the same, and a
    // rebuild resets the current item.
    setCurrentIndex(list.itemIndex());
}

// An edit field 120 pixels wide leaves 118 for the text.
int AttributeListBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the item 1 pixel in from either side of the edit field.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString AttributeListBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom());
}

QString AttributeListBox::fullToolTip() const
{
    QStringList lines;
    if (shownText() != currentText())
        lines.append(currentText());
    if (!toolTip().isEmpty())
        lines.append(toolTip());
    return lines.join(QLatin1Char('\n'));
}

bool AttributeListBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QComboBox::event(event);
    // Put together when the tooltip is asked for, so it follows the current item and width of the
    // box.
    const QString tip = fullToolTip();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    // The base class must not see this event, or it would show the plain toolTip() instead.
    return true;
}

void AttributeListBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Replaced only after initStyleOption(), which fills in the whole text; the label drawn next
    // then shows the cut one.
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void AttributeListBox::showPopup()
{
    // The base class sizes and places the popup first; the geometry read below is its result.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const int frame = popup->width() - view()->viewport()->width(); // and the scroll bar, if any
    const QRect screenRect = screen()->availableGeometry();
    QRect geometry = popup->geometry();
    // A longest item of 300 pixels and a frame of 20 give 320, or the box's width if that is
    // larger. std::clamp() requires that the box is no wider than the screen.
    geometry.setWidth(std::clamp(view()->sizeHintForColumn(0) + frame, width(), screenRect.width()));
    // On a screen ending at 1919, a popup 320 wide at 1700 would end at 2019, so it moves left to
    // 1600.
    if (geometry.right() > screenRect.right())
        geometry.moveRight(screenRect.right());
    popup->setGeometry(geometry);
}

// The material type lists open as soon as the user starts typing, and the
// typed text then searches the open list.
void AttributeListBox::keyPressEvent(QKeyEvent* event)
{
    if (opensOnTyping_ && isTyping(*event)) {
        showPopup();
        // Delivered at once, with ownership left where it was; postEvent() would later delete an
        // event that is not ours. Returning then keeps the combo box from handling the same key.
        QCoreApplication::sendEvent(view(), event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ardix::ui
