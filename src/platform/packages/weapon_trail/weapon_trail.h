#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;
class MeshRenderer;

/// Draws the surface that a blade has just swept, smoothed between frames and fading with age. The texture's U runs
/// from the blade (0) to the oldest edge (1), and its V from the start point to the end point.
///
/// It draws through an object of its own, outside the hierarchy, so that nothing done to the owner's renderers
/// reaches the trail. Fields: "startPoint", "endPoint", "material", "time", "color".
class WeaponTrail final : public Component {
    VYR_CLASS(WeaponTrail, Component);

public:
    WeaponTrail();
    ~WeaponTrail() override;

    /// Names the blade's two ends and the material, and forgets what was swept. Nothing is drawn while an end is lost.
    void Init(Transform* start_point, Transform* end_point, Material* material);
    /// Begins a trail from where the blade is next.
    void Activate() { SetEnabled(true); }
    /// Takes the trail away at once.
    void Deactivate() { SetEnabled(false); }

private:
    struct Sample {
        Vector3 start;
        Vector3 end;
        float age = 0;
    };

    void Record();
    void Draw();
    MeshRenderer& Surface();
    void OnLateUpdate() override;
    void OnDisable() override;

    Handle<Transform> mStartPoint;
    Handle<Transform> mEndPoint;
    Ref<Material> mMaterial;
    float mTime = 0.25f;
    Color mColor = kWhite;
    /// Newest first.
    std::vector<Sample> mSamples;
    Handle<MeshRenderer> mSurface;
};

}  // namespace vyr
