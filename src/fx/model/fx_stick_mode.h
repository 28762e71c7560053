#pragma once

#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/base/shared_object.h"

namespace vyr {

/// How something is hung on a model.
struct FxStickMode : SharedObject {
    enum class TStickMode {
        Spawn = 0,               ///< Left where the model stood.
        UserBone = 1,            ///< Carried by a bone.
        UserBoneNoRotation = 2,  ///< Carried by a bone, but not turned by it.
        Follow = 3,              ///< Carried by the model.
        FollowNoRotation = 4,    ///< Follows the model's position alone.
        PartFollow = 5,          ///< Carried by the model for a time, then left.
        BoxColiderTop = 6,       ///< Carried on top of the model's box collider.
        Unknown = 7,
    };

    void Set(TStickMode mode, std::optional<std::string> bone_name, Vector3 offset) {
        Mode = mode;
        BoneName = std::move(bone_name);
        Offset = offset;
    }
    /// Copies `other` into this record.
    void Clone(const FxStickMode& other) { Set(other.Mode, other.BoneName, other.Offset); }
    /// Not to the values of a new record.
    void Reset() { Set(TStickMode::Unknown, "", {}); }

    TStickMode Mode = TStickMode::Spawn;
    std::optional<std::string> BoneName;
    Vector3 Offset;
};

}  // namespace vyr
