#pragma once

#include <memory>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/base/math.h"

namespace vyr {

class ModelData;
class MyAvatar;

/// Makes the portraits, and gives each a place of its own in the empty space below the world.
class AvatarManager : public Singleton<AvatarManager> {
public:
    /// Null for a model that has no object yet, and on a device that cannot draw into a texture. With `is_clone` a
    /// copy is shown, and the model stays where it is.
    std::shared_ptr<MyAvatar> CreateAvatar(ModelData* entity, int width, int height, float orsize, bool is_clone);
    /// Nothing for a portrait that is not listed.
    void DestroyAvatar(MyAvatar* avatar);
    /// Destroys them all.
    void Clear();

private:
    static constexpr float kHighestPlace = -2000;
    static constexpr float kLowestPlace = -200000;
    static constexpr float mDeltaPos = -20;

    std::vector<std::shared_ptr<MyAvatar>> mAvatarList;
    /// The place of the last portrait.
    Vector3 mCurPos{0, kHighestPlace, 0};
};

}  // namespace vyr
