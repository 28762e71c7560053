#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"
#include "platform/engine/object/handle.h"

// What passes between the main thread and the decoding worker. Materials travel as handles, which the worker only
// carries.

namespace vyr {

class Material;

enum class TexDecodeType {
    JPG2PNG = 0,  ///< Into one texture of four bytes a pixel; for effects.
    RGB565 = 1,   ///< Into an RGB565 texture, and an Alpha8 one if there is an alpha image; for models.
};

/// The higher is served first.
enum class TexDecodePriority { NORMAL = 0, PARTICLE = 1, MODEL = 2 };

struct TexDecoderData {
    std::string KeyName;
    TexDecodeType DecodeType = TexDecodeType::JPG2PNG;
};

/// A texture and its place.
struct TextureDecoderTarget {
    std::string Tex_name;
    int Width = 0;
    int Height = 0;
    bool Is_mask = false;       ///< It becomes the material's mask, not its main texture.
    bool Is_share_tex = false;  ///< All effects share it by name.
    Handle<Material> Mat;
};

struct TextureDecoderRequestInfo : TextureDecoderTarget {
    Bytes Jpg_buf;
    Bytes Alpha_buf;  ///< Empty for an opaque texture.
};

/// The pixels lie in the worker's buffers, and stay there until the result has been applied.
struct TextureDecoderResponseInfo : TextureDecoderTarget {
    std::string_view Out_rgb;
    std::string_view Out_alpha;
};

struct TexDecoderResult : TexDecoderData {
    std::vector<TextureDecoderResponseInfo> Response_list;
    bool AllDecodeComplete = false;  ///< This is the key's last result.
};

}  // namespace vyr
