#pragma once

#include "document/typology.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ardix {

// The state a script leaves, as one JSON object: result, lists, value fields,
// report texts, options, direction and photo (its stored size and report
// frame, null while there is none).
nlohmann::ordered_json stateJson(const Typology& typology);

// One line with a blank after every colon and comma between elements:
// {"result": "DX///", "lists": {...}}
std::string toSpacedLine(const nlohmann::ordered_json& value);

} // namespace ardix
