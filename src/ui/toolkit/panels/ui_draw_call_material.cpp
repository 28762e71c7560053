// The material that a draw call draws with: a copy of its widgets', with the shader variant and the values that clip.

#include <glm/common.hpp>

#include "platform/base/text.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

// Keeps a draw call's own copy of its base material in step with the panel's clipping. The setters
// only record a change or pass a texture on; `OnWillRender` does the work before a drawing. It
// first has `UpdateMaterials` rebuild the copy if the look, the clip count or the use of a clip
// texture differs, then lets the `onRender` handlers touch it, and last writes the clip areas into
// it. `mClipCount`, `mTextureClip` and `mLegacyShader` carry the choice of shader from the rebuild
// to that last step.
constexpr char kDefaultShader[] = "Unlit/Transparent Colored";
constexpr char kFallbackShader[] = "S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel";
constexpr std::string_view kHidden = "Hidden/";
/// Stands in for a size or a softness of 0.
constexpr float kTiny = 0.001f;

struct ClipProperties {
    // The fourth range is not a slip: shaders declare it under that name.
    PropertyId range[UIDrawCall::kMaxClipCount] = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4"};
    // These keep the plain numbering, so slot 3 pairs "_ClipRange4" with "_ClipArgs3".
    PropertyId args[UIDrawCall::kMaxClipCount] = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};
    PropertyId texture = "_ClipTex";
    PropertyId sharpness = "_ClipSharpness";
};

/// The name of the unclipped shader that `name` is a variant of.
std::string PlainShaderName(std::string name) {
    name = ReplaceAll(name, "GUI/Text Shader", "Unlit/Text");
    // Takes off a clip count, which is one digit from 1 to 9 after a space. "Hidden/Unlit/Text 2"
    // becomes "Hidden/Unlit/Text" here and "Unlit/Text" after the next step.
    if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '9') {
        name.resize(name.size() - 2);
    }
    if (name.starts_with(kHidden)) name.erase(0, kHidden.size());
    return ReplaceAll(ReplaceAll(name, " (SoftClip)", ""), " (TextureClip)", "");
}

}  // namespace

Material* UIDrawCall::BaseMaterial() const {
    return mBaseMaterial;
}

Texture* UIDrawCall::MainTexture() const {
    return mTexture;
}

Shader* UIDrawCall::GetShader() const {
    return mShader;
}

Material* UIDrawCall::DynamicMaterial() const {
    return mDynamicMaterial;
}

void UIDrawCall::SetLook(Material* material, Texture* texture, Shader* shader) {
    // Only another material or shader calls for a new copy; a texture goes into the present one.
    // `|=` keeps a rebuild that is already pending.
    mRebuildMaterial |= mBaseMaterial != material || mShader != shader;
    mBaseMaterial = material;
    mShader = shader;
    SetMainTexture(texture);
}

void UIDrawCall::SetMainTexture(Texture* texture) {
    mTexture = texture;
    if (mDynamicMaterial) mDynamicMaterial->SetMainTexture(texture);
}

void UIDrawCall::MaterialChanged(const Material& material) {
    for (UIDrawCall* draw_call : ActiveList()) {
        if (draw_call->BaseMaterial() != &material) continue;
        // Replaces even a shader that `SetLook` gave: `FindClippedShader` prefers `mShader` to the
        // material's own, so an old one would hide the change.
        draw_call->mShader = material.GetShader();
        draw_call->mRebuildMaterial = true;
    }
}

void UIDrawCall::UpdateMaterials() {
    if (!mPanel) return;
    const int clip_count = std::min(mPanel->ClipCount(), kMaxClipCount);
    const bool texture_clip = mPanel->GetClipping() == UIPanel::Clipping::TextureMask;
    // The exchange stands first so that the flag is cleared whichever condition holds. The count
    // is capped: going from 4 to 6 clipping panels gives 4 both times and rebuilds nothing.
    if (std::exchange(mRebuildMaterial, false) || clip_count != mClipCount || texture_clip != mTextureClip) {
        mClipCount = clip_count;
        mTextureClip = texture_clip;
        RebuildMaterial();
    }
    if (mRenderer->SharedMaterial() != mDynamicMaterial) mRenderer->SetSharedMaterials({mDynamicMaterial});
}

