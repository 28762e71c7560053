#pragma once

#include <string>

namespace vyr {

struct TransferResult;

/// Logs why the request for `what` failed.
void LogRequestFailure(const std::string& what, const TransferResult& reply);
/// The name that the log gives a status, such as "NotFound"; the number for a rare one.
std::string HttpStatusName(int status);

}  // namespace vyr
