/*
 * Collects a request's parameters and renders them as a form or a query, both through AsForm.
 */
#include "online/http/request_params.h"

#include "foundation/log/ylog.h"

namespace vyr {

void RequestParams::Set(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key) return YLog::Log("A request parameter needs a key");
    mFields.insert_or_assign(*key, value.value_or(""));
}

WebForm RequestParams::AsForm() const {
    WebForm form;
    for (const auto& [key, value] : mFields) form.AddField(key, value);
    return form;
}

std::string RequestParams::AsQueryOf(const std::string& url) const {
    return mFields.empty() ? url : url + "?" + AsForm().UrlEncoded();
}

}  // namespace vyr
