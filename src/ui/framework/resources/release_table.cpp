/*
 * Keeps count of the scene objects that refer to a resource and works out the real time after
 * which an unused one may go. `AddReference` suspends that time, while `DropReference` and `Touch`
 * set it through `StartDelay`. Nothing is released here; the records only say when it may be.
 */
#include "ui/framework/resources/release_table.h"

#include "client/core/config/service_config.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

// A resource with its own delay of 5 that is let go at 100 may be released after 105.
void StartDelay(RemoveResInfo& record) {
    constexpr float kLeastOwnDelay = 0.001f;
    const double usual = record.resourceType == ResourceType::Type_Icon ? UIResourceManagerConfig::IconCacheTime
                                                                        : UIResourceManagerConfig::ResCacheTime;
    record.time = Time::RealTime() + (record.timeOut > kLeastOwnDelay ? record.timeOut : static_cast<float>(usual));
}

}  // namespace

void ReleaseTable::AddReference(SceneObject& object, const std::string& name, ResourceType type, float delay) {
    if (!mResObjRefMap.try_emplace(&object, name).second) return;
    RemoveResInfo& record = mRemoveResInfoMap[name];
    // The fresh record also puts `time` back to `kNever`, which stops a delay that was running.
    record = {.count = record.count + 1, .resourceType = type, .timeOut = delay};
}

void ReleaseTable::DropReference(Handle<SceneObject> object) {
    const auto reference = mResObjRefMap.extract(object);
    if (!reference) return;
    const auto found = mRemoveResInfoMap.find(reference.mapped());
    if (found == mRemoveResInfoMap.end()) return;
    RemoveResInfo& record = found->second;
    // `Touch` and `DropAllReferences` set the count to 0, so a late drop must neither make it
    // negative nor restart the delay.
    if (record.count > 0 && --record.count == 0) StartDelay(record);
}

void ReleaseTable::Touch(const std::string& name, ResourceType type, float delay) {
    StartDelay(mRemoveResInfoMap[name] = {.resourceType = type, .timeOut = delay});
}

void ReleaseTable::DropAllReferences() {
    for (auto& [name, record] : mRemoveResInfoMap) record.count = 0;
    mResObjRefMap.clear();
}

}  // namespace vyr
