#include "online/http/http_accessor.h"

#include <chrono>
#include <ctime>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/http/http_log.h"
#include "platform/base/file.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/net/transfer.h"
#include "platform/engine/net/web_request.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

constexpr int kUploadTimeoutMs = 3000;
constexpr int64_t kBytesPerMb = 1 << 20;

/// Hyphens, then the local time in hexadecimal, counted in steps of 100 ns from the year 1.
std::string MakeBoundary() {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    constexpr Ticks kYearOneToEpoch = -sys_days(year(1) / January / 1).time_since_epoch();
    constexpr size_t kHyphens = 27;

    const auto now = system_clock::now();
    const time_t whole_seconds = system_clock::to_time_t(now);
    tm local{};
    localtime_r(&whole_seconds, &local);
    const Ticks ticks = kYearOneToEpoch + duration_cast<Ticks>(now.time_since_epoch()) + seconds(local.tm_gmtoff);
    return std::string(kHyphens, '-') + ToLower(Format("{0:X}", ticks.count()));
}

TransferResult Upload(const std::string& url, const std::string& file, const std::string& field,
                      const std::string& content_type, const HttpAccessor::Fields& fields, int64_t reply_limit,
                      std::stop_token stop) {
    std::optional<Bytes> content = ReadFile(file);
    if (!content) return {TransferResult::Failure::Invalid, 0, Format("Cannot read \"{0}\"", file)};

    WebForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    form.AddFile(field, std::move(*content), file, content_type);
    const WebForm::Encoded encoded = form.Multipart(MakeBoundary());
    return RunTransfer({.url = url,
                        .body = "\r\n" + encoded.body,  // The first delimiter opens with a line break too.
                        .headers = {{"Content-Type", encoded.content_type}},
                        .timeout_ms = kUploadTimeoutMs,
                        .limit_ms = kUploadTimeoutMs,  // Once the file is sent, a reply that trickles holds no thread.
                        .max_body_bytes = reply_limit},
                       std::move(stop));
}

void Deliver(HttpRequestResult result) {
    result.Callback = result.Request.Callback;
    if (result.Callback) Guarded("HttpAccessor callback", [&] { result.Callback(result); });
}

Task StartEngineWebPost(HttpRequestData request, std::string content, HttpHeaders headers, int64_t reply_limit,
                        std::stop_token quit) {
    YLog::Log("[key-path]HttpAccessor EngineWebPost url:{0} content:{1}", request.Url, content);
    // A script waits on the reply: however steadily it comes, it may take no longer than the default time-out once
    // the body is sent.
    const auto post = WebRequest::Post(request.Url, std::move(content), std::move(headers),
                                       {.max_reply_bytes = reply_limit, .reply_limit_ms = Transfer::kDefaultTimeoutMs});
    co_await WaitFor(post);
    if (quit.stop_requested()) co_return;

    HttpRequestResult result;
    result.Id = request.Id;
    result.Url = request.Url;
    // A reply that broke off, or passed the limit, is no reply: its status must not pass it off as one.
    result.Status = post->Succeeded() || post->IsHttpError() ? post->Status() : 0;
    result.Content = ValidUtf8(post->Body());
    result.Error = post->ErrorText();
    if (result.Status == HttpRequestResult::kOk) {
        YLog::Log("[key-path]HttpAccessor EngineWebPost Success {0} status: {1}", result.Url, result.Status);
    } else {
        YLog::Log("[key-path]HttpAccessor EngineWebPost:{0} error:{1} httpError:{2} netError:{3} retryTime:{4}",
                  result.Url, result.Error, post->IsHttpError(), post->IsNetworkError(), request.RetryTime);
    }
    result.Request = std::move(request);
    Deliver(std::move(result));
}

}  // namespace

void HttpAccessor::Start() {
    if (mWorkers) return;
    int count = 1;
    ClientInfo::ReadConfigNumber("EngineModule.http_thread", count);
    // Update replies and script requests are far smaller: the bound keeps a server that never ends from filling the
    // memory.
    int reply_limit_mb = 0;
    ClientInfo::ReadConfigNumber("EngineModule.http_reply_limit_mb", reply_limit_mb);
    mReplyLimit = reply_limit_mb > 0 ? reply_limit_mb * kBytesPerMb : kDefaultReplyLimit;
    mWorkers.emplace("http", count);
    for (int i = 0; i < count; ++i) {
        try {
            mWorkers->Post([this, i](std::stop_token stop) { HandleHttpRequest(i, stop); });
            YLog::Log("HttpAccessor thread start:{0}", i);
        } catch (const std::system_error&) {
            YLog::Log("HttpAccessor thread start fail:{0}", i);
        }
    }
    YLog::Log("key-path>>>>HttpRequest Start With {0} Thread", count);
}

