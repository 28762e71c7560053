#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/gl/name.h"

namespace vyr {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

/// The scale (xy) and offset (zw) that leave texture coordinates as they are.
inline const Vector4 kWholeTexture{1, 1, 0, 0};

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
    /// 0 until it is first used.
    uint32_t DeviceName() const { return mTexture.Peek(); }

protected:
    /// Throws `Error` for a size that no `Image` may have, before there is an object to take back.
    struct Size {
        Size(int width, int height);
        int width, height;
    };

    Texture(Size size, bool mipmaps);
    void DropStorage();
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
