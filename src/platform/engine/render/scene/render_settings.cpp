/*
 * Gives callers the one shared set of render settings.
 */
#include "platform/engine/render/scene/render_settings.h"

#include "platform/base/immortal.h"

namespace vyr {

RenderSettings& RenderSettings::Current() {
    return Immortal<RenderSettings>();
}

}  // namespace vyr
