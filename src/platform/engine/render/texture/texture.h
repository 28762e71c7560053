#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/gl/name.h"

namespace vyr {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

/// A picture that shaders can sample. Coordinate (0, 0) is its bottom left corner.
/// Fields: "filterMode", "wrapMode".
class Texture : public Asset {
    VYR_CLASS(Texture, Asset);

public:
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vector2 TexelSize() const { return {1.0f / mWidth, 1.0f / mHeight}; }

    FilterMode Filter() const { return mFilter; }
    void SetFilter(FilterMode filter) { mFilter = filter, mSamplingStale = true; }
    TextureWrap Wrap() const { return mWrap; }
    void SetWrap(TextureWrap wrap) { mWrap = wrap, mSamplingStale = true; }

    /// For the renderer: binds it, up to date, to the active texture unit.
    void Bind();

protected:
    /// Throws `Error` for a size that no `Image` may have.
    Texture(int width, int height, bool mipmaps);
    /// Brings the storage of the bound texture up to date.
    virtual void Upload() = 0;
    void OnDestroy() override;

    gl::Name<gl::Kind::Texture> mTexture;
    int mWidth;
    int mHeight;
    const bool mMipmaps;

private:
    FilterMode mFilter = FilterMode::Bilinear;
    TextureWrap mWrap = TextureWrap::Repeat;
    bool mSamplingStale = true;
};

}  // namespace vyr
