#include "platform/base/json.h"

#include "platform/base/error.h"

namespace vyr {
namespace {

constexpr int kMaxDepth = 512;

/// The parser takes any depth, but copying or writing the value would overflow the stack.
bool IsTooDeep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
        } else if (in_string) {
            i += c == '\\';
        } else {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        }
    }
    return depth > kMaxDepth;
}

}  // namespace

Json ParseJson(std::string_view text) {
    if (IsTooDeep(text)) throw Error("Malformed JSON: nested deeper than {0} levels", kMaxDepth);
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        const std::string_view message = failure.what();
        throw Error("Malformed JSON: {0}", message.substr(message.find(' ') + 1));  // Without the library's own code.
    }
}

std::string WriteJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vyr
