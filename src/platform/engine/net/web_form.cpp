#include "platform/engine/net/web_form.h"

#include <algorithm>
#include <random>

#include "platform/base/format.h"

namespace vyr {
namespace {

template <class Predicate>
std::string PercentEncodeIf(std::string_view text, Predicate needs_escape) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string result;
    for (const unsigned char byte : text) {
        if (needs_escape(byte)) {
            result += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

std::string HeaderText(std::string_view text) {
    return PercentEncodeIf(text, [](char c) { return c == '"' || c == '\r' || c == '\n'; });
}

std::string RandomBoundary() {
    std::random_device random;
    return Format("vyrform{0:X8}{1:X8}{2:X8}{3:X8}", random(), random(), random(), random());
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    return PercentEncodeIf(text, [](char c) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return !alphanumeric && c != '-' && c != '.' && c != '_' && c != '~';
    });
}

void WebForm::AddField(std::string name, std::string value) {
    mFields.push_back({std::move(name), std::move(value), std::nullopt, {}});
}

void WebForm::AddFile(std::string name, Bytes content, std::string file_name, std::string content_type) {
    mFields.push_back({std::move(name), std::move(content), std::move(file_name), std::move(content_type)});
}

WebForm::Encoded WebForm::Encode() const {
    const bool has_file = std::ranges::any_of(mFields, [](const Field& field) { return field.file_name.has_value(); });
    return has_file ? Multipart(RandomBoundary()) : Encoded{"application/x-www-form-urlencoded", UrlEncoded()};
}

std::string WebForm::UrlEncoded() const {
    std::string result;
    for (const Field& field : mFields) {
        if (!result.empty()) result += '&';
        result += PercentEncode(field.name) + '=' + PercentEncode(field.value);
    }
    return result;
}

WebForm::Encoded WebForm::Multipart(std::string_view boundary) const {
    Bytes body;
    for (const Field& field : mFields) {
        body += Format("--{0}\r\nContent-Disposition: form-data; name=\"{1}\"", boundary, HeaderText(field.name));
        if (field.file_name) {
            body += Format("; filename=\"{0}\"\r\nContent-Type: {1}", HeaderText(*field.file_name),
                           HeaderText(field.content_type));
        }
        body.append("\r\n\r\n").append(field.value).append("\r\n");
    }
    body += Format("--{0}--\r\n", boundary);
    return {Format("multipart/form-data; boundary={0}", boundary), std::move(body)};
}

}  // namespace vyr
