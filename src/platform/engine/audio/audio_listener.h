#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// The ears in the scene. Nothing is heard without one; of several, the one enabled last counts.
class AudioListener final : public Component {
    VYR_CLASS(AudioListener, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vyr
