/*
 * Writes decoded steps as script lines, quoting texts with the same escapes that the script runner
 * undoes, so that a text reads back unchanged.
 */
#include "script/script_writer.h"

namespace ardix {

std::string scriptQuoted(std::string_view text)
{
    std::string out = "\"";
    // Going byte by byte is fine for UTF-8, since no byte of a longer character equals one of
    // these four.
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string renderScript(std::span<const DecodedStep> steps)
{
    std::string script;
    for (const DecodedStep& step : steps) {
        const std::string control(nameOf(step.control));
        switch (step.kind) {
        case DecodedStep::Select: script += "select " + control + " " + std::to_string(step.index); break;
        case DecodedStep::Type: script += "type " + control + " " + scriptQuoted(step.text); break;
        case DecodedStep::Click: script += "click " + control; break;
        }
        // The last step ends its line too.
        script += '\n';
    }
    return script;
}

} // namespace ardix
