#include "model/step_planner.h"

#include "model/controls.h"

namespace ardix::decoding {
namespace {

// Lists start at item 0 or are refilled at it by their parent's choice.
constexpr int kStartItem = 0;

// Turns what the string states into the user steps that state it, from a
// freshly started program: parents before the lists they refill, values after
// the choice that opens their fields.
class StepPlanner {
public:
    explicit StepPlanner(const Reading& reading) : reading_(reading) { }

    std::vector<DecodedStep> steps()
    {
        if (reading_.firstWritten.found())
            click(Control::OmitUnknown);
        const bool sameDirections = reading_.sameDirections();
        if (!sameDirections)
            click(Control::SameDirections); // first, so that direction Y opens to the user
        if (specifiesDirection())
            clickDirection();
        for (int piece = schema::MaterialX; piece < schema::kPieceCount; ++piece) {
            const bool followsX = piece >= schema::MaterialY && piece <= schema::DuctilityY;
            if (!schema::rule(piece).list || (followsX && sameDirections))
                continue;
            choose(piece);
        }
        // Every step but unchecking DirectionCB rebuilds the string; the
        // default description needs one that changes nothing.
        if (steps_.empty()) {
            click(Control::OmitUnknown);
            click(Control::OmitUnknown);
        }
        return std::move(steps_);
    }

private:
    DecodedStep& add(DecodedStep::Kind kind, Control control, int segment = 0)
    {
        DecodedStep& step = steps_.emplace_back();
        step.kind = kind;
        step.control = control;
        step.segment = segment;
        return step;
    }

    void click(Control control) { add(DecodedStep::Click, control); }

    // Past its unknown item the direction code specifies the direction.
    bool specifiesDirection() const
    {
        const Vocabulary items = reading_.items(schema::DirectionX);
        const Item* direction = vocabulary::itemAt(items, reading_.index[schema::DirectionX]);
        return direction && !direction->omitRule;
    }

    void clickDirection()
    {
        const Item& parallel = reading_.items(schema::DirectionX)[reading_.index[schema::DirectionX]];
        DecodedStep& step =
            add(DecodedStep::Click, Control::DirectionXParallel, schema::rule(schema::DirectionX).segment);
        step.label = parallel.label;
        step.code = parallel.code;
    }

    void choose(int piece)
    {
        const int index = reading_.index[piece];
        if (index <= kStartItem)
            return;
        const schema::PieceRule& rule = schema::rule(piece);
        const Item& item = reading_.items(piece)[index];
        DecodedStep& select = add(DecodedStep::Select, *rule.list, rule.segment);
        select.index = index;
        select.caption = controls::row(*rule.list).caption;
        select.label = item.label;
        select.code = item.code;

        const std::size_t valueCount = item.values == Values::Range ? 2 : item.takesValues() ? 1 : 0;
        for (std::size_t v = 0; v < valueCount; ++v) {
            const std::string_view value = reading_.values[piece][v];
            if (value.empty())
                continue; // the field starts empty
            const Control field = *schema::fieldsOf(piece)[v];
            DecodedStep& type = add(DecodedStep::Type, field, rule.segment);
            type.text = value;
            type.caption = controls::row(field).caption;
        }
    }

    const Reading& reading_;
    std::vector<DecodedStep> steps_;
};

} // namespace

std::vector<DecodedStep> planSteps(const Reading& reading) { return StepPlanner(reading).steps(); }

} // namespace ardix::decoding
