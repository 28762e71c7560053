/*
 * Turns a point so that the normal lies along one axis, then scales the other two into texture
 * coordinates.
 */
#include "platform/packages/shatter/world_uv_mapper.h"

#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(WorldUvMapper) {
    type.Field("scale", &WorldUvMapper::mScale);
}

Vector2 WorldUvMapper::Map(Vector3 point, Vector3 normal) const {
    return Vector2(Inverse(LookRotation(-normal)) * point) * mScale;
}

}  // namespace vyr
