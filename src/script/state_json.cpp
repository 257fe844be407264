/*
 * Builds a JSON snapshot of a typology and writes JSON on one spaced line. The snapshot walks the
 * control lists and reads each member through the control's row, under the control's script name.
 * The ordered JSON type keeps keys as inserted, so the order of the code here is the order of the
 * output.
 */
#include "script/state_json.h"

#include "model/controls.h"

namespace ardix {
namespace {

using Json = nlohmann::ordered_json;

Json listJson(const AttributeList& list)
{
    return {
        {"index", list.itemIndex()},
        {"enabled", list.enabled()},
        {"count", list.count()},
        {"label", list.currentLabel()},
    };
}

Json fieldJson(const ValueField& field)
{
    return {
        {"text", field.text},
        {"enabled", field.enabled},
        {"width", field.width},
    };
}

// The stored bitmap size and the frame it has in the report templates.
Json photoJson(const reports::BuildingPhoto& photo)
{
    if (!photo.size())
        return nullptr;
    const reports::PhotoSize& size = *photo.size();
    return {
        {"width", size.bitmapWidth},
        {"height", size.bitmapHeight},
        {"frame", {{"left", size.frameLeft}, {"width", size.frameWidth}, {"height", size.frameHeight}}},
    };
}

// Lays out objects and arrays itself, calling itself for their elements, and leaves keys and plain
// values to the library: {"a":[1,2]} becomes {"a": [1, 2]}.
void append(std::string& out, const Json& value)
{
    if (value.is_object()) {
        out += '{';
        // Empty before the first element only, so no comma leads or trails and an empty object
        // gives {}.
        const char* separator = "";
        for (const auto& [key, item] : value.items()) {
            out += separator;
            out += Json(key).dump();
            out += ": ";
            append(out, item);
            separator = ", ";
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        const char* separator = "";
        for (const Json& item : value) {
            out += separator;
            append(out, item);
            separator = ", ";
        }
        out += ']';
    } else {
        // With replace, bytes that are not UTF-8 come out as the replacement character instead of
        // making dump throw.
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace

Json stateJson(const Typology& typology)
{
    const Description& d = typology.description;

    // Starts as an object because a default Json is null and would be written so if nothing were
    // added.
    Json lists = Json::object();
    for (Control list : controls::lists())
        lists[std::string(nameOf(list))] = listJson(d.*controls::row(list).list);

    Json fields = Json::object();
    for (Control field : controls::valueFields())
        fields[std::string(nameOf(field))] = fieldJson(d.*controls::row(field).field);

    Json report = Json::object();
    for (Control text : controls::texts())
        report[std::string(nameOf(text))] = d.*controls::row(text).text;

    return {
        {"result", d.resultE},
        {"lists", std::move(lists)},
        {"fields", std::move(fields)},
        {"report", std::move(report)},
        {"options", {{nameOf(Control::OmitUnknown), d.omitCB}, {nameOf(Control::SameDirections), d.DirectionCB}}},
        {"direction", d.direction == DirectionSpec::Specified ? "specified" : "unspecified"},
        {"photo", photoJson(typology.photo)},
    };
}

std::string toSpacedLine(const Json& value)
{
    std::string out;
    append(out, value);
    return out;
}

} // namespace ardix
