#include "model/taxonomy_decoder.h"

#include "model/controls.h"
#include "model/description.h"
#include "model/echo.h"
#include "model/report_text.h"
#include "model/segment_placer.h"
#include "model/step_planner.h"
#include "model/taxonomy_reader.h"
#include "model/taxonomy_schema.h"
#include "model/text.h"
#include "model/utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ardix {
namespace {

bool isBlankOrLineBreak(char c) { return isBlank(c) || c == '\r' || c == '\n'; }

// Reads a string in whichever form fits it. The canonical reading comes
// first; a string of sixteen segments or more that it rejects is read in
// another order only where its parts are, and otherwise keeps the canonical
// reader's message.
class FormReader {
public:
    explicit FormReader(std::string_view text)
    {
        if (std::optional<std::string> invalid = invalidUtf8Message(text))
            throw decoding::Rejected(*invalid);
        try {
            reading_ = decoding::readTaxonomy(text);
        } catch (const decoding::Rejected&) {
            if (std::optional<std::string> printed = stringOfReportText(text)) {
                form_ = StringForm::ReportText;
                readShapes(std::move(*printed));
                return;
            }
            readOtherShapes(text);
        }
    }

    FormReader(const FormReader&) = delete;
    FormReader& operator=(const FormReader&) = delete;

    const decoding::Reading& reading() const { return reading_; }
    StringForm form() const { return form_; }

private:
    // A page's text holds the canonical string, unless the user typed another form.
    void readShapes(std::string text)
    {
        text_ = std::move(text);
        try {
            reading_ = decoding::readTaxonomy(text_);
        } catch (const decoding::Rejected&) {
            const std::string printed = std::move(text_);
            readOtherShapes(printed, false);
        }
    }

    // The other shapes are read from parts of one line, which hold at least one code.
    void readOtherShapes(std::string_view text, bool nameForm = true)
    {
        const std::string_view given = trimmedStart(trimmedEnd(text, isBlankOrLineBreak));
        const bool sixteen = std::count(given.begin(), given.end(), '/') >= schema::kSegmentCount - 1;
        if (given.find_first_of("\r\n") != std::string_view::npos ||
            given.find_first_not_of('/') == std::string_view::npos)
            decoding::readTaxonomy(given);
        std::optional<decoding::PlacedString> placed;
        try {
            placed = decoding::placeSegments(given);
        } catch (const decoding::Rejected&) {
            if (sixteen)
                decoding::readTaxonomy(given); // throws the canonical reader's message
            throw;
        }
        if (sixteen && !placed->reordered)
            decoding::readTaxonomy(given);
        if (nameForm)
            form_ = placed->reordered ? StringForm::Reordered : StringForm::Compact;
        text_ = std::move(placed->canonical);
        reading_ = decoding::readTaxonomy(text_, decoding::LeftOut::Unknown);
    }

    std::string text_; // the string read, when it is not the one given; the reading points into it
    decoding::Reading reading_;
    StringForm form_ = StringForm::Canonical;
};

} // namespace

std::string_view formName(StringForm form)
{
    switch (form) {
    case StringForm::Canonical: return "canonical";
    case StringForm::ReportText: return "report text";
    case StringForm::Compact: return "compact";
    case StringForm::Reordered: return "reordered";
    }
    return {};
}

std::string_view segmentName(int segment) { return schema::segmentName(segment); }

DecodeResult decodeTaxonomy(std::string_view text)
{
    try {
        const FormReader reader(text);
        DecodeResult result{decoding::planSteps(reader.reading()), {}, 0, reader.form(), {}};
        Description described;
        applySteps(described, result.steps);
        result.canonical = std::move(described.resultE);
        return result;
    } catch (const decoding::Rejected& rejected) {
        return {{}, rejected.what(), rejected.segment(), StringForm::Canonical, {}};
    }
}

std::optional<TaxonomyFault> findTaxonomyFault(std::string_view text)
{
    try {
        const FormReader reader(text);
        return std::nullopt;
    } catch (const decoding::Rejected& rejected) {
        const int segment = rejected.segment();
        return TaxonomyFault{rejected.what(), segment,
                             segment == 0 ? std::nullopt : decoding::segmentStart(text, segment)};
    }
}

std::string checkTaxonomy(std::string_view text)
{
    std::optional<TaxonomyFault> fault = findTaxonomyFault(text);
    return fault ? std::move(fault->reason) : std::string();
}

void applySteps(Description& description, std::span<const DecodedStep> steps)
{
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select: controls::select(description, step.control, step.index); break;
        case DecodedStep::Type: controls::setText(description, step.control, step.text); break;
        case DecodedStep::Click: controls::click(description, step.control); break;
        }
    }
}

} // namespace ardix