void HttpAccessor::OnUpdate() {
    std::optional<HttpRequestResult> result = ResponseQueue.TryPop();
    if (!result || mQuit.stop_requested()) return;
    if (result->Error.empty() || result->Request.RetryTime <= 0) return Deliver(std::move(*result));
    YLog::Log("[KeyPath]HttpAccessor Retry Request :{0}", result->Request.Url);
    StartRequestGetEx(std::move(result->Request));
}

void HttpAccessor::OnDestroy() {
    YLog::Log("HttpAccessor OnDestroy");
    mQuit.request_stop();
    mWorkers.reset();
    RequestQueue.Drain();
    ResponseQueue.Drain();
}

int HttpAccessor::StartRequestGetEx(std::string url, HttpCallback callback, int timeout, int retryOnce,
                                    std::optional<WebForm> postForm) {
    return StartRequestGetEx({.Url = std::move(url),
                              .Timeout = timeout,
                              .PostForm = std::move(postForm),
                              .RetryTime = retryOnce,
                              .Callback = std::move(callback)});
}

int HttpAccessor::StartRequestGetEx(HttpRequestData request) {
    const int id = request.Id = mNextId++;
    YLog::Log("[key-path]HttpAccessor Request Enqueue {0}", request.Url);
    RequestQueue.Push(std::move(request));
    return id;
}

void HttpAccessor::HttpUploadFile(const std::string& url, const std::string& file, const std::string& paramName,
                                  const std::string& contentType, const Fields& nvc, HttpCallback callback) {
    YLog::Log("Uploading {0} to {1}", file, url);
    const TransferResult reply = Upload(url, file, paramName, contentType, nvc, mReplyLimit, mQuit.get_token());
    if (!reply.Succeeded()) YLog::LogWarning("Error uploading file :{0}", reply.error);
    if (!callback) return;
    if (reply.Succeeded() && reply.status == HttpRequestResult::kOk) {
        AddToFinishQueue({.Id = mNextId++,
                          .Url = url,
                          .Status = reply.status,
                          .Content = ValidUtf8(reply.body),
                          .Request = {.Callback = std::move(callback)}});
    } else {
        FrameLoop::Post([dropped_on_the_main_thread = std::move(callback)] {});
    }
}

void HttpAccessor::StartRequestPost(std::string url, std::string content, const Fields& ParamsList,
                                    HttpCallback callback, int timeout) {
    HttpRequestData request{.Url = std::move(url), .Timeout = timeout, .Callback = std::move(callback)};
    Util::StartCoroutineFunc(StartEngineWebPost(std::move(request), std::move(content),
                                                HttpHeaders(ParamsList.begin(), ParamsList.end()), mReplyLimit,
                                                mQuit.get_token()));
}

void HttpAccessor::HandleHttpRequest(int worker, std::stop_token stop) {
    YLog::Log("HttpRequest Thread {0} Start", worker);
    while (std::optional<HttpRequestData> request = RequestQueue.Pop(stop)) {
        request->ThreadId = worker;
        StartRequestInThread(std::move(*request), stop);
    }
}

void HttpAccessor::StartRequestInThread(HttpRequestData request, std::stop_token stop) {
    const int timeout_ms = request.Timeout > 0 ? request.Timeout : Transfer::kDefaultTimeoutMs;
    Transfer transfer{.url = request.Url,
                      .timeout_ms = timeout_ms,
                      .limit_ms = request.IsDownload ? 0 : timeout_ms,
                      .max_body_bytes = request.MaxBody > 0 ? request.MaxBody : mReplyLimit.load(),
                      .decode_content = true};
    if (request.PostForm) transfer.body = request.PostForm->UrlEncoded();
    TransferResult reply = RunTransfer(transfer, std::move(stop));

    HttpRequestResult result{.Id = request.Id, .Status = reply.status, .Error = reply.error};
    if (reply.Succeeded()) {
        result.Url = request.Url;
        result.Content = ValidUtf8(reply.body);
        result.Buffer = std::move(reply.body);
    } else {
        LogRequestFailure(request.Url, reply);
        if (reply.failure != TransferResult::Failure::Status) result.Status = HttpRequestResult::kNotFound;
        if (request.RetryTime > 0) --request.RetryTime;
    }
    result.Request = std::move(request);
    AddToFinishQueue(std::move(result));
}

void HttpAccessor::AddToFinishQueue(HttpRequestResult result) {
    YLog::Log("HttpAccessor Response Enqueue url: {0} status: {1}", result.Url, HttpStatusName(result.Status));
    ResponseQueue.Push(std::move(result));
}

}  // namespace vyr
