/*
 * Turns JPEG images into textures on materials by two routes. The immediate one decodes into the
 * main thread's buffers and makes the textures within the same call. The queued one measures the
 * image, files it with the decoder, converts it on the worker into separate buffers and makes the
 * textures later, in a callback. Responses carry views of those buffers and not copies, so a
 * buffer must not be written again before its textures are made.
 */
#include "assets/textures/rgb_convert.h"

#include "assets/asset_hooks.h"
#include "assets/textures/tex_decoder.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/native/image/ktxconvert.h"

namespace vyr {
namespace {

constexpr const char* kAlphaProperty = "_AlphaTex";
constexpr const char* kMaskProperty = "_MaskTex";

/// One set for each thread that converts, made on first use.
struct OutputBuffers {
    // Room for staticLength pixels of two bytes, 2 * 1048576 = 2097152 bytes, or for 524288 pixels
    // of four bytes. An image that passes the size check at two bytes a pixel also fits the alpha
    // buffer, which has one byte for each.
    Bytes rgb = Bytes(2 * RGBConvert::staticLength, '\0');
    Bytes alpha = Bytes(RGBConvert::staticLength, '\0');
};
// Two distinct types give two separate sets, so an immediate conversion cannot overwrite pixels
// that a worker's result still points to.
struct MainThreadBuffers : OutputBuffers {};
struct WorkerBuffers : OutputBuffers {};

/// The textures that all effects share, by name.
struct ShareTexEffectTexDic : RGBConvert::TextureMap {};

// Just the colour image is measured; the alpha image is converted with the same width and height.
// The exception ends in the callers' warning.
ktxconvert::Size ReadSize(std::string_view jpg) {
    const ktxconvert::Size size = ktxconvert::GetJPGRect(jpg);
    if (size.width <= 0 || size.height <= 0) throw Error("The image has no pixels");
    return size;
}

/// Warns when the image does not fit into the colour buffer.
bool Fits(const TextureDecoderTarget& target, int bytes_per_pixel, std::string_view operation) {
    // Widened before the first multiplication, since 65536 * 65536 would overflow an int. An image
    // of 1024 x 1024 at two bytes gives 2097152 and just fits; at four bytes it gives 4194304 and
    // is refused.
    if (int64_t{target.Width} * target.Height * bytes_per_pixel <= 2 * RGBConvert::staticLength) return true;
    YLog::LogWarning("{0}: Texture size too big. static memory not big enough for convert !!! {1}", operation,
                     target.Tex_name);
    return false;
}

TextureDecoderResponseInfo ConvertTo565(const TextureDecoderTarget& target, std::string_view jpg,
                                        std::string_view alpha, bool has_alpha, OutputBuffers& out) {
    ktxconvert::ConvertRGB565AndAlpha8(jpg, alpha, out.rgb, out.alpha, target.Width, target.Height, has_alpha);
    // The empty alpha view marks an opaque image; Apply565 tests for it.
    return {target, out.rgb, has_alpha ? std::string_view(out.alpha) : std::string_view()};
}

Ref<Texture2D> MakeTexture(std::string name, const TextureDecoderTarget& size, TextureFormat format,
                           std::string_view pixels) {
    const auto texture = MakeAsset<Texture2D>(size.Width, size.Height, format);
    texture->SetName(std::move(name));
    // The pixels must be loaded before Apply, which gives up the readable copy.
    texture->LoadRawData(pixels);
    texture->Apply(ReadableCopy::Release);
    return texture;
}

RGBConvert::Textures Apply565(const TextureDecoderResponseInfo& response, Material& material) {
    RGBConvert::Textures made{MakeTexture(material.Name(), response, TextureFormat::RGB565, response.Out_rgb)};
    material.SetMainTexture(made.main);
    // For an opaque image the material's alpha property is left as it was. Otherwise a material
    // "hero" gets the textures "hero" and "hero_a".
    if (!response.Out_alpha.empty()) {
        made.alpha = MakeTexture(material.Name() + "_a", response, TextureFormat::Alpha8, response.Out_alpha);
        material.SetTexture(kAlphaProperty, made.alpha);
    }
    return made;
}

Texture2D* FindLive(const RGBConvert::TextureMap& textures, const std::string& name) {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second.Get();
}

}  // namespace

RGBConvert::Textures RGBConvert::ConvertToRGBImpl(std::string_view jpg, std::string_view alpha, bool hasalpha,
                                                  Material& material) {
    try {
        const ktxconvert::Size size = ReadSize(jpg);
        const TextureDecoderTarget target{material.Name(), size.width, size.height};
        // Checked before the conversion, because the output buffers have a fixed budget.
        if (!Fits(target, 2, "ConvertToRGBImpl")) return {};
        return Apply565(ConvertTo565(target, jpg, alpha, hasalpha, Immortal<MainThreadBuffers>()), material);
    } catch (const std::exception& failure) {
        YLog::LogWarning("ConvertToRGBImpl failed, ex = {0}", failure.what());
        return {};
    }
}

void RGBConvert::ConvertToRGB(std::string_view jpg, std::string_view alpha, bool hasalpha, Material& material) {
    ConvertToRGBImpl(jpg, alpha, hasalpha, material);
}

void RGBConvert::ConvertToRGBByScene(std::string_view jpg, std::string_view alpha, bool hasalpha, Material& material,
                                     TextureMap& textures, const std::string& name, const std::string& alpha_name) {
    // With all the needed textures live in the map, nothing is decoded. If the main texture is
    // known but the alpha is not, both are decoded again: the material ends up with the new pair,
    // while the map keeps its live main texture and gains just the alpha.
    if (Texture2D* known = FindLive(textures, name)) {
        material.SetMainTexture(known);
        if (!hasalpha) return;
        if (Texture2D* known_alpha = FindLive(textures, alpha_name)) {
            return material.SetTexture(kAlphaProperty, known_alpha);
        }
    }
    const Textures made = ConvertToRGBImpl(jpg, alpha, hasalpha, material);
    // Also replaces an entry whose texture has been destroyed.
    if (made.main && !FindLive(textures, name)) textures[name] = made.main;
    if (made.alpha && !FindLive(textures, alpha_name)) textures[alpha_name] = made.alpha;
}

void RGBConvert::AddMultiDecodeInfo(const std::string& key, std::string name, Material* material, Bytes jpg,
                                    Bytes alpha, bool is_mask, bool is_share_tex) {
    try {
        // Measured before the bytes are moved away. An image that cannot be measured is never
        // filed, so the key's other textures go on without it.
        const ktxconvert::Size size = ReadSize(jpg);
        const TextureDecoderTarget target{std::move(name), size.width, size.height, is_mask, is_share_tex, material};
        TexDecoder::Instance().AddDecodeRequestInfo(key, {target, std::move(jpg), std::move(alpha)});
    } catch (const std::exception& failure) {
        YLog::LogWarning("AppendMultiDecode failed, ex = {0}", failure.what());
    }
}

void RGBConvert::StartMultiDecode(const std::string& key, TexDecodeType type, TexDecodePriority priority) {
    TexDecoder::Instance().StartDecodeRequest(key, type, priority);
}

RGBConvert::Response RGBConvert::ConvertToRGBByThread(const TextureDecoderRequestInfo& request) {
    // An image that is too big yields no response, yet it does not count as a failure: the key's
    // remaining textures are still converted.
    if (!Fits(request, 2, "ConvertToRGBByThread")) return std::nullopt;
    const bool has_alpha = !request.Alpha_buf.empty();
    return ConvertTo565(request, request.Jpg_buf, request.Alpha_buf, has_alpha, Immortal<WorkerBuffers>());
}

RGBConvert::Response RGBConvert::GeneratePngFrom2JpgByThread(const TextureDecoderRequestInfo& request) {
    if (!Fits(request, 4, "GeneratePngFrom2JpgByThread")) return std::nullopt;
    // The same buffer as for RGB565, here filled at four bytes a pixel, hence the check with 4
    // above.
    Bytes& out = Immortal<WorkerBuffers>().rgb;
    const bool has_alpha = !request.Alpha_buf.empty();
    ktxconvert::GeneratePngFrom2Jpg(request.Jpg_buf, request.Alpha_buf, request.Width, request.Height, has_alpha, out);
    // Out_alpha stays empty, since this route makes a single RGBA32 texture.
    return TextureDecoderResponseInfo{request, out};
}

void RGBConvert::DecodeTexCallBack(const TexDecoderResult& result) {
    if (result.DecodeType == TexDecodeType::RGB565) return DecodeRGB565CallBack(result);
    DecodeJpg2PngCallBack(result);
}

void RGBConvert::DecodeJpg2PngCallBack(const TexDecoderResult& result) {
    // Lives for this one result, so textures that are not shared are never reused by name in a
    // later one.
    TextureMap own;
    for (const TextureDecoderResponseInfo& response : result.Response_list) {
        // The material may have been destroyed while its image was waiting; then no texture is
        // made.
        if (!response.Mat) continue;
        // Indexing adds an empty entry for a new name, which the next step fills. For a shared
        // name that is already live, the new pixels are ignored and the existing texture is used.
        Ref<Texture2D>& texture = (response.Is_share_tex ? Immortal<ShareTexEffectTexDic>() : own)[response.Tex_name];
        if (!texture) texture = TexMemCopy(response);
        response.Mat->SetTexture(response.Is_mask ? kMaskProperty : Material::MainTextureId(), texture);
    }
    // Comes after the textures are set, and also for an empty result, so the owner hears of
    // completion even if no image could be used.
    if (result.AllDecodeComplete) AssetHooks::Get().effect_decoded(result);
}

void RGBConvert::DecodeRGB565CallBack(const TexDecoderResult& result) {
    for (const TextureDecoderResponseInfo& response : result.Response_list) {
        if (response.Mat) Apply565(response, *response.Mat);
    }
    if (result.AllDecodeComplete) AssetHooks::Get().model_decoded(result.KeyName);
}

Ref<Texture2D> RGBConvert::TexMemCopy(const TextureDecoderResponseInfo& response) {
    return MakeTexture(response.Tex_name, response, TextureFormat::RGBA32, response.Out_rgb);
}

}  // namespace vyr
