#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// The first scene's one component. It puts the main component on the object tagged "MainCamera".
class MainStart final : public Component {
    VYR_CLASS(MainStart, Component);

    void OnStart() override;
};

}  // namespace vyr
