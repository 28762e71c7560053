#include "online/http/http_log.h"

#include <string_view>
#include <utility>

#include "foundation/log/ylog.h"
#include "platform/engine/net/transfer.h"

namespace vyr {

void LogRequestFailure(const std::string& what, const TransferResult& reply) {
    if (reply.failure == TransferResult::Failure::Invalid) {
        YLog::Log("http request Exception {0} error {1}", what, reply.error);
    } else {
        YLog::Log("http request WebException {0} error {1}", what, reply.error);
    }
}

std::string HttpStatusName(int status) {
    // clang-format off
    static constexpr std::pair<int, std::string_view> kNames[] = {
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {204, "NoContent"}, {206, "PartialContent"},
        {301, "MovedPermanently"}, {302, "Found"}, {304, "NotModified"},
        {400, "BadRequest"}, {401, "Unauthorized"}, {403, "Forbidden"}, {404, "NotFound"}, {405, "MethodNotAllowed"},
        {408, "RequestTimeout"}, {409, "Conflict"}, {410, "Gone"},
        {500, "InternalServerError"}, {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    // clang-format on
    for (const auto& [code, name] : kNames) {
        if (code == status) return std::string(name);
    }
    return std::to_string(status);
}

}  // namespace vyr
