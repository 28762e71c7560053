#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/http/request_params.h"
#include "platform/base/shared_object.h"
#include "platform/lua/reference.h"

namespace vyr {

class Task;
class WebRequest;

/// Uploads and downloads a picture, such as a player's portrait. It holds one callback of each kind, which a new
/// request replaces and the next outcome uses up: (true), or (false, the reason). Main thread only.
class UploadFile : public SharedObject {
public:
    /// The form fields of an upload, the query of a download.
    void SetParams(const std::optional<std::string>& key, const std::optional<std::string>& value) {
        m_params_list.Set(key, value);
    }

    /// A missing file is only logged. Once the file is sent, the reply must come whole within 15 s.
    void StartUploadFile(const std::string& url, const std::string& path, lua::Function callback);
    /// The picture is encoded anew: as PNG when `path` contains ".png", else as JPEG. It fails when it stops making
    /// progress for 15 s. Replies of both ways may hold as much as the HTTP client's replies.
    void StartDownLoadFile(const std::string& url, lua::Function callback, std::string path);

private:
    static Task Upload(std::shared_ptr<UploadFile> self, std::shared_ptr<WebRequest> request);
    static Task Download(std::shared_ptr<UploadFile> self, std::shared_ptr<WebRequest> request,
                         std::string DownloadPath);

    RequestParams m_params_list;
    lua::Function UploadCallback;
    lua::Function DownloadCallback;
};

}  // namespace vyr
