#pragma once

#include "model/description.h"
#include "reports/typology/report_rows.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace ardix::reports {

// How many counted attributes a reduced report holds at most.
inline constexpr int kAttributeLimit = 20;

// The chooser's two radio buttons.
enum class ReportKind {
    Reduced, // "Select up to 20 attributes"
    Full, // "Include all attributes"
};

// The report chooser without its window: the ticks, the report kind, the count
// and what the dialog shows from them.
class AttributeChooser {
public:
    // Ticks every box afresh from the description, counts, and picks the
    // reduced report when the count allows it.
    void prepare(const Description& description);

    // Throws std::invalid_argument for a control that has no box.
    void setTicked(Control box, bool ticked);
    bool ticked(Control box) const;
    void setKind(ReportKind kind) { kind_ = kind; }
    // The reduced report while the count allows it, else the full one.
    void pickKind();
    ReportKind kind() const { return kind_; }

    int count() const; // ticked boxes among the counted ones
    bool createEnabled() const { return kind_ == ReportKind::Full || count() <= kAttributeLimit; }
    std::string limitMessage() const; // empty while within the limit
    std::string countMessage() const;

private:
    std::array<bool, kControlCount> ticks_{};
    ReportKind kind_ = ReportKind::Reduced;
};

// A change the user makes to a box after the chooser opened.
struct BoxChange {
    Control box{};
    bool ticked = true;
};

// The chooser as the user leaves it: ticked from the description on opening,
// then changed box by box, the feedback box after them, and the report kind
// picked last (or forced), since the changes may move the count across the limit.
AttributeChooser chooserAfter(const Description& description, std::span<const BoxChange> changes,
                              std::optional<bool> feedback, std::optional<ReportKind> kind);

} // namespace ardix::reports
