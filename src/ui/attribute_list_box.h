#pragma once

#include "attribute_list.h"

#include <QComboBox>

#include <string_view>
#include <vector>

namespace ardix::ui {

// A drop-down list that shows an attribute list of the record. It offers only
// its items and draws each one in a 16-pixel row. The program's changes go
// through showList() and emit no activated(); only the user's choice does.
class AttributeListBox : public QComboBox {
    Q_OBJECT
public:
    AttributeListBox(int visibleItems, bool opensOnTyping, QWidget* parent);

    // Shows the list's labels and choice; the items are rebuilt only when the labels changed.
    void showList(const AttributeList& list);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<std::string_view> shownLabels_;
    bool opensOnTyping_;
};

} // namespace ardix::ui
