/*
 * Keeps the list of running projectors, which enabling and disabling maintain, and derives from
 * the transform and the clip fields the matrix that takes world points into a projector's box.
 */
#include "platform/engine/render/scene/projector.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/transform.h"

namespace vyr {
namespace {

struct RunningProjectors : std::vector<Projector*> {};

}  // namespace

VYR_DESCRIBE(Projector) {
    type.Field("material", &Projector::material)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("ignoreLayers", &Projector::ignoreLayers);
}

const std::vector<Projector*>& Projector::All() {
    return Immortal<RunningProjectors>();
}

void Projector::OnEnable() {
    Immortal<RunningProjectors>().push_back(this);
}

void Projector::OnDisable() {
    std::erase(Immortal<RunningProjectors>(), this);
}

Matrix4x4 Projector::WorldToBox() const {
    const Transform& transform = GetTransform();
    const Vector3 center = transform.Position() + transform.Forward() * ((nearClipPlane + farClipPlane) / 2);
    const Vector3 extents(orthographicSize * aspectRatio, orthographicSize, (farClipPlane - nearClipPlane) / 2);
    // `Compose` would take the cube from -1 to 1 onto the box, so its inverse goes the other way.
    // With near 0 and far 10 the centre lies 5 ahead and the half depth is 5, so a point 10 ahead
    // gets z = 1.
    return Inverse(Compose(center, transform.Rotation(), extents));
}

}  // namespace vyr
