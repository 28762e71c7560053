#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

/// Escapes every byte but letters, digits and "-._~", as a query component needs.
std::string PercentEncode(std::string_view text);

/// The fields of a form, in the order in which they were added.
class WebForm {
public:
    struct Encoded {
        std::string content_type;
        Bytes body;
    };

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, Bytes content, std::string file_name, std::string content_type);

    /// Multipart, with a random boundary, when the form holds a file; else url-encoded.
    Encoded Encode() const;
    /// "name=value&...", which also serves as a URL's query.
    std::string UrlEncoded() const;
    /// Quotes and line breaks in names, file names and content types are escaped.
    Encoded Multipart(std::string_view boundary) const;

private:
    struct Field {
        std::string name;
        Bytes value;
        std::optional<std::string> file_name;
        std::string content_type;
    };

    std::vector<Field> mFields;
};

}  // namespace vyr
