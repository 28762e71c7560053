/*
 * Breaks an object into separate physical pieces. `ShatterAt` turns its mesh into a hull, has
 * `CutUp` divide that by random planes, and lets `MakePiece` build an object from each part. Each
 * piece then gets its own `Shatter`, one generation further on. The original goes last, because
 * the pieces copy their name, materials and motion from it.
 */
#include "platform/packages/shatter/shatter.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/random.h"
#include "platform/packages/shatter/hull.h"
#include "platform/packages/shatter/world_uv_mapper.h"

namespace vyr {
namespace {

std::vector<Hull> CutUp(Hull whole, Vector3 point, int cuts, const Hull::FaceMapping& fill) {
    std::vector<Hull> pieces{std::move(whole)};
    for (int cut = 0; cut < cuts; ++cut) {
        const Vector3 normal = Random::OnUnitSphere();
        // `std::exchange` empties `pieces` and hands over the old list, which lives until the loop
        // ends, so the halves can be added meanwhile. Two cuts give up to 4 pieces, and eight up
        // to 256.
        for (Hull& piece : std::exchange(pieces, {})) {
            auto halves = piece.Split(point, normal, fill);
            // Tries the same direction through the piece's own middle. If that misses as well, the
            // piece stays whole.
            if (!halves) halves = piece.Split(piece.Middle(), normal, fill);
            if (halves) {
                std::ranges::move(*halves, std::back_inserter(pieces));
            } else {
                pieces.push_back(std::move(piece));
            }
        }
    }
    return pieces;
}

// The mapping refers to the object, so it must not be used once that is destroyed. Points are
// scaled to world size first: at a scale of 2, a local x of 0.5 is mapped as 1. Without a mapper,
// the coordinates are zero.
Hull::FaceMapping CutMapping(const SceneObject& object) {
    return [&object, mapper = object.GetComponent<WorldUvMapper>()](Vector3 point, Vector3 normal) {
        return mapper ? mapper->Map(point * object.GetTransform().WorldScale(), normal) : Vector2();
    };
}

/// Its origin is in its middle, since a body turns about its origin.
SceneObject* MakePiece(const MeshRenderer& whole, const Hull& hull, float share_of_mass) {
    const SceneObject& original = whole.GetSceneObject();
    const Transform& place = original.GetTransform();
    SceneObject* piece = SceneObject::Create(original.Name() + " (Piece)");
    piece->SetLayer(original.Layer());
    piece->GetTransform().SetLocalPose(place.TransformPoint(hull.Middle()), place.Rotation(), place.WorldScale());

    auto* renderer = piece->AddComponent<MeshRenderer>();
    // The middle taken off here is the point where the piece was placed above, so its triangles
    // stay where they were in the whole.
    renderer->SetSharedMesh(hull.ToMesh(hull.Middle()));
    renderer->SetSharedMaterials(whole.SharedMaterials());
    piece->AddComponent<MeshCollider>()->SetConvex(true);
    auto* body = piece->AddComponent<RigidBody>();
    if (const auto* motion = original.GetComponent<RigidBody>()) {
        const Vector3 arm = piece->GetTransform().Position() - place.Position();
        // Shares are equal whatever the size of a piece: four pieces of a body of mass 10 get 2.5
        // each.
        body->SetMass(motion->Mass() * share_of_mass);
        // A spinning body's parts also move sideways. An angular velocity of (0, 2, 0) and an arm
        // of (0, 0, 1) add (2, 0, 0).
        body->SetVelocity(motion->Velocity() + Cross(motion->AngularVelocity(), arm));
        body->SetAngularVelocity(motion->AngularVelocity());
    }
    if (const auto* mapper = original.GetComponent<WorldUvMapper>()) {
        piece->AddComponent<WorldUvMapper>()->SetScale(mapper->Scale());
    }
    return piece;
}

}  // namespace

VYR_DESCRIBE(Shatter) {
    type.Field("generationLimit", &Shatter::mGenerationLimit)
        .Field("cuts", &Shatter::mCuts)
        .Field("fillCut", &Shatter::mFillCut);
}

void Shatter::Init(int generation_limit, int cuts, bool fill_cut) {
    mGenerationLimit = generation_limit;
    mCuts = cuts;
    mFillCut = fill_cut;
}

std::vector<SceneObject*> Shatter::ShatterAt(Vector3 point) {
    SceneObject& object = GetSceneObject();
    const auto* renderer = object.GetComponent<MeshRenderer>();
    const Mesh* mesh = renderer ? renderer->SharedMesh() : nullptr;
    if (!mesh || !mesh->IsDrawable() || mGeneration >= mGenerationLimit) return {};

    // The hull is in the mesh's local space, so the world point is converted to match.
    const std::vector<Hull> hulls = CutUp(Hull(*mesh), GetTransform().InverseTransformPoint(point),
                                          Clamp(mCuts, 1, kMaxCuts), mFillCut ? CutMapping(object) : nullptr);
    std::vector<SceneObject*> pieces;
    for (const Hull& hull : hulls) {
        pieces.push_back(MakePiece(*renderer, hull, 1.0f / static_cast<float>(hulls.size())));
        auto* next = pieces.back()->AddComponent<Shatter>();
        next->Init(mGenerationLimit, mCuts, mFillCut);
        // With a limit of 3, generations 0, 1 and 2 can break, and generation 3 gives no pieces.
        next->mGeneration = mGeneration + 1;
    }
    // This destroys the component as well, so only locals may be used after it.
    DestroyNow(&object);
    return pieces;
}

}  // namespace vyr
