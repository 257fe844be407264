/*
 * Turns taxonomy strings back into description scripts, explanation tables or JSON lines. Strings
 * come from the arguments or from standard input, and either way pass through one Decoder, which
 * decodes a string into steps, renders these in the chosen form and carries the exit status along.
 * A string that does not decode is reported and the next one is still tried, so the status at the
 * end speaks for the whole run.
 */
#include "cli/commands.h"

#include "cli/line_reader.h"
#include "model/description.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_explanation.h"
#include "script/script_writer.h"
#include "script/state_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ardix::cli {
namespace {

// Replays the steps on a fresh Description, so the two option values in the JSON are those the
// script would lead to.
Description describedBy(const std::vector<DecodedStep>& steps)
{
    Description description;
    applySteps(description, steps);
    return description;
}

nlohmann::ordered_json segmentJson(const DecodedStep& step)
{
    // A step either types text or chooses an item, and the JSON keeps both keys for either kind: a
    // typed step has "choice" null and its text under "code" and "typed", a chosen one has "typed"
    // null.
    const bool typed = step.kind == DecodedStep::Type;
    return {
        {"segment", step.segment},
        {"name", segmentName(step.segment)},
        {"attribute", attributeOf(step)},
        {"control", nameOf(step.control)},
        {"choice", typed ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(step.label)},
        {"code", typed ? std::string_view(step.text) : step.code},
        {"typed", typed ? nlohmann::ordered_json(step.text) : nlohmann::ordered_json(nullptr)},
    };
}

// The explanation as one JSON object; a string that does not decode says why in it.
nlohmann::ordered_json explanationJson(std::string_view text, const DecodeResult& result)
{
    // The two nulls are set first so that a failed string still has these keys; on success they
    // are overwritten in place, and the ordered object keeps their position.
    nlohmann::ordered_json explanation{
        {"string", text}, {"ok", result.ok()}, {"form", nullptr}, {"canonical", nullptr}};
    if (!result.ok()) {
        explanation["reason"] = result.error;
        return explanation;
    }
    explanation["form"] = formName(result.form);
    explanation["canonical"] = result.canonical;
    const Description description = describedBy(result.steps);
    explanation["options"] = {{nameOf(Control::OmitUnknown), description.omitCB},
                              {nameOf(Control::SameDirections), description.DirectionCB}};
    nlohmann::ordered_json segments = nlohmann::ordered_json::array();
    // Steps with segment 0 get no entry in the list, though their effect is in `description`,
    // which was built from all the steps.
    for (const DecodedStep& step : result.steps)
        if (step.segment != 0)
            segments.push_back(segmentJson(step));
    explanation["segments"] = std::move(segments);
    return explanation;
}

// The comment above a string's script: the string as given, on one line so
// that the script runs as it is, and for a form other than the canonical one
// (whose case and blanks alone may differ), the form and the string Ardix
// writes for it.
std::string stringComment(std::string_view text, const DecodeResult& result)
{
    // npos lifts the length limit of echo(), as a shortened string in the comment would be of no
    // use for comparing.
    std::string comment = "# " + echo(text, std::string_view::npos) + '\n';
    if (result.form != StringForm::Canonical)
        comment += "# " + std::string(formName(result.form)) + "; Ardix writes it as \"" +
            echo(result.canonical, std::string_view::npos) + "\"\n";
    return comment;
}

// Decodes one string after another into `out`, keeping the highest status.
class Decoder {
public:
    Decoder(const DecodeOptions& options, std::ostream& out, std::ostream& err)
        : options_(options),
          out_(out),
          err_(err)
    { }

    void decode(std::string_view text)
    {
        const DecodeResult result = decodeTaxonomy(text);
        if (!result.ok())
            status_ = kExitInvalid;
        // Returns ahead of the error branch below, since the object itself holds the failure and
        // its reason; nothing goes to standard error.
        if (options_.json) {
            out_ << toSpacedLine(explanationJson(text, result)) << '\n';
            return;
        }
        if (!result.ok()) {
            // Flushed so that on a shared terminal the message appears after the scripts already
            // written.
            out_.flush();
            err_ << "ardix-cli: " << echo(text) << ": " << result.error << '\n';
            return;
        }
        // The blank line goes between results, not before the first. A failed string leaves first_
        // alone: for a bad string followed by two good ones, only the second good one gets a blank
        // line.
        if (!first_)
            out_ << '\n';
        first_ = false;
        out_ << stringComment(text, result);
        if (options_.explain)
            out_ << explanationTable(result.steps);
        else
            out_ << renderScript(result.steps);
    }

    // Every line of standard input is a string, or a report page's string goes on.
    void decodeLines(std::FILE* in)
    {
        TaxonomyLines strings(in);
        const LineReader& reader = strings.lines();
        while (const std::optional<std::string_view> line = strings.next())
            decode(*line);
        // Saved at once, because the flush below may change errno before strerror() needs it.
        const int reason = errno;
        out_.flush();
        if (reader.failed()) {
            err_ << "ardix-cli: <stdin>: cannot read: " << std::strerror(reason) << '\n';
            status_ = std::max(status_, kExitUnreadable);
        } else if (reader.tooLong()) {
            err_ << "ardix-cli: <stdin>:" << reader.lines() + 1 << ": line longer than " << lineLimitText()
                 << ", the limit of a line\n";
            status_ = std::max(status_, kExitInvalid);
        }
    }

    int status() const { return status_; }

private:
    const DecodeOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    int status_ = kExitSuccess;
    bool first_ = true;
};

} // namespace

int decodeCommand(const std::vector<std::string>& strings, const DecodeOptions& options, std::FILE* in,
                  std::ostream& out, std::ostream& err)
{
    Decoder decoder(options, out, err);
    // No arguments means standard input, and the loop below then has nothing to do. A "-" among
    // the arguments reads it at that point, so the output keeps the order of the arguments.
    if (strings.empty())
        decoder.decodeLines(in);
    for (const std::string& text : strings) {
        if (text == "-")
            decoder.decodeLines(in);
        else
            decoder.decode(text);
    }
    out.flush();
    return decoder.status();
}

} // namespace ardix::cli
