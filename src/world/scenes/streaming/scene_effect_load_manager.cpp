/*
 * Plays scene effects by distance. Registration gives `Aoi` a marker per effect record, and the
 * enter and leave callbacks create and destroy the effect, kept in `SceneFxMap` under the same
 * hash key as the marker. Markers come from `SceneEffectInfoList`, but entering looks the record
 * up in the list set by `SetCurrentEffectInfoList`, so both calls have to name the same scene.
 */
#include "world/scenes/streaming/scene_effect_load_manager.h"

#include <algorithm>

#include "client/core/quality/hardware_quality.h"
#include "foundation/scene/compo_helper.h"
#include "fx/effects/particle_instance.h"
#include "fx/effects/scene_fx.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr {
namespace {

void SetChildrenActive(const SceneObject& parent, bool active) {
    // Walks a copy of the child list, so that a change to the children set off by `SetActive`
    // cannot break the loop.
    for (Transform* child : std::vector(parent.GetTransform().Children())) child->GetSceneObject().SetActive(active);
}

}  // namespace

void SceneEffectLoadManager::SetCurrentEffectInfoList(const std::string& scene_id) {
    if (auto effects = FindForScene(SceneEffectInfoList, scene_id)) mCurrentEffectInfoList = std::move(effects);
}

void SceneEffectLoadManager::RegistSceneEffect(const std::string& scene_id) {
    ClearSceneEffect();
    nowSceneKey = scene_id;
    Aoi& aoi = Aoi::Instance();
    constexpr AoiType kType = AoiType::SceneEffect;
    // Set before the markers go in, so none can enter without a handler.
    aoi.RegisterEnterCallBackDelegate(kType, std::bind_front(&SceneEffectLoadManager::onSceneEffectEnter, this));
    aoi.RegisterLeaveCallBackDelegate(kType, std::bind_front(&SceneEffectLoadManager::onSceneEffectLeave, this));
    const Vector2 radii = HardWareQuality::GetQualityInfo().mSceneEffectAoiRadis;
    aoi.SetRadis(kType, radii.x, radii.y);

    const auto effects = FindForScene(SceneEffectInfoList, scene_id);
    if (!effects) return;
    for (const PrefabTransformInfoProto& effect : *effects) {
        aoi.AddEntity(false, kType, effect.hashkey, MapInstance::ToCells(effect.Position()));
    }
}

void SceneEffectLoadManager::ClearSceneEffect() {
    // The map is empty before the first `Destroy`, so code reached from there finds no dying
    // effect.
    for (const auto& [id, effect] : std::exchange(SceneFxMap, {})) effect->Destroy();
}

void SceneEffectLoadManager::onSceneEffectEnter(AoiType type, int type_id) {
    // Holds the list for the whole call, since `record` points into it and the member may be
    // replaced.
    const auto records = mCurrentEffectInfoList;
    if (type != AoiType::SceneEffect || SceneFxMap.contains(type_id) || !records) return;
    const auto record = std::ranges::find(*records, type_id, &PrefabTransformInfoProto::hashkey);
    if (record == records->end()) return;

    const std::shared_ptr<SceneFx> effect = CSceneFxManager::Instance().CreateSceneFx();
    effect->Create("SceneEffect/" + record->name, record->Position(), SceneFx::SceneFxType::PlayLoop,
                   FxWeight::DestroyOnLoad, SceneFx::mSuccessCallBack([](SceneFx&) {}));
    // Entered even when no instance exists, so that a repeated enter is ignored and leaving still
    // destroys the effect.
    SceneFxMap[type_id] = effect;

    // There is no instance while the diagnostics hide effects.
    if (SceneObject* object = effect->GetFX() ? effect->GetFX()->InstanceObject() : nullptr) {
        Transform& transform = object->GetTransform();
        transform.SetLocalRotation(record->Rotation());
        transform.SetLocalScale(record->Scale());
        // With `Keep::World` the pose just set survives whatever transform the root has.
        transform.SetParent(TerrainHelper::Instance().SceneEffectRootTransform, Keep::World);
    }
}

void SceneEffectLoadManager::onSceneEffectLeave(AoiType type, int type_id) {
    const auto live = SceneFxMap.find(type_id);
    if (type != AoiType::SceneEffect || live == SceneFxMap.end()) return;
    const std::shared_ptr<SceneFx> effect = live->second;
    SceneFxMap.erase(live);
    effect->Destroy();
}

void SceneEffectLoadManager::SetCompoHelper(SceneObject& effect) {
    auto* helper = effect.GetOrAddComponent<CompoHelper>();
    effect.GetOrAddComponent<MeshRenderer>();
    // The children start hidden until the first report that the object is visible. The object
    // itself, which carries the helper, is not switched.
    SetChildrenActive(effect, false);
    helper->SetEnabled(true);
    helper->OnBecameVisibleDelete = [](SceneObject* object) { SetChildrenActive(*object, true); };
    helper->OnBecameInvisibleDelete = [](SceneObject* object) { SetChildrenActive(*object, false); };
}

}  // namespace vyr
