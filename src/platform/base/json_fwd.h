#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vyr {

/// A JSON value whose objects keep their order. Headers include this file, sources "json.h".
using Json = nlohmann::ordered_json;

}  // namespace vyr
