#include "attribute_list_box.h"

#include "fonts.h"
#include "windows1252.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ardix::ui {
namespace {

constexpr int kRowHeight = 16;
constexpr int kTextIndent = 2;

// Draws an item as its label, 2 pixels in at the top of a 16-pixel row, on the
// highlight colours while it is the selected row.
class ListItemDelegate : public QStyledItemDelegate {
public:
    explicit ListItemDelegate(QObject* parent) : QStyledItemDelegate(parent), font_(pixelFont(Face::Arial, 12)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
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
        const int textWidth = QFontMetrics(font_).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        return {textWidth + 2 * kTextIndent, kRowHeight};
    }

private:
    QFont font_;
};

bool isTyping(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

AttributeListBox::AttributeListBox(int visibleItems, bool opensOnTyping, QWidget* parent)
    : QComboBox(parent), opensOnTyping_(opensOnTyping)
{
    setItemDelegate(new ListItemDelegate(this));
    setMaxVisibleItems(visibleItems);
}

void AttributeListBox::showList(const AttributeList& list)
{
    if (shownLabels_ != list.labels()) {
        shownLabels_ = list.labels();
        clear();
        for (std::string_view label : shownLabels_)
            addItem(QString::fromStdString(toUtf8(label)));
    }
    setCurrentIndex(list.itemIndex());
}

// The material type lists open as soon as the user starts typing, and the
// typed text then searches the open list.
void AttributeListBox::keyPressEvent(QKeyEvent* event)
{
    if (opensOnTyping_ && isTyping(*event)) {
        showPopup();
        QCoreApplication::sendEvent(view(), event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ardix::ui
