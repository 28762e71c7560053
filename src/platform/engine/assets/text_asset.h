#pragma once

#include "platform/base/text.h"
#include "platform/engine/object/asset.h"

namespace vyr {

/// The content of a file, text or binary.
class TextAsset final : public Asset {
    VYR_CLASS(TextAsset, Asset);

public:
    explicit TextAsset(Bytes data) : mData(std::move(data)) {}

    const Bytes& Data() const { return mData; }
    /// The data without a byte-order mark.
    std::string_view Text() const;
    size_t MemorySize() const override { return Asset::MemorySize() + mData.size(); }

private:
    void OnDestroy() override { Bytes().swap(mData); }

    Bytes mData;
};

}  // namespace vyr
