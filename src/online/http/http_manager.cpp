/*
 * Turns the settings a script has stored into one of four kinds of request and brings the outcome
 * back to its Lua callback. The requests made through HttpAccessor carry a handler with a shared
 * reference to the object, so it outlives them; the host's way hands the callback to
 * PlatformMsgHandler instead. A request copies its settings when it starts, but the handlers read
 * call_back only when the reply comes, so a callback set in between also receives the earlier
 * reply.
 */
#include "online/http/http_manager.h"

#include "client/core/runtime/memory_policy.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/http/http_accessor.h"
#include "online/platform/platform_msg_handler.h"
#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

/// The threads of all uploads. They belong to no request, so that dropping one never waits for its upload.
struct UploadWorker : Worker {
    static constexpr int kThreads = 4;

    UploadWorker() : Worker("uploads", kThreads) {
        // Stops the threads in the shutdown phase instead of leaving that to the object's
        // destruction.
        FrameLoop::Add(FramePhase::Shutdown, [this] { Stop(); });
    }
};

}  // namespace

void HttpManager::Reply(const lua::Function& callback, bool succeeded, const std::string& text, bool flag) {
    // The length differs from the byte count for text outside ASCII: "é" takes two bytes in UTF-8
    // but counts as 1.
    callback(succeeded ? 1 : -1, text, Utf16Length(text), flag);
}

void HttpManager::SetConnectTimeOut(int32_t seconds) {
    // The product is formed as a double, since 3,000,000 seconds would overflow a 32-bit
    // multiplication. 0 stays 0, which a request takes as 15 seconds.
    connect_time_out = ToInt(seconds * 1000.0);
}

void HttpManager::SetUpLoadPath(Text field_name, Text file_path) {
    paramName = std::move(field_name);
    upload_path = std::move(file_path);
}

std::string HttpManager::GetUploadFilePathByKey(const std::string& key) const {
    // Looks up without operator[], which would add an entry for an unknown key.
    const auto found = m_upload_file_path_list.find(key);
    return found == m_upload_file_path_list.end() ? std::string() : found->second;
}

void HttpManager::AsyncHttpRequest() {
    HttpRequestData request{.Url = url.value_or(""),
                            .Timeout = connect_time_out,
                            .IsDownload = is_write_file_mode,  // A saved file may take long to come, a reply not.
                            .RetryTime = m_retry_conut,
                            .Callback = is_write_file_mode ? FileHandler() : TextHandler()};
    // The parameters travel either in the form or in the query, not in both. A POST without
    // parameters still gets an empty form, because the presence of PostForm is what makes it a
    // POST.
    if (m_is_post) {
        request.PostForm = m_params_list.AsForm();
    } else {
        request.Url = m_params_list.AsQueryOf(request.Url);
    }
    HttpAccessor::Instance().StartRequestGetEx(std::move(request));
}

void HttpManager::AsyncHttpGetRequest() {
    YLog::Log("call java DoGetRequest");
    // Registered before the host is called, so that even a prompt reply finds the callback.
    PlatformMsgHandler::SetHttpCallBack(call_back);
    HostChannel::Call("DoGetRequest", m_params_list.AsQueryOf(url.value_or("")));
}

void HttpManager::AsyncHttpPost(std::string content) {
    HttpAccessor::Instance().StartRequestPost(url.value_or(""), std::move(content), m_params_list.AsFields(),
                                              TextHandler(), connect_time_out);
}

void HttpManager::StartToUploadFile() {
    // The field starts as an empty string, so this catches only a url that was set to nothing. The
    // callback is not called then.
    if (!url) return EngineLog::Error("url is null, please check your parament");
    if (!upload_path && !paramName) return EngineLog::Error("upload_path is null, please check your parament");
    if (!contentType) {
        EngineLog::Warning("Warning : content-type is null, it make causes a mistake,  please check your parament");
    }
    // The thread works on copies, and moves the handler on: this object must not end there.
    Immortal<UploadWorker>().Post([client = Share(&HttpAccessor::Instance()), address = *url,
                                   file = upload_path.value_or(""), field = paramName.value_or(""),
                                   type = contentType.value_or(""), fields = m_params_list.AsFields(),
                                   handler = TextHandler()](std::stop_token) mutable {
        // The exchange leaves the worker's copy empty, so destroying the closure on this thread
        // cannot release the last reference to the manager.
        client->HttpUploadFile(address, file, field, type, fields, std::exchange(handler, {}));
    });
}

HttpCallback HttpManager::TextHandler() {
    return [self = Share(this)](const HttpRequestResult& result) { self->AsyncHttpResponse(result); };
}

HttpCallback HttpManager::FileHandler() {
    // The place is fixed now: by the time of the reply, the object may stand for another file.
    const std::string address = url.value_or("");
    return [self = Share(this), folder = download_path, name = address.substr(address.rfind('/') + 1)](
               const HttpRequestResult& result) { self->AsyncHttpResponseEx(result, folder, name); };
}

void HttpManager::AsyncHttpResponse(const HttpRequestResult& result) {
    if (result.Status == HttpRequestResult::kOk) return Reply(call_back, true, result.Content);
    YLog::Log("AsyncHttpResponse {0} error: {1}", url.value_or(""), result.Error);
    Reply(call_back, false, result.Error);
}

void HttpManager::AsyncHttpResponseEx(const HttpRequestResult& result, const std::string& folder,
                                      const std::string& name) {
    // Failures here pass the flag as false, while AsyncHttpResponse leaves it true for both
    // outcomes.
    if (result.Status != HttpRequestResult::kOk) return Reply(call_back, false, result.Error, false);
    const std::string path = folder + "/" + name;
    // The path is checked before anything is written, and the raw Buffer is saved because Content
    // has been made into well-formed text.
    if (name.empty() || !StaysInside(path) || !FileHelperEx::WriteFile(result.Buffer, Util::GetWritablePath(path))) {
        const std::string failure = Format("Cannot save the reply as \"{0}\"", path);
        YLog::Log(failure);
        return Reply(call_back, false, failure, false);
    }
    MemoryPolicy::UnloadUnusedAssets(1);
    Reply(call_back, true, name);
}

}  // namespace vyr
