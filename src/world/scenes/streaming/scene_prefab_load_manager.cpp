/*
 * Places a scene's prefabs. Gears load at registration whatever the distance, the others when
 * `Aoi` reports their marker entered. A `Placement` joins the record to its object and is owned by
 * `mGears` or `ScenePrefabMap`, while the pending load holds it weakly, so dropping the owner
 * cancels the load. Once the bundle is in, the object is instantiated, placed and then given its
 * scripts.
 */
#include "world/scenes/streaming/scene_prefab_load_manager.h"

#include <algorithm>

#include "foundation/log/ylog.h"
#include "world/gears/gear_parent.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/scene_loading.h"

namespace vyr {
namespace {

Vector3 PositionOf(const ScenePrefabInfo& record) {
    return {record.prefabPosition_x, record.prefabPosition_y, record.prefabPosition_z};
}

bool IsGear(const ScenePrefabInfo& record) {
    return record.prefabType == ScenePrefabInfo::kGearType;
}

/// A path that begins with the object's name means this object, and not an earlier copy of its template.
Transform* FindScriptNode(SceneObject& object, std::string_view path) {
    // For an object named "door", the path "door" is the object, "door/hinge" is looked up below
    // it, and "yard/gate" is searched from the scene root. The slash keeps "doorway/x" from
    // counting as its own.
    const std::string own_path = object.Name() + '/';
    if (path == object.Name()) return &object.GetTransform();
    if (path.starts_with(own_path)) return object.GetTransform().Find(path.substr(own_path.size()));
    Transform* root = TerrainHelper::Instance().SceneRootTransform;
    return root ? root->Find(path) : nullptr;
}

void AttachScript(SceneObject& node, const AttachedScriptInfo& script) {
    Component* component = node.AddComponent(script.scriptName);
    if (!component) throw Error("There is no class \"{0},vyrLogic\"", script.scriptName);
    // Evaluated with the first property, so a script without properties need not be a gear.
    const auto gear = [&]() -> GearParent& {
        if (auto* found = Cast<GearParent>(component)) return *found;
        throw Error("{0} is no gear, and takes no properties", script.scriptName);
    };
    for (const auto& [name, value] : script.floatProp) gear().SetFloatPropValue(name, static_cast<float>(value));
    for (const auto& [name, value] : script.intProp) gear().SetIntPropValue(name, value);
    for (const auto& [name, value] : script.boolProp) gear().SetBoolPropValue(name, value);
    for (const auto& [name, v] : script.vector3Prop) gear().SetVector3PropValue(name, {v.x, v.y, v.z});
}

void AttachScripts(SceneObject& object, const ScenePrefabInfo& record) {
    if (!record.attachedScript) return;
    // Wraps the whole loop: an error in one script ends the object's remaining ones, while those
    // attached before stay. A node that is not found costs just its own script.
    try {
        for (const auto& [key, script] : *record.attachedScript) {
            if (Transform* node = FindScriptNode(object, script.SceneObjectPathName)) {
                AttachScript(node->GetSceneObject(), script);
            } else {
                YLog::LogWarning("SceneObject need attach script not found, gameobject path = {0} !",
                                 script.SceneObjectPathName);
            }
        }
    } catch (const Error& error) {
        YLog::LogWarning("Attach script exception {0}", error.what());
    }
}

void Place(SceneObject& object, const ScenePrefabInfo& record) {
    Transform& transform = object.GetTransform();
    // Parented first, so that the world position and rotation set next are final. The scale stays
    // relative to the root.
    transform.SetParent(TerrainHelper::Instance().SceneRootTransform);
    transform.SetPosition(PositionOf(record));
    const Vector4 turn(record.prefabRotation_x, record.prefabRotation_y, record.prefabRotation_z,
                       record.prefabRotation_w);
    // `turn` holds x, y, z, w, but the rotation takes w first.
    transform.SetRotation({turn.w, turn.x, turn.y, turn.z});
    transform.SetLocalScale({record.prefabScale_x, record.prefabScale_y, record.prefabScale_z});
}

}  // namespace

void ScenePrefabLoadManager::SetCurrentScenePreabInfo(const std::string& sceneKey) {
    // A scene without records leaves this null, and enters are then ignored.
    mCurrentScenePreadbInfoList = FindForScene(ScenePrefabInfoDic, sceneKey);
}

void ScenePrefabLoadManager::RegistScenePrefab(const std::string& scenekey) {
    ClearScenePrefab();
    nowSceneKey = scenekey;
    Aoi& aoi = Aoi::Instance();
    constexpr AoiType kType = AoiType::ScenePrefab;
    aoi.RegisterEnterCallBackDelegate(kType, std::bind_front(&ScenePrefabLoadManager::onScenePrefabEnter, this));
    aoi.RegisterLeaveCallBackDelegate(kType, std::bind_front(&ScenePrefabLoadManager::onScenePrefabLeave, this));

    const auto records = FindForScene(ScenePrefabInfoDic, scenekey);
    if (!records) return;
    for (const ScenePrefabInfo& record : *records) {
        if (IsGear(record)) {
            // Put in `mGears` before loading, which may finish inside the call and needs a
            // placement that is still owned.
            LoadScenePrefab(mGears.emplace_back(std::make_shared<Placement>(record)));
        } else {
            aoi.AddEntity(false, kType, record.hashkey, MapInstance::ToCells(PositionOf(record)));
        }
    }
}

void ScenePrefabLoadManager::ClearScenePrefab() {
    // Emptying the lists drops the owners, so loads still pending find their placement expired.
    for (const auto& gear : std::exchange(mGears, {})) DestroyNow(gear->object);
    for (const auto& [key, placement] : std::exchange(ScenePrefabMap, {})) DestroyNow(placement->object);
}

void ScenePrefabLoadManager::onScenePrefabEnter(AoiType type, int type_id) {
    const auto records = mCurrentScenePreadbInfoList;
    if (type != AoiType::ScenePrefab || ScenePrefabMap.contains(type_id) || !records) return;
    // Gears are left out even when they share the hash key, since registration has loaded them.
    const auto record = std::ranges::find_if(
        *records, [&](const ScenePrefabInfo& candidate) { return candidate.hashkey == type_id && !IsGear(candidate); });
    if (record != records->end()) LoadScenePrefab(ScenePrefabMap[type_id] = std::make_shared<Placement>(*record));
}

void ScenePrefabLoadManager::onScenePrefabLeave(AoiType type, int type_id) {
    const auto placed = ScenePrefabMap.find(type_id);
    if (type != AoiType::ScenePrefab || placed == ScenePrefabMap.end()) return;
    // Read before the erase, which may free the placement. It is null while the load is pending,
    // and the erase then cancels that load.
    SceneObject* object = placed->second->object;
    ScenePrefabMap.erase(placed);
    DestroyNow(object);
}

void ScenePrefabLoadManager::LoadScenePrefab(const std::shared_ptr<Placement>& placement) {
    const ScenePrefabInfo& record = placement->record;
    const std::string path = Format("map/model/{0}/{1}.abnd", record.prefabType, record.prefabName);
    UseSceneBundle("ScenePrefabLoad", path, [request = std::weak_ptr(placement)](WWWLoader& bundle) {
        // The lock keeps the placement alive through this call, even if an attached script clears
        // the scene.
        const std::shared_ptr<Placement> wanted = request.lock();
        // Without a root, its scene has gone meanwhile.
        if (!wanted || !TerrainHelper::Instance().SceneRootTransform) return;
        wanted->object = bundle.Instantiate();
        if (!wanted->object) return;
        // Placed first, so that scripts start in the final pose and `FindScriptNode`, when it
        // searches from the root, has the object below it.
        Place(*wanted->object, wanted->record);
        AttachScripts(*wanted->object, wanted->record);
    });
}

}  // namespace vyr
