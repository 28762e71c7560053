#include "platform/engine/net/web_request.h"

#include <atomic>
#include <thread>

#include "platform/base/file.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/net/web_form.h"
#include "platform/engine/object/class_info.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

using Failure = TransferResult::Failure;

constexpr std::string_view kFileScheme = "file://";
constexpr int kStatusOk = 200;

bool IsLocal(std::string_view url) {
    return url.starts_with(kFileScheme) || url.starts_with('/') || !Contains(url, "://");
}

TransferResult ReadLocal(std::string_view url) {
    const std::string path(url.substr(url.starts_with(kFileScheme) ? kFileScheme.size() : 0));
    if (auto bytes = ReadFile(path)) return {Failure::None, kStatusOk, {}, std::move(*bytes)};
    return {Failure::Network, 0, Format("Cannot read the file '{0}'", path)};
}

float Fraction(int64_t part, int64_t whole) {
    return whole > 0 ? Clamp01(static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

Ref<Asset> Decode(const WebRequest& request, const ClassInfo& type) {
    if (!request.Succeeded()) return nullptr;
    try {
        AssetSource source("", request.Body());
        return AssetKind::Load(type, source);
    } catch (const std::exception& failure) {
        EngineLog::Error("Cannot make a {0} of {1}: {2}", type.Name(), request.Url(), failure.what());
        return nullptr;
    }
}

}  // namespace

/// A transfer on a thread of its own. Destroying it cancels the transfer and waits for the thread.
struct WebRequest::Job {
    ~Job() { FrameLoop::Remove(shutdown); }

    std::atomic<float> received = 0;
    std::atomic<float> sent = 0;
    Subscription shutdown = 0;
    std::jthread thread;
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, ReplyBounds bounds) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (IsLocal(request->mUrl)) {
        request->StartReading();
    } else {
        request->StartTransfer({.limit_ms = bounds.reply_limit_ms, .max_body_bytes = bounds.max_reply_bytes});
    }
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Bytes body, HttpHeaders headers, ReplyBounds bounds) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->StartTransfer({.body = std::move(body),
                            .headers = std::move(headers),
                            .limit_ms = bounds.reply_limit_ms,
                            .max_body_bytes = bounds.max_reply_bytes});
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form, ReplyBounds bounds) {
    auto [content_type, body] = form.Encode();
    return Post(std::move(url), std::move(body), {{"Content-Type", content_type}}, bounds);
}

WebRequest::WebRequest(std::string url) : mUrl(std::move(url)) {}
WebRequest::~WebRequest() = default;

// On the main thread, so that the frame in which a load ends does not depend on the disk.
void WebRequest::StartReading() {
    FrameLoop::Post([weak = std::weak_ptr(Share(this))] {
        const auto self = weak.lock();
        if (self && !self->IsDone()) self->Complete(ReadLocal(self->mUrl));
    });
}

void WebRequest::StartTransfer(Transfer transfer) {
    const std::weak_ptr weak = Share(this);
    mJob = std::make_unique<Job>();
    mJob->shutdown = FrameLoop::Add(FramePhase::Shutdown, [weak] {
        if (const auto self = weak.lock()) self->Dispose();
    });
    transfer.url = mUrl;
    transfer.decode_content = true;
    transfer.on_progress = [job = mJob.get()](const TransferProgress& progress) {
        job->received = Fraction(progress.received, progress.to_receive);
        job->sent = Fraction(progress.sent, progress.to_send);
    };
    mJob->thread = std::jthread([weak, transfer = std::move(transfer)](std::stop_token stop) {
        FrameLoop::Post([weak, result = RunTransfer(transfer, stop)]() mutable {
            const auto self = weak.lock();
            if (self && !self->IsDone()) self->Complete(std::move(result));
        });
    });
}

void WebRequest::Complete(TransferResult result) {
    mJob = nullptr;
    mBody = std::make_shared<const Bytes>(std::move(result.body));
    mResult = std::move(result);
    Finish();
}

float WebRequest::Progress() const {
    return mJob ? mJob->received.load() : Operation::Progress();
}

float WebRequest::UploadProgress() const {
    return mJob ? mJob->sent.load() : Operation::Progress();
}

std::shared_ptr<AssetBundle> WebRequest::GetBundle() {
    if (!mBundle && Succeeded()) mBundle = AssetBundle::OpenShared(mBody, mUrl);
    return mBundle;
}

Ref<Texture2D> WebRequest::GetTexture() const {
    return Cast<Texture2D>(Decode(*this, Texture2D::StaticClass()));
}

Ref<AudioClip> WebRequest::GetAudioClip() const {
    return Cast<AudioClip>(Decode(*this, AudioClip::StaticClass()));
}

void WebRequest::Dispose() {
    if (!IsDone()) Complete({Failure::Cancelled, 0, "Cancelled"});
    mBody = std::make_shared<const Bytes>();
    mBundle = nullptr;
}

}  // namespace vyr
