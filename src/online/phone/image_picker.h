#pragma once

#include <optional>
#include <string>

#include "foundation/common/singleton.h"
#include "platform/engine/object/asset.h"
#include "platform/lua/reference.h"

namespace vyr {

class Component;
class Texture2D;

/// Has the host pick or take a photo, and loads pictures into textures.
class ImagePicker : public Singleton<ImagePicker> {
public:
    /// Does nothing.
    void Free() {}

    // Both answer true. The callback gets whether a photo was picked, and its name; it is held until it is replaced.
    bool OpenPhotoLibrary(lua::Function callback);
    bool OpenCamera(lua::Function callback);
    /// The host's report. Without a name the pick has failed.
    void OnPickFinish(const std::optional<std::string>& file_name) const;

    /// Without a closing "/".
    std::string getTempPath() const;
    /// Each name is appended to `getTempPath` as it stands, so it should begin with "/".
    bool ResizeJpegImage(const std::string& src_file, const std::string& dest_file, int width, int height, int quality);

    /// Null when the file is missing or no picture.
    Ref<Texture2D> ReadFileByPath(const std::string& fileName) const;
    /// Fetches the picture at a URL for a texture widget, which keeps what it has if that fails.
    void ReadFileByWWW(const std::string& fileName, Component& widget) const;

private:
    lua::Function mCallback;
};

}  // namespace vyr
