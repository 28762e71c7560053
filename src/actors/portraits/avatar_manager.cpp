/*
 * Checks whether a portrait can be made, gives it the next place on a line that runs down the y
 * axis, and holds a shared pointer to it until it is destroyed. A refused request returns before
 * the place moves.
 */
#include "actors/portraits/avatar_manager.h"

#include "actors/model/model_data.h"
#include "actors/portraits/my_avatar.h"
#include "foundation/log/ylog.h"
#include "platform/engine/system/system_info.h"

namespace vyr {

std::shared_ptr<MyAvatar> AvatarManager::CreateAvatar(ModelData* entity, int width, int height, float orsize,
                                                      bool is_clone) {
    const SystemInfo& device = SystemInfo::Current();
    if (!device.supports_render_textures) {
        YLog::LogWarning(
            "AvatarManager : RenderTextures is not supported on this platform! Not support Create Avatar.");
        return nullptr;
    }
    if (!device.supports_argb32_render_textures) {
        YLog::LogWarning(
            "AvatarManager : RenderTextureFormat.ARGB32 is not supported on this platform! Not support Create "
            "Avatar.");
        return nullptr;
    }
    if (!entity || !entity->GetInstanceObj()) return nullptr;
    // The first portrait stands at -2020. After -200000 the next step gives -200020, so the line
    // starts again at -2000.
    mCurPos.y += mDeltaPos;
    if (mCurPos.y < kLowestPlace) mCurPos.y = kHighestPlace;
    return mAvatarList.emplace_back(std::make_shared<MyAvatar>(*entity, mCurPos, width, height, orsize, is_clone));
}

void AvatarManager::DestroyAvatar(MyAvatar* avatar) {
    // The extra reference keeps the portrait alive between its removal from the list and the end
    // of Destroy.
    const std::shared_ptr<MyAvatar> held = Share(avatar);
    if (std::erase(mAvatarList, held) > 0) held->Destroy();
}

void AvatarManager::Clear() {
    for (const std::shared_ptr<MyAvatar>& avatar : std::exchange(mAvatarList, {})) avatar->Destroy();
}

}  // namespace vyr
