#include "online/http/upload_file.h"

#include "foundation/common/util.h"
#include "online/http/http_accessor.h"
#include "platform/base/file.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/net/web_request.h"
#include "platform/engine/render/texture/image.h"

namespace vyr {
namespace {

/// Once a picture is sent, the reply is waited for this long as a whole.
constexpr int kReplyTimeoutMs = Transfer::kDefaultTimeoutMs;

/// Replies and pictures are held in memory, as the HTTP client holds its replies.
ReplyBounds BoundsOf(int reply_limit_ms) {
    return {.max_reply_bytes = HttpAccessor::Instance().ReplyLimit(), .reply_limit_ms = reply_limit_ms};
}

/// The callback is taken out first, since it may store the next one. An empty `failure` stands for success.
void Answer(lua::Function& slot, const std::string& failure) {
    const lua::Function callback = std::exchange(slot, {});
    if (failure.empty()) {
        callback(true);
    } else {
        callback(false, failure);
    }
}

/// Gives the reason of a failure.
std::string SavePicture(const WebRequest& request, const std::string& path) {
    if (!request.Succeeded()) return request.ErrorText();
    try {
        const Image picture = Image::Decode(request.Body());
        ReplaceFile(path, Contains(path, ".png") ? picture.EncodePng() : picture.EncodeJpeg());
        return {};
    } catch (const Error& failure) {
        return failure.what();
    }
}

}  // namespace

void UploadFile::StartUploadFile(const std::string& url, const std::string& path, lua::Function callback) {
    std::optional<Bytes> content = ReadFile(path);
    if (!content) return YLog::Log("Warning file:{0} is null", path);
    WebForm form = m_params_list.AsForm();
    form.AddFile("myFile", std::move(*content), "head.jpg", "image/jpg");
    UploadCallback = std::move(callback);
    Util::StartCoroutineFunc(Upload(Share(this), WebRequest::Post(url, form, BoundsOf(kReplyTimeoutMs))));
}

void UploadFile::StartDownLoadFile(const std::string& url, lua::Function callback, std::string path) {
    DownloadCallback = std::move(callback);
    // A picture is a download: it ends when it stops making progress, not because it takes long.
    const auto request = WebRequest::Get(m_params_list.AsQueryOf(url), BoundsOf(0));
    Util::StartCoroutineFunc(Download(Share(this), request, std::move(path)));
}

Task UploadFile::Upload(std::shared_ptr<UploadFile> self, std::shared_ptr<WebRequest> request) {
    co_await WaitFor(request);
    if (request->Succeeded()) {
        YLog::Log("UploadFile : {0}", request->Body());
    } else {
        YLog::Log("UploadFile error : {0}", request->ErrorText());
    }
    Answer(self->UploadCallback, request->ErrorText());
}

Task UploadFile::Download(std::shared_ptr<UploadFile> self, std::shared_ptr<WebRequest> request,
                          std::string DownloadPath) {
    co_await WaitFor(request);
    const std::string failure = SavePicture(*request, DownloadPath);
    if (!failure.empty()) YLog::Log("DownLoadFile error : {0}  url : {1}", failure, request->Url());
    Answer(self->DownloadCallback, failure);
}

}  // namespace vyr
