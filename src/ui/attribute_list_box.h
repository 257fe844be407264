#pragma once

#include "model/attribute_list.h"

#include <QComboBox>

#include <string_view>
#include <vector>

namespace ardix::ui {

// A drop-down list that shows an attribute list of the record. It offers only
// its items and draws each one in a 16-pixel row. The program's changes go
// through showList() and emit no activated(); only the user's choice does.
// Items wider than the box stay readable: the closed box shows the item cut
// with "…" and the whole of it as a tooltip, and the open list is as wide as
// its longest item (at least the box, at most the screen).
class AttributeListBox : public QComboBox {
    Q_OBJECT
public:
    AttributeListBox(int visibleItems, bool opensOnTyping, QWidget* parent);

    // Shows the list's labels and choice; the items are rebuilt only when the labels changed.
    void showList(const AttributeList& list);

    // The current item as the closed box shows it.
    QString shownText() const;
    // The tooltip: the whole current item where the box cuts it, then the box's own tooltip.
    QString fullToolTip() const;

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int textRoom() const; // the width the closed box has for its item

    std::vector<std::string_view> shownLabels_;
    bool opensOnTyping_;
};

} // namespace ardix::ui
