#pragma once

#include <nlohmann/json.hpp>

namespace vantor {

// Requests keep their members in insertion order on the wire.
using Json = nlohmann::ordered_json;

} // namespace vantor
