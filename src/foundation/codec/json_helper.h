#pragma once

#include <istream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace vyr {

/// JSON text to and from trees and typed objects. A type takes part through its `from_json` and `to_json` functions.
/// Text that is malformed, or does not fit the type, throws `Error`.
class JsonHelper {
public:
    /// Indented.
    template <class T>
    static std::string ToJson(const T& o) {
        return WriteJson(Json(o), 4);
    }

    static Json ToObject(std::string_view json) { return ParseJson(json); }

    template <class T>
    static T ToObject(std::string_view json) {
        try {
            return ParseJson(json).get<T>();
        } catch (const Json::exception& mismatch) {
            throw Error(mismatch.what());
        }
    }

    template <class T>
    static T ToObject(std::istream& reader) {
        return ToObject<T>(std::string(std::istreambuf_iterator<char>(reader), {}));
    }

    /// False for anything but an object with that member.
    static bool JsonDataContainsKey(const Json& data, std::string_view key) { return data.contains(key); }
};

}  // namespace vyr
