/*
 * Finds the objects made between two calls by comparing ids with a snapshot, so no object pointer
 * is held in between. BeginObjectLeakChecks stores two counts and the newest id.
 * EndObjectLeakChecks takes that snapshot back and writes one section for scene objects and one
 * for all objects, so a new scene object is named in both.
 */
#include "foundation/diagnostics/reports/leak_check.h"

#include "foundation/log/ylog.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr::StatManager {
namespace {

void WriteRule() {
    for (int i = 0; i < 3; ++i)
        YLog::PerformanceLog("--------------------------------------------- ------------------------------------");
}

/// Heads the section of one class, and returns its objects that came after `newest`.
std::vector<Object*> BeginSection(const ClassInfo& kind, size_t count_before, ObjectId newest) {
    std::vector<Object*> objects = ObjectRegistry::All(kind);
    WriteRule();
    YLog::PerformanceLog("-----------------------------delta {0} ------------------------------------", kind.Name());
    YLog::PerformanceLog("-----------------------------before count : {0}", count_before);
    YLog::PerformanceLog("-----------------------------after count : {0}", objects.size());
    // Filtered only after the count was written, so the count covers old objects too. With 100
    // before, 5 of them gone and 8 new, it shows 103, and 8 names follow.
    std::erase_if(objects, [newest](const Object* object) { return object->Id() <= newest; });
    return objects;
}

}  // namespace

void LeakCheck::BeginObjectLeakChecks() {
    if (mBefore) return;
    Resources::UnloadUnusedAssets();
    // Taking the last object's id as the newest relies on the registry listing objects by rising
    // id.
    const std::vector<Object*> objects = ObjectRegistry::All<Object>();
    mBefore =
        Snapshot{ObjectRegistry::Count<SceneObject>(), objects.size(), objects.empty() ? 0 : objects.back()->Id()};
}

void LeakCheck::EndObjectLeakChecks() {
    // Emptying the member closes the check, so the next begin takes a new snapshot.
    const std::optional<Snapshot> before = std::exchange(mBefore, std::nullopt);
    if (!before) return;
    for (const Object* object : BeginSection(SceneObject::StaticClass(), before->scene_objects, before->newest))
        YLog::PerformanceLog("name:{0}", object->Name());
    for (const Object* object : BeginSection(Object::StaticClass(), before->objects, before->newest))
        YLog::PerformanceLog("name:{0}  type:{1}", object->Name(), object->Class().Name());
    WriteRule();
}

}  // namespace vyr::StatManager
