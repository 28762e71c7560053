/*
 * Gives a model its touch box and its rigid body, and answers questions about its size.
 * AddBoxColliderComponent picks the box's shape from what the object is drawn with: a skin, a
 * dummy or a set of meshes. The rigid body starts out at rest, and SetSimulated later hands it to
 * physics or takes it back. The bounds setters change only the box, while the height is read from
 * the skin where there is one.
 */
#include "actors/model/model_body.h"

#include "actors/model/model_data.h"
#include "foundation/log/ylog.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"

namespace vyr {
namespace {

void Shape(BoxCollider& box, Vector3 center, Vector3 size) {
    box.SetCenter(center);
    box.SetSize(size);
}

/// The box stands on the model's origin. A character's is narrower than its skin, which includes the arms.
void FitToSkin(BoxCollider& box, const Bounds& skin, bool is_character) {
    Vector3 size = skin.Size();
    // Three quarters of the full width, which is twice the extent: an extent of 0.4 gives 0.6
    // instead of 0.8.
    if (is_character) size.x = 1.5f * skin.extents.x;
    // A centre at half the height puts the bottom at 0. With an extent of 0.9, the box reaches
    // from 0 to 1.8.
    Shape(box, {skin.center.x, skin.extents.y, skin.center.z}, size);
}

/// Generous, so that even a flat dummy is easy to touch.
void FitToDummy(BoxCollider& box, const Bounds& dummy) {
    // A dummy up to 1 unit high gets a cube of side 2, whatever its real width. A taller one gets
    // three times its extents, which is one and a half times its full size.
    if (dummy.extents.y <= 0.5f) return Shape(box, kUp, Vector3(2));
    const Vector3 center = box.GetTransform().InverseTransformPoint(dummy.center);
    Shape(box, {center.x, dummy.extents.y, center.z}, dummy.extents * 3.0f);
}

void FitToMeshes(BoxCollider& box, const std::vector<Handle<MeshRenderer>>& renderers) {
    // The list must not be empty; AddBoxColliderComponent returns before this call if it is.
    // Starting from the first renderer's bounds keeps the origin from being counted in when all
    // meshes lie away from it.
    Bounds all = renderers.front()->WorldBounds();
    for (const MeshRenderer* renderer : renderers) all.Encapsulate(renderer->WorldBounds());
    Shape(box, box.GetTransform().InverseTransformPoint(all.center), all.Size());
}

}  // namespace

void ModelBody::AddBoxColliderComponent(bool is_dummy) {
    if (mModel.IsWing()) return;
    Instance& instance = mModel.GetInstance();
    if (instance.Empty()) {
        return YLog::LogWarning("AddBoxColliderComponent: Invalid InstanceObj, sceneKey = {0}, {1}",
                                mModel.GetSceneKey(), mModel.GetVisualInfo());
    }
    // A reused object may already have a box, so its enabled and trigger states are set again and
    // not assumed.
    BoxCollider& box = *instance.InstanceObject()->GetOrAddComponent<BoxCollider>();
    box.SetEnabled(true);
    box.SetTrigger(false);

    if (const SkinnedMeshRenderer* skin = instance.Renderer()) {
        return FitToSkin(box, skin->LocalBounds(), !mModel.IsItem() && !mModel.IsWeapon());
    }
    const auto& renderers = instance.MeshRenders();
    // With nothing to measure, the box stays on the object in the shape it has.
    if (renderers.empty()) return;
    if (is_dummy) return FitToDummy(box, renderers.front()->WorldBounds());
    FitToMeshes(box, renderers);
}

void ModelBody::AddRigidBodyComponent() {
    SceneObject* object = mModel.GetInstanceObj();
    // A body that is already there keeps its settings, including its simulated state.
    if (!object || object->GetComponent<RigidBody>()) return;
    RigidBody& body = *object->AddComponent<RigidBody>();
    // Movement along Y and turning about Y stay free, so the model can fall and face another way
    // but not tip over or be pushed sideways.
    body.SetConstraints(RigidBody::kFreezePositionX | RigidBody::kFreezePositionZ | RigidBody::kFreezeRotationX |
                        RigidBody::kFreezeRotationZ);
    body.SetDetectCollisions(!mModel.IsMainRole());
    SetSimulated(false);
}

void ModelBody::SetSimulated(bool simulated) {
    const SceneObject* object = mModel.GetInstance().InstanceObject();
    if (RigidBody* body = object ? object->GetComponent<RigidBody>() : nullptr) {
        // The two are always set as opposites: a kinematic body has no gravity, and a simulated
        // one has both motion and gravity. Without an object or a body nothing happens.
        body->SetKinematic(!simulated);
        body->SetUseGravity(simulated);
    }
}

void ModelBody::SetBoundsCenter(Vector3 center) {
    if (!mModel.RequireObject("SetBoundsCenter")) return;
    // A missing box is passed over; it is not created here.
    if (BoxCollider* box = mModel.GetInstance().Boxcollider()) box->SetCenter(center);
}

void ModelBody::SetBoundsSize(Vector3 size) {
    if (!mModel.RequireObject("SetBoundsSize")) return;
    if (BoxCollider* box = mModel.GetInstance().Boxcollider()) box->SetSize(size);
}

Vector3 ModelBody::GetBoundsSize() const {
    const BoxCollider* box = mModel.IsInstanceObjValid() ? mModel.GetInstance().Boxcollider() : nullptr;
    // A zero size stands for both a missing object and a missing box.
    return box ? box->Size() : Vector3();
}

float ModelBody::GetModelHeight() const {
    Instance& instance = mModel.GetInstance();
    // The skin's local bounds leave out the object's scale, and SetBoundsSize does not affect
    // them. Only without a valid skin does the box's height count, and without a box the result is
    // 0.
    if (mModel.IsSkinRenderValid()) return instance.Renderer()->LocalBounds().Size().y;
    const BoxCollider* box = instance.Boxcollider();
    return box ? box->Size().y : 0;
}

}  // namespace vyr
