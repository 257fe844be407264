#include "model/step_planner.h"

#include "model/controls.h"

namespace ardix::decoding {
namespace {

// Lists start at item 0 or are refilled at it by their parent's choice.
constexpr int kStartItem = 0;

constexpr int kDirectionX = schema::pieceOf(schema::DirectionCode::DirectionX);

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
        const bool sameDirections = statesSameDirections();
        if (!sameDirections)
            click(Control::SameDirections); // first, so that direction Y opens to the user
        if (specifiesDirection())
            clickDirection();
        for (int piece = 0; piece < schema::kPieceCount; ++piece) {
            const std::optional<Control> list = schema::rule(piece).list;
            if (list && !(sameDirections && controls::followed(*list)))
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

    // Whether every direction Y list states what the direction X list it follows does.
    bool statesSameDirections() const
    {
        for (int piece = 0; piece < schema::kPieceCount; ++piece) {
            const std::optional<Control> list = schema::rule(piece).list;
            const std::optional<Control> listX = list ? controls::followed(*list) : std::nullopt;
            if (listX && reading_.index[piece] != reading_.index[schema::pieceOf(*listX)])
                return false;
        }
        return true;
    }

    // Past its unknown item the direction code specifies the direction.
    bool specifiesDirection() const
    {
        const Vocabulary items = reading_.items(kDirectionX);
        const Item* direction = vocabulary::itemAt(items, reading_.index[kDirectionX]);
        return direction && !direction->omitRule;
    }

    void clickDirection()
    {
        const Item& parallel = reading_.items(kDirectionX)[reading_.index[kDirectionX]];
        DecodedStep& step = add(DecodedStep::Click, Control::DirectionXParallel, schema::rule(kDirectionX).segment);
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
