#pragma once

#include "platform/engine/object/asset.h"
#include "platform/lua/reference.h"
#include "ui/toolkit/sprites/ui_basic_sprite.h"

namespace vyr {

class RenderTexture;

/// Shows a whole texture: one that it is given, or an icon that it names and that is loaded on demand. It can show it
/// gray or blurred. Changing the name or the path destroys the widget's material, but never its texture.
///
/// Fields: "mainTexture", "material", "shader", "textureName", "texturePath", "uvRect", "border", "fixedAspect",
/// "gray", "blur", "power", "radius", "iterations".
class UITexture final : public UIBasicSprite {
    VYR_CLASS(UITexture, UIBasicSprite);

public:
    static UITexture* Create(const std::string& textureName, SceneObject* parent, const std::string& texturePath);
    static UITexture* Create(const std::string& name, SceneObject* parent, const std::string& texturePath, int width,
                             int height);

    /// When an icon arrives that had to be loaded; for one at hand, only when it is gray or blurred.
    lua::Function ResLoadCallback;
    /// The icon is yet to be asked for.
    bool dirty = true;
    /// The blurred copy is smaller by 2 to this power.
    int power = 2;
    float radius = 5;
    int iterations = 2;
    std::string mShaderName;

    WidgetType widgetType() const override { return WidgetType::Texture; }

    const std::string& TextureName() const { return mTextureName; }
    void SetTextureName(const std::string& name) { ChangeSprite(name, mPath); }
    /// The folder of the icon.
    const std::string& TexturePath() const { return mPath; }
    void SetTexturePath(const std::string& path) { ChangeSprite(mTextureName, path); }
    void ChangeSprite(const std::string& textureName, const std::string& texturePath);
    /// Asks for the icon unless it has a texture.
    void GetTexture();
    void InitAfterResLoad();
    /// Destroys its materials and the blurred copy, and forgets the texture and the shaders.
    void Clear();

    // These three give what is drawn with, so the gray or blurred stand-ins while those are on.
    Texture* MainTexture() const override;
    Material* GetMaterial() const override;
    Shader* GetShader() const override;
    void SetMainTexture(Texture* texture);
    void SetMaterial(Material* material);
    void SetShader(Shader* shader);
    const std::string& ShaderName() const { return mShaderName; }
    /// An unknown name changes nothing.
    void SetShaderName(const std::string& name);

    bool Gray() const { return mGray; }
    void SetGray(bool gray);
    void InitGray();
    bool Blur() const { return mBlur; }
    /// On: replaces the texture by a blurred copy. Off: asks for the icon again.
    void SetBlur(bool blur);
    void InitBlur();

    Rect UvRect() const { return mUvRect; }
    void SetUvRect(Rect rect) { Change(mUvRect, rect); }
    Vector4 Border() const override { return mBorder; }
    void SetBorder(Vector4 border) { Change(mBorder, border); }
    /// Draws only on as much of the rectangle as keeps the texture's shape.
    bool FixedAspect() const { return mFixedAspect; }
    void SetFixedAspect(bool fixed) { Change(mFixedAspect, fixed); }
    void SetSize(int width, int height) { SetDimensions(width, height); }
    Box DrawingBox() const override;
    void MakePixelPerfect() override;

    UITexture();
    ~UITexture() override;

private:
    /// The texture without the gray or blurred stand-in.
    Texture* SourceTexture() const;
    /// Brings the gray material and the draw call in line with a new texture, material or shader.
    void LookChanged();
    void OnFill(UIGeometry& geometry) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnRelease() override { Clear(); }

    Ref<Texture> mTexture;
    Ref<Material> mMat;
    mutable Ref<Shader> mShader;
    mutable Ref<Shader> mGrayShader;
    Ref<Material> grayMaterial;
    Ref<RenderTexture> blurTexture;
    std::string mTextureName;
    std::string mPath;
    Rect mUvRect{0, 0, 1, 1};
    Vector4 mBorder;
    bool mOwnsMaterial = false;  ///< One that content gave it is shared with its clones.
    bool mFixedAspect = false;
    bool mGray = false;
    bool mBlur = false;
};

}  // namespace vyr
