/*
 * Cuts pieces out of a reply by searching for fixed markers, without checking what lies between
 * them. Both section parsers go through `CutSection` and return a copy, while `ParseToJson` hands
 * its two parts to a callback before it returns.
 */
#include "online/update/http_parser.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace vyr {
namespace {

constexpr size_t kBareStateLength = 7;

std::string CutSection(std::string_view data, std::string_view start_marker, std::string_view end_marker) {
    const size_t marker = data.find(start_marker);
    if (marker == data.npos) throw Error("the reply has no \"{0}\"", start_marker);
    const size_t start = marker + start_marker.size();
    const size_t end = data.find(end_marker);
    // Without the second test, `end - start` would wrap around to a huge unsigned length.
    if (end == data.npos || end < start)
        throw Error("the reply has no \"{0}\" after \"{1}\"", end_marker, start_marker);
    return std::string(data.substr(start, end - start));
}

}  // namespace

std::string HTTPParser::ParseKorvaneJson(std::string_view data) {
    return CutSection(data, kJsonStart, kJsonEnd);
}

std::string HTTPParser::ParseKorvaneLua(std::string_view data) {
    return CutSection(data, kLuaStart, kLuaEnd);
}

void HTTPParser::ParseToJson(std::string_view response, const HTTPParserCallback& callback) {
    const size_t ampersand = response.find('&');
    if (ampersand == response.npos) return callback(std::string(Utf16Prefix(response, kBareStateLength)), "");

    const size_t equals = response.find('=', ampersand);
    // "ok&data=a=b" reports "ok" and "a=b", since only the first '=' after the '&' splits. Without
    // one, the value keeps its '&'.
    const std::string_view value = response.substr(equals == response.npos ? ampersand : equals + 1);
    callback(std::string(response.substr(0, ampersand)), std::string(value));
}

}  // namespace vyr
