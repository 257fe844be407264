#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ardix {

// One drop-down list of the description: ordered labels, the chosen item and
// whether the user may choose. Labels are UTF-8 texts that live in the
// static vocabularies, so refilling a list never copies text.
class AttributeList {
public:
    // Removes every label; the list is left without a choice, the enabled flag stays.
    void empty()
    {
        labels_.clear();
        index_ = -1;
    }
    // Appends a label; the choice is unchanged.
    void addLabel(std::string_view label) { labels_.push_back(label); }
    // An index the list does not have leaves it without a choice.
    void setItemIndex(int index) { index_ = (index >= 0 && index < count()) ? index : -1; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    int itemIndex() const { return index_; }
    // Item 0 of every list is its unknown item ("No irregularity" in the
    // irregularity lists); past it a list states a known choice.
    bool pastUnknownItem() const { return index_ > 0; }
    bool enabled() const { return enabled_; }
    int count() const { return static_cast<int>(labels_.size()); }
    // The chosen label, or empty text without a choice.
    std::string_view currentLabel() const { return index_ < 0 ? std::string_view{} : labels_[index_]; }
    const std::vector<std::string_view>& labels() const { return labels_; }

    bool operator==(const AttributeList&) const = default;

private:
    std::vector<std::string_view> labels_;
    int index_ = -1;
    bool enabled_ = true;
};

// A single-line text whose content goes into the string exactly as typed.
struct ValueField {
    std::string text;
    bool enabled = true;
    int width = 0;

    bool operator==(const ValueField&) const = default;
};

} // namespace ardix
