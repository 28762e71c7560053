/*
 * Keeps a newest-first history of a moving blade's two ends and rebuilds a strip mesh from it in
 * each late update. Recording comes before drawing, so the strip starts at the blade's present
 * place. The renderer sits on a separate object, made when first needed and destroyed on
 * disabling.
 */
#include "platform/packages/weapon_trail/weapon_trail.h"

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/strip_builder.h"
#include "platform/engine/particles/tick_order.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Quads between the blade's places in two frames, so that a fast swing is still an arc.
constexpr int kSubdivisions = 4;

}  // namespace

VYR_DESCRIBE(WeaponTrail) {
    type.TickOrder(kAfterMovement)
        .Field("startPoint", &WeaponTrail::mStartPoint)
        .Field("endPoint", &WeaponTrail::mEndPoint)
        .Field("material", &WeaponTrail::mMaterial)
        .Field("time", &WeaponTrail::mTime)
        .Field("color", &WeaponTrail::mColor);
}

WeaponTrail::WeaponTrail() = default;
WeaponTrail::~WeaponTrail() = default;

void WeaponTrail::Init(Transform* start_point, Transform* end_point, Material* material) {
    mStartPoint = start_point;
    mEndPoint = end_point;
    mMaterial = material;
    // Samples of the former blade would otherwise be joined to the new one.
    mSamples.clear();
}

void WeaponTrail::OnLateUpdate() {
    Record();
    Draw();
}

void WeaponTrail::Record() {
    // An empty history gives Draw no rungs, so its division by `mTime` is reached only with a time
    // above 0.
    if (!mStartPoint || !mEndPoint || !(mTime > 0)) return mSamples.clear();
    // While time stands still, samples would pile up without growing old enough to be dropped.
    if (Time::DeltaTime() == 0) return;
    for (Sample& sample : mSamples) sample.age += Time::DeltaTime();
    mSamples.insert(mSamples.begin(), {mStartPoint->Position(), mEndPoint->Position()});
    // The last may be too old: the trail fades out on the way to it.
    while (mSamples.size() > 2 && mSamples.end()[-2].age >= mTime) mSamples.pop_back();
}

void WeaponTrail::Draw() {
    MeshRenderer& surface = Surface();
    surface.GetSceneObject().SetLayer(GetSceneObject().Layer());
    surface.SetSharedMaterial(mMaterial);
    if (!surface.SharedMesh()) surface.SetSharedMesh(MakeAsset<Mesh>());

    // Three samples make this 2 and give nine rungs; no samples make it -1, and the loop is
    // skipped.
    const int last = static_cast<int>(mSamples.size()) - 1;
    const auto sample = [&](int index) -> const Sample& { return mSamples[Clamp(index, 0, last)]; };
    StripBuilder strip(*surface.SharedMesh());
    for (int rung = 0; rung <= last * kSubdivisions; ++rung) {
        const int i = rung / kSubdivisions;
        const float t = static_cast<float>(rung % kSubdivisions) / kSubdivisions;
        // Each tangent is half the way between a sample's neighbours, so adjoining stretches meet
        // without a kink. Past either end, the clamped index repeats the end sample.
        const auto smooth = [&](Vector3 Sample::*point) {
            const Vector3 from = sample(i).*point, to = sample(i + 1).*point;
            return Hermite(from, (to - sample(i - 1).*point) / 2.0f, to, (sample(i + 2).*point - from) / 2.0f, t);
        };
        // The oldest sample may be past `mTime`: between ages 0.2 and 0.3, a time of 0.25 is
        // reached at t = 0.5, and the rest is transparent.
        const float along = Clamp01(Lerp(sample(i).age, sample(i + 1).age, t) / mTime);
        strip.AddRung(smooth(&Sample::start), smooth(&Sample::end), along, mColor * Color{1, 1, 1, 1 - along});
    }
    strip.Finish();
}

MeshRenderer& WeaponTrail::Surface() {
    if (!mSurface) mSurface = SceneObject::CreateKept(Name() + " (Weapon Trail)")->AddComponent<MeshRenderer>();
    return *mSurface;
}

void WeaponTrail::OnDisable() {
    mSamples.clear();
    if (mSurface) DestroyNow(&mSurface->GetSceneObject());
}

}  // namespace vyr
