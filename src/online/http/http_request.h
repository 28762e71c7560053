#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/text.h"
#include "platform/engine/net/web_form.h"

namespace vyr {

struct HttpRequestResult;

/// Called on the main thread.
using HttpCallback = std::function<void(const HttpRequestResult&)>;

struct HttpRequestData {
    int Id = 0;        ///< Each attempt gets a new one.
    int ThreadId = 0;  ///< The worker that ran it.
    std::string Url;
    /// Milliseconds. Bounds each attempt from connecting to the body's last byte; 0 stands for 15 seconds.
    int Timeout = 0;
    /// For a body that may take longer to come than a reply is waited for, such as a file: `Timeout` then bounds the
    /// wait for the reply, and each span in which the body makes too little progress, but not the whole attempt.
    bool IsDownload = false;
    /// Bytes. Above 0, bounds the body in place of the client's reply limit.
    int64_t MaxBody = 0;
    std::optional<WebForm> PostForm;  ///< Makes it a POST.
    int RetryTime = 0;                ///< Attempts left. There is always a first one.
    HttpCallback Callback;
};

struct HttpRequestResult {
    static constexpr int kOk = 200;
    /// Also stands for no reply at all.
    static constexpr int kNotFound = 404;

    int Id = 0;       ///< Of the last attempt.
    std::string Url;  ///< Empty when a queued request failed.
    int Status = 0;
    std::string Content;  ///< The body as well-formed text.
    Bytes Buffer;         ///< The body as it came; only for queued requests.
    std::string Error;    ///< Empty exactly on success.
    HttpCallback Callback;
    HttpRequestData Request;
};

}  // namespace vyr