Shader* UIDrawCall::FindClippedShader() {
    const Shader* own = mShader || !mBaseMaterial ? mShader.Get() : mBaseMaterial->GetShader();
    const std::string name = PlainShaderName(own ? own->Name() : kDefaultShader);
    mLegacyShader = false;
    if (mTextureClip) return FindUiShader(Format("Hidden/{0} (TextureClip)", name));
    if (mClipCount == 0) return FindUiShader(name);
    // With two clip areas, "Unlit/Text" is sought as "Hidden/Unlit/Text 2", then as "Unlit/Text
    // 2". Only a single area may fall back to the " (SoftClip)" variant.
    if (Shader* shader = FindUiShader(Format("Hidden/{0} {1}", name, mClipCount))) return shader;
    if (Shader* shader = FindUiShader(Format("{0} {1}", name, mClipCount))) return shader;
    mLegacyShader = mClipCount == 1;
    return mLegacyShader ? FindUiShader(name + " (SoftClip)") : nullptr;
}

void UIDrawCall::RebuildMaterial() {
    // Emptying the member first means that the early return below leaves it null, which
    // `OnWillRender` tests for.
    DestroyNow(std::exchange(mDynamicMaterial, {}));
    Shader* shader = FindClippedShader();
    if (!shader) shader = FindUiShader(kFallbackShader);
    if (!shader && !mBaseMaterial) return UIHelper::Log("{0} has neither a material nor a shader to draw with", Name());

    mDynamicMaterial = mBaseMaterial ? mBaseMaterial->Clone() : MakeAsset<Material>(shader);
    mDynamicMaterial->SetName("[Vela] " + mDynamicMaterial->Name());
    mDynamicMaterial->SetRenderQueue(mRenderQueue);
    if (mTexture) mDynamicMaterial->SetMainTexture(mTexture);
    mMesh->SetName(mBaseMaterial ? mDynamicMaterial->Name() : "[Vela] Mesh");
    if (shader) {
        mDynamicMaterial->SetShader(shader);
    } else if (mClipCount > 0) {
        UIHelper::Log("{0} shader doesn't have a clipped shader version for {1} clip regions", mBaseMaterial->Name(),
                      mClipCount);
    }
}

// A shader turns a vertex by the sine and cosine in `args.zw`, multiplies it by `range.zw` and adds `range.xy`. The
// clip area is then -1..1, and `args.xy` says how steeply it fades in from its edges.
void UIDrawCall::WriteClipping(Material& material) {
    const auto& names = Immortal<ClipProperties>();
    if (mTextureClip) material.SetTexture(names.texture, mPanel->ClipTexture());
    int slot = 0;
    // Slots fill from this panel outwards, and panels that don't clip take none. The cap therefore
    // drops the outermost areas.
    for (const UIPanel* clipper = mPanel; clipper && slot < mClipCount; clipper = clipper->ParentPanel()) {
        if (!clipper->HasClipping()) continue;
        const Matrix4x4 to_clipper = RelativeMatrix(&mPanel->GetTransform(), &clipper->GetTransform());
        const Vector2 x_axis = Normalized(Vector2(to_clipper[0]));
        // The y scale is measured along the normal of the x axis and keeps its sign, so a mirrored
        // panel stays mirrored in the clip space.
        const Vector2 scale{Length(Vector2(to_clipper[0])), Dot(Vector2(to_clipper[1]), {-x_axis.y, x_axis.x})};
        // The draw call sits at the snapped position, so the clip origin has to include the same
        // shift.
        const Vector2 origin = TransformPoint(to_clipper, {mPanel->mSnapOffset, 0});

        const Box area = clipper->LocalBox();
        const Vector2 half = glm::max(area.Size() * 0.5f, kTiny);
        const bool is_soft = clipper->GetClipping() == UIPanel::Clipping::SoftClip;
        const Vector2 sharpness = half / glm::max(is_soft ? clipper->ClipSoftness() : Vector2(), kTiny);
        // For an area 200 wide centred at x = 100, with origin 0 and scale 1, this gives -1 and
        // 0.01: a vertex at x = 200 lands on 1, the right edge. A softness of 4 makes the x
        // sharpness 100 / 4 = 25.
        material.SetVector(names.range[slot], {(origin - area.Center()) / half, scale / half});
        material.SetVector(names.args[slot++], {sharpness, x_axis.y, x_axis.x});
        if (mLegacyShader) material.SetVector(names.sharpness, {sharpness, 0, 0});

        // A z part in either axis means the panels don't lie in parallel planes, which a flat
        // rotation and scale can't express.
        const bool is_tilted = std::abs(to_clipper[0].z) + std::abs(to_clipper[1].z) > kTiny;
        if (is_tilted && !std::exchange(mReportedTilt, true)) {
            return UIHelper::Log("Panel can only be clipped properly if X and Y rotation is left at 0");
        }
    }
}

void UIDrawCall::OnWillRender(Camera&) {
    UpdateMaterials();
    if (mDynamicMaterial) onRender(mDynamicMaterial);
    // Comes after the handlers, so the clip values win over what they set under the same names.
    if (mDynamicMaterial && mPanel) WriteClipping(*mDynamicMaterial);
}

}  // namespace vyr
