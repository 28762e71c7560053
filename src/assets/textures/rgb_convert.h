#pragma once

#include <optional>
#include <unordered_map>

#include "assets/textures/decode_records.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Texture2D;

/// Makes textures of a colour JPEG and an optional alpha JPEG, and puts them on materials: at once, or through
/// `TexDecoder`. An image that is damaged or too big gives a warning and leaves the material as it was.
class RGBConvert {
public:
    using TextureMap = std::unordered_map<std::string, Ref<Texture2D>>;
    struct Textures {
        Ref<Texture2D> main;
        Ref<Texture2D> alpha;
    };

    /// Whether scenes get their textures from JPEG files.
    static inline bool bSceneConvert = true;
    /// The most pixels of an RGB565 texture; one of four bytes a pixel may have half as many.
    static constexpr int staticLength = 1024 * 1024;

    // At once: an RGB565 main texture and, with `hasalpha`, an Alpha8 "_AlphaTex".
    static Textures ConvertToRGBImpl(std::string_view jpg, std::string_view alpha, bool hasalpha, Material& material);
    static void ConvertToRGB(std::string_view jpg, std::string_view alpha, bool hasalpha, Material& material);
    /// Takes the textures from `textures` if it has them, and adds those that it makes.
    static void ConvertToRGBByScene(std::string_view jpg, std::string_view alpha, bool hasalpha, Material& material,
                                    TextureMap& textures, const std::string& name, const std::string& alpha_name);

    // Through the worker: register a key's textures, then start it.
    static void AddMultiDecodeInfo(const std::string& key, std::string name, Material* material, Bytes jpg, Bytes alpha,
                                   bool is_mask, bool is_share_tex);
    static void StartMultiDecode(const std::string& key, TexDecodeType type, TexDecodePriority priority);

private:
    friend class TexDecoder;
    using Response = std::optional<TextureDecoderResponseInfo>;

    // On the worker. Nothing for an image that is too big; they throw for a damaged one.
    static Response ConvertToRGBByThread(const TextureDecoderRequestInfo& request);
    static Response GeneratePngFrom2JpgByThread(const TextureDecoderRequestInfo& request);

    static void DecodeTexCallBack(const TexDecoderResult& result);
    static void DecodeJpg2PngCallBack(const TexDecoderResult& result);
    static void DecodeRGB565CallBack(const TexDecoderResult& result);
    static Ref<Texture2D> TexMemCopy(const TextureDecoderResponseInfo& response);
};

}  // namespace vyr
