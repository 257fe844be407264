#pragma once

#include "model/attribute_list.h"
#include "model/control.h"
#include "model/vocabulary.h"

#include <string>
#include <string_view>

namespace ardix {

// The direction specification: both "Unspecified direction" buttons on, or
// direction X parallel to the street and direction Y orthogonal to it.
enum class DirectionSpec {
    Unspecified,
    Specified
};

inline constexpr std::string_view kObservationsPrompt =
    "Additional comments on building. A typical residential building? Found only in certain regions?";
inline constexpr std::string_view kFeedbackPrompt = "Provide some feedback to the DRAVI.";

// The description record of one building typology, with the dependency rules
// and event handlers of the main window; every text is UTF-8. The controls
// table (controls.h) says which member each control shows and which rules a
// choice runs. The window and the command-line companion both drive it through
// that table, so the rules run in one place.
class Description {
public:
    Description();

    // Structural system, direction X and Y.
    AttributeList MaterialCB11, MaterialCB21, MaterialCB31, MaterialCB41, SystemCB11, SystemCB21;
    AttributeList MaterialCB12, MaterialCB22, MaterialCB32, MaterialCB42, SystemCB12, SystemCB22;
    DirectionSpec direction = DirectionSpec::Unspecified;
    bool DirectionCB = true;

    // Building information.
    AttributeList DateCB1;
    ValueField dateE1, dateE2;
    AttributeList HeightCB1, HeightCB2, HeightCB3, HeightCB4;
    ValueField noStoreysE11, noStoreysE12, noStoreysE21, noStoreysE22, noStoreysE31, noStoreysE32, noStoreysE4;
    AttributeList OccupancyCB1, OccupancyCB2;

    // Exterior attributes.
    AttributeList RegularityCB1, RegularityCB2, RegularityCB4, RegularityCB3, RegularityCB5;
    AttributeList PositionCB, PlanShapeCB, WallsCB;

    // Roof, floor and foundation.
    AttributeList RoofCB1, RoofCB2, RoofCB3, RoofCB4, RoofCB5;
    AttributeList FloorCB1, FloorCB2, FloorCB3;
    AttributeList FoundationsCB;

    // Report page.
    std::string NameE, AuthorsE, RegionE;
    AttributeList CountriesCB;
    std::string ObservationsRE, FeedbackRE;

    bool omitCB = true;
    std::string resultE;

    // Everything the window shows, the string included.
    bool operator==(const Description&) const = default;

    bool Direction1RB1() const { return direction == DirectionSpec::Unspecified; }
    bool Direction1RB2() const { return direction == DirectionSpec::Specified; }
    bool Direction2RB1() const { return Direction1RB1(); }
    bool Direction2RB3() const { return Direction1RB2(); }

    // Initialisation and commands.
    void Initiate();
    void Reset(); // lists, fields and prompts; the photo belongs to the report templates
    void BuildTaxonomy();

    // Dependency rules; none of them rebuilds the string.
    void ValidateMaterial1();
    void ValidateMaterial2();
    void ValidateSystem1();
    void ValidateSystem2();
    void SetDirection2();
    void ValidateDate();
    void ValidateHeight();
    void ValidateOccupancy();
    void ValidateRegularity();
    void ValidateRegularity2();
    void ValidateRegularity3();
    void ValidateRoof();
    void ValidateFloor();

    // Click handlers: run after the option was toggled or the button selected.
    void omitCBClick();
    void DirectionCBClick();
    void Direction1RB1Click();
    void Direction1RB2Click();
    void Direction2RB1Click();
    void Direction2RB3Click();
    void ObservationsREClick(); // a click clears a field that holds its prompt
    void FeedbackREClick();

    // Whether a text field counts as filled in: neither empty nor its prompt.
    bool observationsFilled() const { return !ObservationsRE.empty() && ObservationsRE != kObservationsPrompt; }
    bool feedbackFilled() const { return !FeedbackRE.empty() && FeedbackRE != kFeedbackPrompt; }

private:
    void refillFromParent(Control list);
    void refillDescendantsOf(Control parent);
    void openValueFields(Control list);
    void setValueFieldsEnabled(Control list, bool enabled);
    void emptyAllLists();
};

} // namespace ardix
