/*
 * Works out the physical size of the screen and fetches a single texture from a packaged bundle.
 */
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/texture/texture.h"

namespace vyr {

float Util::GetDeviceScreenSize() {
    constexpr float kAssumedDpi = 100;
    const int squared_diagonal = Screen::Width() * Screen::Width() + Screen::Height() * Screen::Height();
    const float dpi = Screen::Dpi();
    // A reported density of 0 would divide by zero, so 100 stands in: 1920 by 1080 then gives
    // about 22 inches.
    return std::sqrt(static_cast<float>(squared_diagonal)) / (dpi == 0 ? kAssumedDpi : dpi);
}

Texture* Util::GetPlatformBundleTexture(std::string_view path, std::string_view key) {
    std::optional<Bytes> bytes = FileHelperEx::ReadAllBytesInStreamingAsset(path);
    const auto bundle = bytes ? AssetBundle::OpenMemory(std::move(*bytes)) : nullptr;
    if (!bundle) return nullptr;
    const Ref<Texture> texture = bundle->Load<Texture>(key);
    // False spares the texture just loaded, which is still to be returned.
    bundle->Unload(/*destroy_loaded=*/false);
    return texture;
}

}  // namespace vyr
