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

// A rejection of the sixteen segments that the parts of a compact or reordered
// string make: the segment it names stands at no place of the string given.
class PlacedRejection : public decoding::Rejected {
public:
    explicit PlacedRejection(const decoding::Rejected& rejected) : Rejected(rejected.what(), rejected.segment()) { }
};

// Reads a string in whichever form fits it: the text of a report page, the
// canonical string, or a string whose parts are placed by their codes. A string of sixteen segments that the canonical
// reader rejects is read so only where its segments stand in another order; otherwise it keeps the canonical reader's
// message.
class FormReader {
public:
    explicit FormReader(std::string_view text)
    {
        if (std::optional<std::string> invalid = invalidUtf8Message(text))
            throw decoding::Rejected(*invalid);
        // No canonical string has the page's blank before its first "/".
        if (std::optional<std::string> printed = stringOfReportText(text)) {
            form_ = StringForm::ReportText;
            page_ = std::move(*printed);
            if (!readCanonical(page_))
                readPlaced(page_);
            return;
        }
        if (!readCanonical(text))
            readPlaced(text);
    }

    FormReader(const FormReader&) = delete;
    FormReader& operator=(const FormReader&) = delete;

    const decoding::Reading& reading() const { return reading_; }
    StringForm form() const { return form_; }

private:
    // A string of fewer segments is not tried: the reader would only throw.
    bool readCanonical(std::string_view text)
    {
        if (std::count(text.begin(), text.end(), '/') < schema::kSegmentCount - 1)
            return false;
        try {
            reading_ = decoding::readTaxonomy(text);
            return true;
        } catch (const decoding::Rejected&) {
            return false;
        }
    }

    // The parts of one line, which hold at least one code.
    void readPlaced(std::string_view text)
    {
        const std::string_view given = decoding::givenString(text);
        const bool sixteen = std::count(given.begin(), given.end(), '/') >= schema::kSegmentCount - 1;
        if (given.find_first_of("\r\n") != std::string_view::npos ||
            given.find_first_not_of('/') == std::string_view::npos)
            decoding::readTaxonomy(given); // throws the canonical reader's message
        std::optional<decoding::PlacedString> placed;
        try {
            placed = decoding::placeSegments(given);
        } catch (const decoding::Rejected&) {
            if (sixteen)
                decoding::readTaxonomy(given);
            throw;
        }
        if (sixteen && !placed->reordered)
            decoding::readTaxonomy(given);
        if (form_ == StringForm::Canonical)
            form_ = placed->reordered ? StringForm::Reordered : StringForm::Compact;
        placed_ = std::move(placed->canonical);
        try {
            reading_ = decoding::readTaxonomy(placed_, decoding::LeftOut::Unknown);
        } catch (const decoding::Rejected& rejected) {
            throw PlacedRejection(rejected);
        }
    }

    std::string page_; // the string a report page's text holds
    std::string placed_; // the sixteen segments the parts make; the reading points into it or the text given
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
    } catch (const PlacedRejection& rejected) {
        return TaxonomyFault{rejected.what(), rejected.segment(), std::nullopt};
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
    // The order counts: a choice in a parent list refills its dependent lists at item 0, so a
    // child's step taken earlier would be lost.
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select: controls::select(description, step.control, step.index); break;
        case DecodedStep::Type: controls::setText(description, step.control, step.text); break;
        case DecodedStep::Click: controls::click(description, step.control); break;
        }
    }
}

} // namespace ardix
