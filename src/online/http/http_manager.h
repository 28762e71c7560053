#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "online/http/http_request.h"
#include "online/http/request_params.h"
#include "platform/base/shared_object.h"
#include "platform/lua/reference.h"

namespace vyr {

/// The request that scripts build and then start, in one of four ways, as often as they like. The object lives at
/// least until its replies have come. Main thread only.
class HttpManager : public SharedObject {
public:
    using Text = std::optional<std::string>;

    /// How every way answers: with 1 or -1, the text, its length in UTF-16 units, and the flag.
    static void Reply(const lua::Function& callback, bool succeeded, const std::string& text, bool flag = true);

    const Text& GetUrl() const { return url; }
    void SetUrl(Text value) { url = std::move(value); }
    void SetParams(const Text& key, const Text& value) { m_params_list.Set(key, value); }
    void SetCallBackFunc(lua::Function callback) { call_back = std::move(callback); }
    /// Only stored.
    void SetLoadPriority(int32_t priority) { m_load_priority = priority; }

    // For `AsyncHttpRequest`.
    void SetConnectTimeOut(int32_t seconds);
    /// Counts attempts.
    void SetRetryCount(int32_t count) { m_retry_conut = count; }
    bool GetIsPost() const { return m_is_post; }
    void SetIsPost(bool post) { m_is_post = post; }
    /// Saves the reply under the last part of the URL, and answers with that name. The time-out then ends the download
    /// only when it stops making progress, however long it takes.
    void SetWriteFileMode(bool on) { is_write_file_mode = on; }
    /// Under the writable folder.
    void SetDownloadPath(std::string folder) { download_path = std::move(folder); }

    // For `StartToUploadFile`.
    void SetUpLoadPath(Text field_name, Text file_path);
    void SetContentType(Text type) { contentType = std::move(type); }

    // A store for the scripts, which no request reads.
    void SetUploadFilePath(const std::string& key, std::string value) {
        m_upload_file_path_list[key] = std::move(value);
    }
    std::string GetUploadFilePathByKey(const std::string& key) const;

    /// Through the HTTP client: a GET with the parameters as its query, or a POST of them as a form.
    void AsyncHttpRequest();
    /// Through the host. Its replies all go to the callback of the latest such request.
    void AsyncHttpGetRequest();
    /// Posts `content` once, with the parameters as headers.
    void AsyncHttpPost(std::string content);
    /// Posts the file and the parameters as a multipart form. Only a reply with status 200 is answered.
    void StartToUploadFile();

private:
    HttpCallback TextHandler();
    HttpCallback FileHandler();
    void AsyncHttpResponse(const HttpRequestResult& result);
    void AsyncHttpResponseEx(const HttpRequestResult& result, const std::string& folder, const std::string& name);

    Text url = "";
    RequestParams m_params_list;
    int32_t connect_time_out = 0;  ///< Milliseconds.
    int32_t m_retry_conut = 1;
    int32_t m_load_priority = 0;
    bool m_is_post = false;
    bool is_write_file_mode = false;
    std::string download_path;
    lua::Function call_back;
    Text upload_path = "";
    Text paramName = "";
    Text contentType = "";
    std::map<std::string, std::string> m_upload_file_path_list;
};

}  // namespace vyr
