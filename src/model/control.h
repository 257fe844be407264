#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace ardix {

// Every control that scripts, the window and the reports name: the lists, the
// value fields, the report texts, what the user clicks and the report
// chooser's own boxes. Each is declared here once; the script name users type
// ("MaterialCB11") is in the one names table, and every other table of
// controls is a PerControl, which holds a row for each of them in this order.
// Lists come first in the order of the record, then the value fields in the
// order Reset empties them, the texts, the clickables and the chooser boxes.
enum class Control : unsigned char {
    // Structural system, direction X and Y.
    MaterialX,
    TechnologyX,
    PropertiesX,
    AdditionalX,
    SystemX,
    DuctilityX,
    MaterialY,
    TechnologyY,
    PropertiesY,
    AdditionalY,
    SystemY,
    DuctilityY,
    // Building information.
    Date,
    StoreysAbove,
    StoreysBelow,
    GroundFloorHeight,
    Slope,
    OccupancyClass,
    OccupancyDetail,
    // Exterior attributes.
    IrregularityType,
    PlanPrimary,
    PlanSecondary,
    VerticalPrimary,
    VerticalSecondary,
    Position,
    PlanShape,
    Walls,
    // Roof, floor and foundation.
    RoofShape,
    RoofCovering,
    RoofMaterial,
    RoofType,
    RoofConnections,
    FloorMaterial,
    FloorType,
    FloorConnections,
    Foundation,
    Country,
    // Value fields.
    DateFirst,
    DateSecond,
    StoreysAboveFirst,
    StoreysAboveSecond,
    StoreysBelowFirst,
    StoreysBelowSecond,
    GroundFloorFirst,
    GroundFloorSecond,
    SlopeValue,
    // Texts of the report page.
    ReportTitle,
    Authors,
    Region,
    Observations,
    Feedback,
    // Options, direction buttons and Reset.
    OmitUnknown,
    SameDirections,
    DirectionXUnspecified,
    DirectionXParallel,
    DirectionYUnspecified,
    DirectionYOrthogonal,
    Reset,
    // Boxes of the report chooser that stand for no list of their own name.
    DateBox,
    RegionBox,
    ObservationsBox,
    FeedbackBox,
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::FeedbackBox) + 1;

constexpr std::size_t indexOf(Control control) { return static_cast<std::size_t>(control); }

// The lists come first, the country's last of them.
inline constexpr std::size_t kListCount = indexOf(Control::Country) + 1;

// Every control, in declaration order.
inline constexpr auto kAllControls = [] {
    std::array<Control, kControlCount> all{};
    for (std::size_t i = 0; i < kControlCount; ++i)
        all[i] = static_cast<Control>(i);
    return all;
}();

// A table with one row for each control, row i describing control i: each row
// names its control in a member `control`, and a table with a row missing or
// out of place does not build. A table about lists alone (PerList) holds the
// first `Count` rows, one for each list.
template <class Row, std::size_t Count = kControlCount>
class PerControl {
public:
    template <std::size_t N>
    consteval PerControl(const Row (&rows)[N]) // NOLINT(google-explicit-constructor)
    {
        static_assert(N == Count, "a table of controls holds one row for each control it is about");
        for (std::size_t i = 0; i < N; ++i) {
            if (rows[i].control != static_cast<Control>(i))
                throw std::logic_error("row i of a table of controls describes another control than control i");
            rows_[i] = rows[i];
        }
    }

    constexpr bool isAbout(Control control) const { return indexOf(control) < Count; }
    constexpr const Row& operator[](Control control) const { return rows_[indexOf(control)]; } // one it is about
    constexpr auto begin() const { return rows_.begin(); }
    constexpr auto end() const { return rows_.end(); }

private:
    std::array<Row, Count> rows_{};
};

template <class Row>
using PerList = PerControl<Row, kListCount>;

// The name scripts, description files, the command line and the window's
// objects know the control by.
std::string_view nameOf(Control control);

// The control of that name exactly; none for a name no control has.
std::optional<Control> controlNamed(std::string_view name);

} // namespace ardix
