/*
 * Makes text assets by taking over the source's bytes, and shows them as text.
 */
#include "platform/engine/assets/text_asset.h"

#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(TextAsset) {}

const AssetKind kTextKind(TextAsset::StaticClass(), [](AssetSource& source) -> Ref<Asset> {
    return MakeAsset<TextAsset>(std::move(source.Data()));
});

// The view points into mData, so it must not outlive the data.
std::string_view TextAsset::Text() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return std::string_view(mData).substr(mData.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

}  // namespace vyr
