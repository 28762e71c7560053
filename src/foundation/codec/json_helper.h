#pragma once

#include <istream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/number.h"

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

    /// For `from_json` functions. A member that is null or left out keeps its value; whole numbers saturate.
    template <class T>
    static void ReadMember(const Json& record, std::string_view key, T& target) {
        const auto found = record.find(key);
        if (found == record.end() || found->is_null()) return;
        if constexpr (std::is_enum_v<T>) {
            target = static_cast<T>(ToInt<std::underlying_type_t<T>>(found->get<double>()));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            target = ToInt<T>(found->get<double>());
        } else {
            found->get_to(target);
        }
    }

    /// False for anything but an object with that member.
    static bool JsonDataContainsKey(const Json& data, std::string_view key) { return data.contains(key); }
};

}  // namespace vyr
