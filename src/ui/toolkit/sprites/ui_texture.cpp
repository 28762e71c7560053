/*
 * Shows a texture that is named by a path or set directly, and draws it plain, gray or blurred.
 * `ChangeSprite` clears the widget and marks it dirty, the next update queues it with the resource
 * manager, and `GetTexture` asks for the picture; `InitAfterResLoad` then makes the gray or
 * blurred form. `MainTexture`, `GetMaterial` and `GetShader` choose what is drawn by the gray and
 * blur flags. The gray material is derived from the current texture and shader, so it has to be
 * destroyed when either is replaced, which is mostly left to `LookChanged`.
 */
#include "ui/toolkit/sprites/ui_texture.h"

#include <glm/common.hpp>

#include "assets/toolkit_hooks/res_common.h"
#include "foundation/log/debugger.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/gray_material.h"
#include "ui/toolkit/sprites/texture_blur.h"

namespace vyr {
namespace {

constexpr char kDefaultShader[] = "Unlit/Transparent Colored";
constexpr char kDefaultGrayShader[] = "Unlit/Transparent Colored_Gray";
constexpr char kBlurShader[] = "Hidden/Blur Behind/Blur";

Vector2 SizeOf(const Texture& texture) {
    return {texture.Width(), texture.Height()};
}

}  // namespace

VYR_DESCRIBE(UITexture) {
    type.Field("mainTexture", &UITexture::mTexture)
        .Field("material", &UITexture::mMat)
        .Field("shader", &UITexture::mShader)
        .Field("textureName", &UITexture::mTextureName)
        .Field("texturePath", &UITexture::mPath)
        .Field("uvRect", &UITexture::mUvRect)
        .Field("border", &UITexture::mBorder)
        .Field("fixedAspect", &UITexture::mFixedAspect)
        .Field("gray", &UITexture::mGray)
        .Field("blur", &UITexture::mBlur)
        .Field("power", &UITexture::power)
        .Field("radius", &UITexture::radius)
        .Field("iterations", &UITexture::iterations);
}

UITexture::UITexture() = default;
UITexture::~UITexture() = default;

UITexture* UITexture::Create(const std::string& textureName, SceneObject* parent, const std::string& texturePath) {
    auto* widget = CreateUiObject(textureName, parent).AddComponent<UITexture>();
    widget->ChangeSprite(textureName, texturePath);
    return widget;
}

UITexture* UITexture::Create(const std::string& name, SceneObject* parent, const std::string& texturePath, int width,
                             int height) {
    UITexture* widget = Create(name, parent, texturePath);
    if (width > 0 && height > 0) widget->SetSize(width, height);
    return widget;
}

void UITexture::ChangeSprite(const std::string& textureName, const std::string& texturePath) {
    if (textureName == mTextureName && texturePath == mPath) return;
    mTextureName = textureName;
    mPath = texturePath;
    dirty = true;
    Clear();
}

void UITexture::OnStart() {
    // For a texture that came with the layout.
    if (mGray) InitGray();
    if (mBlur) InitBlur();
    UIBasicSprite::OnStart();
}

void UITexture::OnUpdate() {
    // The flag is cleared before the widget is queued, so each change queues it once.
    if (std::exchange(dirty, false)) ResCommon::instance().pushTextureIntoCreateContentList(*this);
}

void UITexture::GetTexture() {
    dirty = false;
    if (mPath.empty() || mTextureName.empty() || MainTexture()) return;
    // The lambda captures nothing, so the load callback can carry a copy of it and repeat the
    // request once the picture is loaded, this time without a callback.
    const auto request = [](UITexture& widget, voidDelegate on_loaded) {
        ResCommon::instance().getIcon(widget, std::string(widget.mTextureName), std::string(widget.mPath),
                                      std::move(on_loaded));
    };
    request(*this, [self = Handle(this), request] {
        // The handle is tested before each step, because the widget may be gone when the load ends
        // and the request itself may run other code.
        if (self) request(*self, {});
        if (self) self->InitAfterResLoad();
    });
    // The request may have set the texture at once. If it did not, `InitAfterResLoad` finds
    // neither texture nor material and returns.
    if (IsAlive() && (mGray || mBlur)) InitAfterResLoad();
}

void UITexture::InitAfterResLoad() {
    if (!mTexture && !mMat) return;
    MarkAsChanged();
    if (mGray) InitGray();
    if (mBlur) InitBlur();
    if (const lua::Function callback = ResLoadCallback) callback();
}

void UITexture::Clear() {
    DestroyNow(blurTexture);
    // Only a material that came through `SetMaterial` is destroyed; one that was read as a field
    // is merely let go.
    if (std::exchange(mOwnsMaterial, false)) DestroyNow(mMat);
    blurTexture = nullptr, mMat = nullptr, mTexture = nullptr, mShader = nullptr, mGrayShader = nullptr;
    LookChanged();
}

Texture* UITexture::SourceTexture() const {
    return mTexture || !mMat ? mTexture.Get() : mMat->MainTexture();
}

Texture* UITexture::MainTexture() const {
    // Until the gray material exists this is null, so nothing is drawn rather than the coloured
    // picture. The same holds for a blur that is not made yet.
    if (mGray) return grayMaterial ? grayMaterial->MainTexture() : nullptr;
    return mBlur ? blurTexture.Get() : SourceTexture();
}

Material* UITexture::GetMaterial() const {
    return mGray ? grayMaterial : mMat;
}

Shader* UITexture::GetShader() const {
    Ref<Shader>& shader = mGray ? mGrayShader : mShader;
    // A shader that was set or found earlier comes first, then the material's, then the default
    // for the gray or plain state. The default is remembered, but the material's is not, so a
    // later change of that shader is still seen.
    if (const Material* material = GetMaterial(); !shader && material) return material->GetShader();
    if (!shader) shader = FindUiShader(mGray ? kDefaultGrayShader : kDefaultShader);
    if (!shader) Debugger::Log("this shader is null: {0}", Name());
    return shader;
}

void UITexture::LookChanged() {
    DestroyNow(std::exchange(grayMaterial, {}));
    // Both sort the widget anew in its panel, and so have it seek a draw call for its new look.
    mGray ? InitGray() : RebindPanel();
    CreatePanel();
}

void UITexture::SetMainTexture(Texture* texture) {
    if (texture == mTexture) return;
    mTexture = texture;
    UIDrawCall* draw_call = DrawCall();
    // A dirty draw call may have gained widgets since they were counted.
    const bool is_alone = draw_call && draw_call->widgetCount == 1 && !draw_call->isDirty;
    // Swapping the texture in place spares a new draw call, but it would change the picture of any
    // other widget in the same one. It is also limited to the plain look, where the texture alone
    // decides what is drawn.
    if (is_alone && texture && !mMat && !mGray && !mBlur) {
        draw_call->SetMainTexture(texture);
        // A gray material can be left over from before gray was turned off, and it still holds the
        // old texture.
        DestroyNow(std::exchange(grayMaterial, {}));
        MarkAsChanged();
    } else {
        LookChanged();
    }
}

void UITexture::SetMaterial(Material* material) {
    if (material == mMat) return;
    mMat = material;
    // From here on the widget owns the material, and `Clear` destroys it.
    mOwnsMaterial = true;
    // Forgetting both shaders lets `GetShader` fall back to the new material's.
    mShader = nullptr, mGrayShader = nullptr;
    LookChanged();
}

void UITexture::SetShader(Shader* shader) {
    const bool changed = shader != mShader;
    mShader = shader;
    mGrayShader = FindGrayShader(shader);
    mShaderName = shader ? shader->Name() : "";
    if (!changed) return;
    LookChanged();
    // A draw call that is looked up is not asked for its shader.
    if (Panel()) Panel()->DirtyPanel();
}

void UITexture::SetShaderName(const std::string& name) {
    Shader* shader = FindUiShader(name);
    if (!shader) return;
    // The material draws with its own shader, so it has to be switched along with the widget's.
    if (mMat) mMat->SetShader(shader);
    SetShader(shader);
    mShaderName = name;
}

void UITexture::SetGray(bool gray) {
    if (Change(mGray, gray)) InitGray();
}

void UITexture::InitGray() {
    Texture* texture = mBlur && blurTexture ? blurTexture.Get() : SourceTexture();
    // An existing gray material is kept, so turning gray off and on again reuses it. After a blur
    // it is made from the blurred texture, as `blurTexture` takes precedence above.
    if (mGray && !grayMaterial && texture) {
        grayMaterial =
            MakeGrayMaterial(mMat && !mTexture ? FindGrayShader(mMat->GetShader()) : GetShader(), texture, mMat);
    }
    RebindPanel();
}

void UITexture::SetBlur(bool blur) {
    if (std::exchange(mBlur, blur) != blur) LookChanged();
    if (blur) {
        InitBlur();
    } else {
        // `InitBlur` lets go of the source texture, so the plain picture has to be requested
        // again.
        dirty = true;
    }
}

void UITexture::InitBlur() {
    Shader* shader = FindUiShader(kBlurShader);
    Texture* source = SourceTexture();
    if (!shader || !source) return;
    // The blurred copy is made before `Clear`, which drops the source. With the source gone, a
    // second call returns above instead of blurring again, and the material and shader that were
    // set are gone as well.
    const Ref<RenderTexture> blurred = BlurTexture(*source, *shader, {power, radius, iterations});
    Clear();
    blurTexture = blurred;
    LookChanged();
}

Box UITexture::DrawingBox() const {
    Box box = LocalBox();
    if (const Texture* texture = mFixedAspect ? MainTexture() : nullptr) {
        // A texture of 200 by 100 in a box of 100 by 100 fits by 0.5 and by 1; the smaller one
        // gives a centred box of 100 by 50. `glm::abs` allows a mirrored `mUvRect`, and the lower
        // limit keeps the division defined.
        const Vector2 shape = glm::max(SizeOf(*texture) * glm::abs(Vector2(mUvRect.width, mUvRect.height)), 1e-6f);
        const Vector2 fit = box.Size() / shape;
        box = Box::Around(box.Center(), shape * std::min(fit.x, fit.y));
    }
    return RegionOf(box);
}

void UITexture::MakePixelPerfect() {
    if (const Texture* texture = MainTexture()) TakeNativeSize(SizeOf(*texture));
}

void UITexture::OnFill(UIGeometry& geometry) {
    const Texture* texture = MainTexture();
    if (!texture) return;
    const Box uv{{mUvRect.x, mUvRect.y}, {mUvRect.XMax(), mUvRect.YMax()}};
    // The picture's size is the part that `mUvRect` covers: a width of 2 on a texture 64 wide
    // counts as 128 pixels, which sets the size of a tile and the share that borders take.
    Fill(geometry, {uv, SizeOf(*texture) * glm::abs(uv.Size()), 1, GetShader()});
}

}  // namespace vyr
