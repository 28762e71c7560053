#include "online/phone/image_picker.h"

#include "foundation/common/util.h"
#include "online/http/http_accessor.h"
#include "online/online_hooks.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/net/web_request.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/component.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

Task ShowWhenFetched(std::shared_ptr<WebRequest> request, Handle<Component> widget) {
    co_await WaitFor(request);
    if (!request->Succeeded()) {
        YLog::Log("DownLoadFile error : {0} url : {1}", request->ErrorText(), request->Url());
    } else if (widget) {
        const Ref<Texture2D> picture = request->GetTexture();
        if (picture) OnlineHooks::Get().set_widget_texture(*widget, picture.Get());
    }
}

}  // namespace

bool ImagePicker::OpenPhotoLibrary(lua::Function callback) {
    YLog::Log(">>>>>>>>>>>>> OpenPhotoLibrary");
    mCallback = std::move(callback);
    HostChannel::Call("openPhotoLibrary");
    return true;
}

bool ImagePicker::OpenCamera(lua::Function callback) {
    YLog::Log(">>>>>>>>>>>>> OpenCamera");
    mCallback = std::move(callback);
    HostChannel::Call("openCamera");
    return true;
}

void ImagePicker::OnPickFinish(const std::optional<std::string>& file_name) const {
    YLog::Log(">>>>>>>>>>>>> OnPickFinish -> {0}", file_name.value_or(""));
    if (!mCallback) return YLog::Log(">>>>on pickfinish failed...");
    const bool picked = file_name && !file_name->empty();
    YLog::Log(picked ? ">>>> file_name is not nil" : ">>>> file_name is nil");
    mCallback(picked, file_name);
}

std::string ImagePicker::getTempPath() const {
    return Application::CacheFolder();
}

bool ImagePicker::ResizeJpegImage(const std::string& src_file, const std::string& dest_file, int width, int height,
                                  int quality) {
    for (const std::string& name : {src_file, dest_file}) {
        if (!StaysInside(name)) throw Error("The name \"{0}\" leaves the cache folder", name);
    }
    const std::string source = getTempPath() + src_file;
    const std::string destination = getTempPath() + dest_file;
    YLog::Log("ResizeJpegImage-- src_file_path = {0}", source);
    YLog::Log("ResizeJpegImage-- dest_file_path = {0}", destination);
    return HostChannel::Call<bool>("resizeJpegImage", source, destination, width, height, quality);
}

Ref<Texture2D> ImagePicker::ReadFileByPath(const std::string& fileName) const {
    const std::optional<Bytes> file = ReadFile(fileName);
    if (!file) return nullptr;
    try {
        return Texture2D::Decode(*file);
    } catch (const Error& failure) {
        YLog::LogWarning("Cannot read the picture \"{0}\": {1}", fileName, failure.what());
        return nullptr;
    }
}

void ImagePicker::ReadFileByWWW(const std::string& fileName, Component& widget) const {
    // A picture from a server is held in memory as the HTTP client's replies are, and bounded the same way.
    const auto request = WebRequest::Get(fileName, {.max_reply_bytes = HttpAccessor::Instance().ReplyLimit()});
    Util::StartCoroutineFunc(ShowWhenFetched(request, &widget));
}

}  // namespace vyr
