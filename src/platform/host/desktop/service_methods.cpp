#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/base/worker.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/net/transfer.h"
#include "platform/engine/render/texture/image.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/desktop/host_methods.h"

namespace vyr {
namespace {

/// A script waits for the reply, which is held in memory: its time and its size are bounded as the client's own
/// replies are by default.
constexpr int kReplyTimeoutMs = Transfer::kDefaultTimeoutMs;
constexpr int64_t kMostReplyBytes = int64_t{64} << 20;

/// One thread, so that replies come in the order of their requests: nothing else tells them apart.
struct RequestWorker : Worker {
    RequestWorker() : Worker("host requests") {
        FrameLoop::Add(FramePhase::Shutdown, [this] { Stop(); });
    }
};

void StartGetRequest(const HostCall& call) {
    Immortal<RequestWorker>().Post([url = call.Text(0)](std::stop_token stop) {
        TransferResult reply = RunTransfer(
            {.url = url, .limit_ms = kReplyTimeoutMs, .max_body_bytes = kMostReplyBytes, .decode_content = true}, stop);
        HostChannel::Send("HttpGetResponse", reply.Succeeded() ? std::move(reply.body) : "error");
    });
}

Bytes ReadPicture(const std::string& path) {
    std::optional<Bytes> file = ReadFile(path);
    if (!file) throw Error("Cannot read the picture \"{0}\"", path);
    return std::move(*file);
}

/// The photo library is the folder "photos" of the writable folder.
void AddToPhotoLibrary(const HostCall& call) {
    const std::string& path = call.Text(0);
    ReplaceFile(Application::WritableFolder() + "/photos/" + path.substr(path.rfind('/') + 1), ReadPicture(path));
}

/// The mean of a block of pixels, which takes at least one whatever its size.
Color32 MeanColor(const Image& image, int left, int bottom, int right, int top) {
    Vector4 sum;
    for (int y = bottom; y < std::max(top, bottom + 1); ++y) {
        for (int x = left; x < std::max(right, left + 1); ++x) {
            const Color pixel = ToColor(image.Pixel(x, y));
            sum += Vector4(pixel.r, pixel.g, pixel.b, 1);
        }
    }
    return ToColor32({sum.x / sum.w, sum.y / sum.w, sum.z / sum.w});
}

Image Resized(const Image& source, int width, int height) {
    Image result(width, height, TextureFormat::RGB24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.SetPixel(x, y,
                            MeanColor(source, x * source.Width() / width, y * source.Height() / height,
                                      (x + 1) * source.Width() / width, (y + 1) * source.Height() / height));
        }
    }
    return result;
}

/// Takes the source, the destination, the width, the height and the quality.
bool ResizeJpeg(const HostCall& call) {
    try {
        const Image picture = Resized(Image::Decode(ReadPicture(call.Text(0))), call.Arg<int>(2), call.Arg<int>(3));
        ReplaceFile(call.Text(1), picture.EncodeJpeg(call.Arg<int>(4)));
        return true;
    } catch (const Error& failure) {
        EngineLog::Warning("Cannot resize a picture: {0}", failure.what());
        return false;
    }
}

}  // namespace

void AddServiceMethods(HostMethods& methods) {
    methods.Add("DoGetRequest", StartGetRequest);
    methods.Add("updatePhoto", AddToPhotoLibrary);
    methods.Add("resizeJpegImage", ResizeJpeg);
}

}  // namespace vyr
