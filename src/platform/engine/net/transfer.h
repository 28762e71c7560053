#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// In bytes. A total that is not known is 0.
struct TransferProgress {
    int64_t sent = 0;
    int64_t to_send = 0;
    int64_t received = 0;
    int64_t to_receive = 0;
};

/// One HTTP request.
struct Transfer {
    static constexpr int kDefaultTimeoutMs = 15000;
    /// A transfer that moves fewer bytes than this for each second of `timeout_ms`, within any such span, has stopped
    /// making progress: a slow link passes, a server that trickles does not.
    static constexpr int64_t kSlowestBytesPerSecond = 1024;

    /// http or https, sent as it stands.
    std::string url;
    /// With a body it is a POST, url-encoded unless a "Content-Type" header says otherwise; without, a GET.
    std::optional<Bytes> body;
    /// One that holds a line break fails the transfer.
    HttpHeaders headers;
    /// Bounds connecting, the wait for the reply's headers once the request is sent, and each span of this length in
    /// which the request's body or the reply makes too little progress (`kSlowestBytesPerSecond`); not the whole
    /// transfer, which may take as long as its body needs. 0 or less stands for the default.
    int timeout_ms = 0;
    /// Above 0, bounds the reply as a whole, from the moment the request has been sent to the reply's last byte: for a
    /// reply that is waited on, not a download. The wait for its headers is then bounded by the smaller of the two.
    int limit_ms = 0;
    /// Above 0, bounds the reply's body, before and after decoding: a larger one fails the transfer as `TooLarge`.
    int64_t max_body_bytes = 0;
    /// Whether to accept a gzip or deflate "Content-Encoding", and undo it in `TransferResult::body`. A body with any
    /// other stays as it was sent.
    bool decode_content = false;
    /// Takes the reply's body piece by piece in place of `TransferResult::body`, unless the status is an error.
    /// Returning false cancels the transfer; throwing fails it.
    std::function<bool(std::string_view piece)> sink;
    std::function<void(const TransferProgress&)> on_progress;
};

struct TransferResult {
    enum class Failure {
        None,
        Invalid,  ///< The URL or a header is not acceptable.
        Network,  ///< No reply, or a broken one.
        TimeOut,
        Status,  ///< A reply with a status of 400 or more.
        Cancelled,
        TooLarge,  ///< The body passed `Transfer::max_body_bytes`.
    };

    bool Succeeded() const { return failure == Failure::None; }

    Failure failure = Failure::None;
    /// 0 when there was no reply.
    int status = 0;
    /// Empty exactly when the transfer succeeded.
    std::string error;
    Bytes body;
};

/// Runs the request to its end on the calling thread, which may be any, and never throws. `stop` ends it promptly.
/// Certificates are verified, redirects are followed to http and https only, and no proxy is used. Each thread keeps
/// its connections open for its later transfers.
TransferResult RunTransfer(const Transfer& transfer, std::stop_token stop = {});

}  // namespace vyr
