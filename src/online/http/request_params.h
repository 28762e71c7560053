#pragma once

#include <optional>
#include <string>

#include "platform/base/ordered_map.h"
#include "platform/engine/net/web_form.h"

namespace vyr {

/// The parameters that a script gives a request, in the order in which their keys first came.
class RequestParams {
public:
    using Fields = OrderedMap<std::string, std::string>;

    /// A missing key is logged and ignored; a missing value is empty.
    void Set(const std::optional<std::string>& key, const std::optional<std::string>& value);

    const Fields& AsFields() const { return mFields; }
    WebForm AsForm() const;
    /// `url` with the parameters, if there are any, as its query.
    std::string AsQueryOf(const std::string& url) const;

private:
    Fields mFields;
};

}  // namespace vyr
