/*
 * Keeps the list of running lights, which a light joins when enabled and leaves when disabled, and
 * describes the fields of a light.
 */
#include "platform/engine/render/scene/light.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

struct RunningLights : std::vector<Light*> {};

}  // namespace

VYR_DESCRIBE(Light) {
    type.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("cullingMask", &Light::cullingMask);
}

const std::vector<Light*>& Light::All() {
    return Immortal<RunningLights>();
}

void Light::OnEnable() {
    Immortal<RunningLights>().push_back(this);
}

void Light::OnDisable() {
    // Closes the gap, so the remaining lights keep the order in which they were enabled.
    std::erase(Immortal<RunningLights>(), this);
}

}  // namespace vyr
