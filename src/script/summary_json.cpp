/*
 * Turns an inventory summary into indented JSON text. Small arrays and objects are built first and
 * then moved or merged into one top-level object. The JSON type keeps keys in the order they are
 * added, so the order of the statements is the order in the output.
 */
#include "script/summary_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ardix {
namespace {

using Json = nlohmann::ordered_json;

// The valid rows by form, keyed "canonical", "report_text", "compact", "reordered".
Json rowsByForm(const InventorySummary& summary)
{
    Json forms = Json::object();
    // The form's number serves both as the enum value and as the index into `rowsByForm`. Each
    // form gets a key, even with a count of 0.
    for (int form = 0; form < kStringFormCount; ++form) {
        std::string key(formName(static_cast<StringForm>(form)));
        // Form names are written with blanks, and the keys take underscores instead: "report text"
        // becomes "report_text".
        std::ranges::replace(key, ' ', '_');
        forms[key] = summary.rowsByForm[static_cast<std::size_t>(form)];
    }
    return forms;
}

Json repairs(const InventorySummary& summary)
{
    // Json::array() makes an empty list print as []; a default Json would print as null.
    Json aliases = Json::array();
    for (const AppliedAlias& alias : summary.aliasesApplied)
        aliases.push_back({{"from", alias.from}, {"to", alias.to}, {"line", alias.line}, {"rows", alias.rows}});
    Json dropped = Json::array();
    for (const DroppedCode& code : summary.droppedCodes)
        dropped.push_back({{"code", code.code}, {"rows", code.rows}});
    // Both keys are present even when nothing was repaired. The caller merges them into the top
    // level, so they do not appear as a nested object.
    return {{"aliases_applied", std::move(aliases)}, {"dropped_codes", std::move(dropped)}};
}

} // namespace

std::string summaryJson(const InventorySummary& summary)
{
    Json invalid = Json::array();
    for (const InvalidRow& row : summary.firstInvalid)
        invalid.push_back({{"line", row.line}, {"reason", row.reason}});
    Json top = Json::array();
    for (std::size_t i = 0; i < summary.top.size(); ++i) {
        const TypologyCount& typology = summary.top[i];
        Json entry = {{"taxonomy", typology.taxonomy}};
        // When `compactOfTop` is not empty it must run parallel to `top`, with an entry for each
        // typology, as it is read by the same index. When it is empty the key is left out.
        if (!summary.compactOfTop.empty())
            entry["compact"] = summary.compactOfTop[i];
        // Merging the rest afterwards puts "compact" directly behind "taxonomy".
        entry.update(Json{{"explanation", typology.explanation},
                          {"title", typology.title},
                          {"first_line", typology.firstLine},
                          {"rows", typology.rows},
                          {"weight", typology.weight},
                          {"share", shareIn(summary, typology.rows, typology.weight)}});
        top.push_back(std::move(entry));
    }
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
    // "weight_column" stays in the object as null when the summary has no weight column, so
    // readers find the key either way.
    Json json = {{"rows", summary.rows},
                 {"valid_rows", summary.validRows},
                 {"invalid_rows", summary.invalidRows},
                 {"rows_by_form", rowsByForm(summary)},
                 {"weight_column", summary.weightColumn ? Json(*summary.weightColumn) : Json()},
                 {"split_by_mapping", summary.splitByMapping},
                 {"total_weight", summary.totalWeight},
                 {"typologies", summary.typologies}};
    // Merged at this point, the repairs stand after the totals and before the longer lists.
    json.update(repairs(summary));
    json.update(Json{{"invalid", std::move(invalid)}, {"top", std::move(top)}, {"attributes", std::move(attributes)}});
    // A title cell may hold bytes that are not UTF-8; they must not stop the output.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace ardix
