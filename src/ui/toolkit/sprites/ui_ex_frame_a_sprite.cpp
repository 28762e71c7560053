/*
 * Drives a sprite that names its atlas and plays a list of frames. `SetAtlasName` drops the old
 * binding and sets `dirty`; the next update runs `OnStart` again, which asks for the atlas itself
 * or queues the widget with the resource manager. `InitAtlas` leads to `InitAfterLoadAtlas`, which
 * binds the atlas, sees to the gray material and runs the load callbacks. `mSpriteCount` is kept
 * apart from the public `mSprites` and can differ from its size until it is next refreshed.
 */
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/sprites/gray_material.h"

namespace vyr {

Event<UIExFrameASprite*, const std::string&>& UIExFrameASprite::ReduceAtlasCountHandler =
    Immortal<Event<UIExFrameASprite*, const std::string&>>();

VYR_DESCRIBE(UIExFrameASprite) {
    type.Field("atlasName", &UIExFrameASprite::mAtlasName)
        .Field("sprites", &UIExFrameASprite::mSprites)
        .Field("playStyle", &UIExFrameASprite::mPlayStyle)
        .Field("intervalSec", &UIExFrameASprite::mIntervalSec)
        .Field("gray", &UIExFrameASprite::mGray)
        .Field("PerfectAfterLoad", &UIExFrameASprite::PerfectAfterLoad)
        .Field("ignoreBatch", &UIExFrameASprite::ignoreBatch);
}

UIExFrameASprite* UIExFrameASprite::Create(const std::string& name, SceneObject* parent) {
    auto* created = CreateUiObject(name, parent).AddComponent<UIExFrameASprite>();
    created->PerfectAfterLoad = true;
    return created;
}

UIExFrameASprite* UIExFrameASprite::Create(const std::string& name, SceneObject* parent, const std::string& atlas,
                                           const std::string& sprite) {
    if (!parent) return nullptr;
    UIExFrameASprite* widget = ResCommon::instance().getSpriteFromPool();
    if (widget) {
        PlaceUiObject(widget->GetSceneObject(), parent);
        widget->GetTransform().SetLocalScale(Vector3(1));
        widget->GetSceneObject().SetName(name);
        widget->PerfectAfterLoad = true;
        widget->ParentHasChanged();
    } else {
        widget = Create(name, parent);
    }
    // The atlas has to come before the picture, because a new atlas name clears the frames and the
    // shown name.
    widget->SetAtlasName(atlas);
    widget->SetSpriteName(sprite);
    widget->SetDepth(NextDepthUnder(parent));
    return widget;
}

void UIExFrameASprite::SetAtlasName(const std::string& name) {
    if (name == mAtlasName) return;
    Clear();
    mAtlasName = name;
    ShowSprite("");
    dirty = true;
    MarkAsChanged();
}

void UIExFrameASprite::Clear() {
    // This is read before the atlas is let go, so that the handler is told only when one was
    // bound. `mAtlasName` must still be the old name here, which is why `SetAtlasName` renames
    // after clearing.
    const bool was_bound = Atlas();
    SetAtlas(nullptr);
    std::exchange(resLoadCallback, {}).Dispose();
    mSprites.clear();
    if (was_bound) ReduceAtlasCountHandler(this, std::string(mAtlasName));
}

void UIExFrameASprite::SetSpriteName(const std::string& name) {
    ShowSprite(name);
    if (mSprites.empty()) mSprites.resize(mSpriteCount = 1);
    mSprites[0] = name;
}

void UIExFrameASprite::AddSprite(const std::string& name) {
    // Without frames, a picture that is already shown becomes the first one: showing "a" and
    // adding "b" gives "a", "b". If nothing is shown, the new name is shown and becomes the only
    // frame.
    if (mSprites.empty() && ShownSprite().empty()) {
        ShowSprite(name);
    } else if (mSprites.empty()) {
        mSprites.push_back(ShownSprite());
    }
    mSprites.push_back(name);
    mSpriteCount = SpriteCount();
}

void UIExFrameASprite::ChangeSprite(int index, const std::string& name) {
    if (index < 0 || index >= SpriteCount()) return;
    mSprites[index] = name;
    // With several frames, the new name is seen only when the animation next reaches it.
    if (SpriteCount() == 1) ShowSprite(name);
}

void UIExFrameASprite::RemoveSprite(const std::string& name) {
    if (const auto found = std::ranges::find(mSprites, name); found != mSprites.end()) mSprites.erase(found);
    mSpriteCount = SpriteCount();
    if (mSprites.empty()) ShowSprite("");
}

void UIExFrameASprite::InitAtlas() {
    if (mAtlasName.empty() || (Atlas() && !dirty)) return;
    // The widget may be gone or renamed by the time the atlas arrives, so the callback holds a
    // handle and asks again by the current name. A null answer, here or from the direct call
    // below, is ignored by `InitAfterLoadAtlas`.
    const auto on_loaded = [self = Handle(this)] {
        if (!self || self->mAtlasName.empty()) return;
        self->InitAfterLoadAtlas(ResCommon::instance().getAtlas(&self->GetSceneObject(), self->mAtlasName, {}));
    };
    InitAfterLoadAtlas(ResCommon::instance().getAtlas(&GetSceneObject(), std::string(mAtlasName), on_loaded));
}

void UIExFrameASprite::InitAfterLoadAtlas(UIAtlas* atlas) {
    if (!atlas || !IsAlive()) return;
    SetAtlas(atlas);
    MarkAsChanged();
    if (mGray) InitGray();
    OnInit();
    ResLoadCallback();
    // The call goes through a local copy, so a callback that assigns another function does not
    // overwrite the one that is running.
    if (const lua::Function callback = resLoadCallback) callback();
}

void UIExFrameASprite::OnInit() {
    if (mSprites.empty() || !Atlas()) return;
    // Content may give only the frames.
    if (ShownSprite().empty()) ShowSprite(mSprites[0]);
    if (PerfectAfterLoad && GetType() != Type::Sliced) {
        // The anchors are put back after the resize, so taking the picture's size cannot leave
        // them changed.
        const auto anchors = std::tuple(leftAnchor, bottomAnchor, rightAnchor, topAnchor);
        MakePixelPerfect();
        std::tie(leftAnchor, bottomAnchor, rightAnchor, topAnchor) = anchors;
    }
    Play();
}

void UIExFrameASprite::SetGray(bool gray) {
    if (Change(mGray, gray)) InitGray();
}

void UIExFrameASprite::InitGray() {
    UIAtlas* atlas = Atlas();
    // Without an atlas there is nothing to do yet; `InitAfterLoadAtlas` comes back here once one
    // is bound.
    if (!atlas || !atlas->GetTexture()) return;
    if (!atlas->GrayMaterial()) {
        const Material* material = atlas->SpriteMaterial();
        atlas->SetGrayMaterial(MakeGrayMaterial(FindGrayShader(material->GetShader()), atlas->GetTexture(), material));
    }
    RebindPanel();
}

Material* UIExFrameASprite::GetMaterial() const {
    return mGray && Atlas() ? Atlas()->GrayMaterial() : UISprite::GetMaterial();
}

void UIExFrameASprite::OnCreate() {
    SetAtlas(nullptr);
}

void UIExFrameASprite::OnStart() {
    // `OnInit` and `InitAtlas` can run callbacks, so the name is kept to tell afterwards whether
    // it was changed. If it was, `dirty` stays set and the next update asks for the new atlas.
    const std::string requested = mAtlasName;
    OnInit();
    if (ignoreBatch) {
        InitAtlas();
    } else if (dirty && !mAtlasName.empty()) {
        ResCommon::instance().pushSpriteIntoCreateContentList(*this);
    }
    dirty = mAtlasName != requested;  // A callback may have named another atlas.
    mSpriteCount = SpriteCount();
    UISprite::OnStart();
}

void UIExFrameASprite::OnUpdate() {
    if (dirty) OnStart();
    if (!mStopPlaying && mSpriteCount >= 2 && mPlayStyle != PlayStyle::None) Animate();
}

void UIExFrameASprite::Animate() {
    mSecTime += Time::DeltaTime();
    if (mSecTime <= mIntervalSec) return;
    // The surplus time is dropped, and one update advances by at most one frame. At an interval of
    // 0.3333 and updates of 0.1 seconds, the fourth update brings the sum to 0.4, so each frame
    // lasts 0.4 seconds.
    mSecTime = 0;
    if (++currentFrame >= mSpriteCount) {
        // The last frame stays visible, but `currentFrame` is left past the end, so playing once
        // more needs `ResetToBegin` first.
        if (mPlayStyle != PlayStyle::Loop) return Stop();
        currentFrame = 0;
    }
    // The list may have become shorter than `mSpriteCount`, for instance through `Clear`, so the
    // index is checked against its real size.
    if (currentFrame < SpriteCount()) ShowSprite(mSprites[currentFrame]);
}

}  // namespace vyr
