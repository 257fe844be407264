/*
 * Builds one JSON array each for the invalid rows, the top typologies and the attributes, then
 * moves all three into the final object and dumps it as text. The ordered JSON type keeps keys in
 * the order they are written here, so moving a line changes the output. Shares are worked out on
 * the way by shareIn() from an entry's rows and weight.
 */
#include "script/summary_json.h"

#include <nlohmann/json.hpp>

namespace ardix {

std::string summaryJson(const InventorySummary& summary)
{
    using Json = nlohmann::ordered_json;
    // Made as an array at once: a default Json is null, so an empty list would print as null
    // instead of [].
    Json invalid = Json::array();
    // A braced list of pairs that each start with a string becomes an object, so each push adds
    // one {"line": …, "reason": …}.
    for (const InvalidRow& row : summary.firstInvalid)
        invalid.push_back({{"line", row.line}, {"reason", row.reason}});
    Json top = Json::array();
    for (const TypologyCount& typology : summary.top)
        top.push_back({{"taxonomy", typology.taxonomy},
                       {"explanation", typology.explanation},
                       {"title", typology.title},
                       {"first_line", typology.firstLine},
                       {"rows", typology.rows},
                       {"weight", typology.weight},
                       {"share", shareIn(summary, typology.rows, typology.weight)}});
    Json attributes = Json::array();
    for (const AttributeTally& attribute : summary.attributes) {
        Json values = Json::array();
        for (const TalliedValue& value : attribute.values)
            values.push_back({{"label", value.label},
                              {"code", value.code},
                              {"rows", value.rows},
                              {"weight", value.weight},
                              {"share", shareIn(summary, value.rows, value.weight)}});
        attributes.push_back({{"key", attribute.key}, {"title", attribute.title}, {"values", std::move(values)}});
    }
    // Without a weight column the key stays and holds null. Both arms of the choice are Json
    // because the conditional needs one common type.
    const Json json = {{"rows", summary.rows},
                       {"valid_rows", summary.validRows},
                       {"invalid_rows", summary.invalidRows},
                       {"weight_column", summary.weightColumn ? Json(*summary.weightColumn) : Json()},
                       {"total_weight", summary.totalWeight},
                       {"typologies", summary.typologies},
                       {"invalid", std::move(invalid)},
                       {"top", std::move(top)},
                       {"attributes", std::move(attributes)}};
    // A title cell may hold bytes that are not UTF-8; they must not stop the output.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace ardix
