#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "foundation/common/singleton.h"
#include "online/http/http_request.h"
#include "platform/base/ordered_map.h"
#include "platform/base/worker.h"

namespace vyr {

/// The game's HTTP client. Requests run on worker threads, and their results come back one to a frame.
class HttpAccessor : public Singleton<HttpAccessor> {
public:
    using Fields = OrderedMap<std::string, std::string>;

    /// Starts as many workers as "EngineModule.http_thread" says. Requests that were queued before have waited.
    /// A reply's body may hold as many MB as "EngineModule.http_reply_limit_mb" says, 64 when it says none.
    void Start();
    /// Once per frame: delivers one result, or sends its request again if it failed and has attempts left.
    void OnUpdate();
    /// At quit: cancels what is running and waits for the workers. No further callback is called.
    void OnDestroy();

    /// Queues a GET, or a POST of the form, and returns the id of its first attempt. `timeout` is in milliseconds and
    /// bounds each attempt as a whole; `retryOnce` counts attempts. A body past the reply limit fails the attempt.
    /// Any thread.
    int StartRequestGetEx(std::string url, HttpCallback callback, int timeout, int retryOnce,
                          std::optional<WebForm> postForm = std::nullopt);
    int StartRequestGetEx(HttpRequestData request);

    /// Posts `file` and the fields as a multipart form, on the calling thread, which may be any; `OnDestroy` cuts it
    /// short. Sending takes as long as it makes progress; the reply must then come whole within 3 seconds. The
    /// callback hears only of a reply with status 200 and a body within the reply limit: anything else is logged.
    void HttpUploadFile(const std::string& url, const std::string& file, const std::string& paramName,
                        const std::string& contentType, const Fields& nvc, HttpCallback callback);

    /// Posts `content` once, with `ParamsList` as headers, past the queue. The callback always hears of the end;
    /// without a reply the status is 0. `timeout` is only recorded in the request. A body past the reply limit fails.
    void StartRequestPost(std::string url, std::string content, const Fields& ParamsList, HttpCallback callback,
                          int timeout);

    /// Bytes that a reply's body may hold, also where the client does not fetch it itself.
    int64_t ReplyLimit() const { return mReplyLimit; }

    /// Always 0: bytes are not counted per request.
    int64_t GetByteDownloaded(int /*requestId*/) const { return 0; }

private:
    static constexpr int64_t kDefaultReplyLimit = int64_t{64} << 20;

    void HandleHttpRequest(int worker, std::stop_token stop);
    void StartRequestInThread(HttpRequestData request, std::stop_token stop);
    void AddToFinishQueue(HttpRequestResult result);

    // A callback may hold references into Lua. Other threads only ever move it on, and never copy or drop it.
    Mailbox<HttpRequestData> RequestQueue;
    Mailbox<HttpRequestResult> ResponseQueue;
    std::atomic<int> mNextId = 0;
    std::atomic<int64_t> mReplyLimit = kDefaultReplyLimit;  ///< Bytes; `Start` reads the setting.
    std::stop_source mQuit;
    std::optional<Worker> mWorkers;
};

}  // namespace vyr
