#pragma once

#include "model/description.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports {

enum class ChooserGroup {
    StructuralSystem,
    BuildingInformation,
    ExteriorAttributes,
    RoofFloorFoundation,
    Additional
};

// One check box of the report chooser: what it stands for and where it stands.
struct ChooserBox {
    std::string_view name;
    ChooserGroup group;
    std::string_view caption;
    int left, top, width;
    bool counted; // Observations and Feedback never count towards the limit
    bool (*known)(const Description& d); // whether it is ticked when the chooser opens
};

std::span<const ChooserBox> chooserBoxes(); // in the chooser's order
const ChooserBox* findChooserBox(std::string_view name);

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
    AttributeChooser();

    // Ticks every box afresh from the description, counts, and picks the
    // reduced report when the count allows it.
    void prepare(const Description& description);

    void setTicked(std::string_view box, bool ticked);
    bool ticked(std::string_view box) const;
    void setKind(ReportKind kind) { kind_ = kind; }
    // The reduced report while the count allows it, else the full one.
    void pickKind();
    ReportKind kind() const { return kind_; }

    int count() const; // ticked boxes among the counted ones
    bool createEnabled() const { return kind_ == ReportKind::Full || count() <= kAttributeLimit; }
    std::string limitMessage() const; // empty while within the limit
    std::string countMessage() const;

private:
    std::vector<bool> ticks_;
    ReportKind kind_ = ReportKind::Reduced;
};

} // namespace ardix::reports
