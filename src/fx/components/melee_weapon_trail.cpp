#include "platform/engine/object/describe.h"

namespace vyr {

/// Does nothing. It exists so that the templates which carry it load.
class MeleeWeaponTrail final : public Component {
    VYR_CLASS(MeleeWeaponTrail, Component);
};

VYR_DESCRIBE(MeleeWeaponTrail) {}

}  // namespace vyr
