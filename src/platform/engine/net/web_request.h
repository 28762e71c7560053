#pragma once

#include <memory>
#include <string>

#include "platform/engine/frame/operation.h"
#include "platform/engine/net/transfer.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class AssetBundle;
class AudioClip;
class Texture2D;
class WebForm;

/// What an HTTP reply may take. Each that is not above 0 is left out.
struct ReplyBounds {
    int64_t max_reply_bytes = 0;  ///< Bounds the reply's body as `Transfer::max_body_bytes` does.
    int reply_limit_ms = 0;       ///< Bounds the reply as a whole as `Transfer::limit_ms` does.
};

/// Fetches a file or an HTTP reply. It never ends inside the call that starts it: a file arrives in the next frame,
/// a reply in the frame after it came. Dropping a request cancels it. Main thread only.
class WebRequest final : public Operation {
public:
    /// `url` is http, https, "file://" followed by an absolute path (further slashes do no harm), or a plain path.
    static std::shared_ptr<WebRequest> Get(std::string url, ReplyBounds bounds = {});
    static std::shared_ptr<WebRequest> Post(std::string url, Bytes body, HttpHeaders headers = {},
                                            ReplyBounds bounds = {});
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form, ReplyBounds bounds = {});

    explicit WebRequest(std::string url);
    ~WebRequest() override;

    const std::string& Url() const { return mUrl; }
    float Progress() const override;
    float UploadProgress() const;

    bool Succeeded() const { return IsDone() && mResult.Succeeded(); }
    /// Empty unless the request has failed.
    const std::string& ErrorText() const { return mResult.error; }
    /// 0 without a reply; 200 for a file that was read.
    int Status() const { return mResult.status; }
    /// Whether the reply had an error status.
    bool IsHttpError() const { return mResult.failure == TransferResult::Failure::Status; }
    /// Whether it failed in any other way.
    bool IsNetworkError() const { return !mResult.Succeeded() && !IsHttpError(); }
    const Bytes& Body() const { return *mBody; }

    // The body as something else. Each is null until the request has succeeded; and null, with a logged error, when
    // the body is no such thing.

    /// Opened on first use, and the same from then on.
    std::shared_ptr<AssetBundle> GetBundle();
    Ref<Texture2D> GetTexture() const;
    Ref<AudioClip> GetAudioClip() const;

    /// Frees the body and lets go of the bundle. A running request ends with an error.
    void Dispose();

private:
    struct Job;

    void StartReading();
    void StartTransfer(Transfer transfer);
    void Complete(TransferResult result);

    std::string mUrl;
    TransferResult mResult;
    /// Taken out of the result, to be shared with the bundle.
    std::shared_ptr<const Bytes> mBody = std::make_shared<const Bytes>();
    std::unique_ptr<Job> mJob;
    std::shared_ptr<AssetBundle> mBundle;
};

}  // namespace vyr
