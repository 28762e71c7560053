#pragma once

#include "actors/model/model_data_manager.h"
#include "actors/portraits/avatar_manager.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "assets/shading/all_shader_load_manager_ex.h"
#include "assets/shading/material_manager.h"
#include "assets/shading/shader_manager.h"
#include "assets/textures/tex_decoder.h"
#include "fx/camera_paths/camerapath_controller.h"
#include "fx/effects/attached_fx.h"
#include "fx/effects/effect_check_test.h"
#include "fx/effects/fx_manager.h"
#include "fx/effects/scene_fx.h"
#include "fx/model_effects/model_transparent_effect.h"
#include "fx/sound/sound_manager.h"
#include "support/foundation_fixture.h"
#include "support/restore.h"
#include "world/aoi/aoi.h"
#include "world/gears/tread_above_gear.h"
#include "world/map/terrain_loader.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/scene_config_load_manager.h"
#include "world/scenes/change/scene_load_manager.h"
#include "world/scenes/models/scene_model_load_manager.h"
#include "world/scenes/models/ui_scene_load_manager.h"
#include "world/scenes/snapshot/scene_load_for_cut.h"
#include "world/scenes/snapshot/scene_shotcut.h"
#include "world/scenes/streaming/scene_effect_load_manager.h"
#include "world/scenes/streaming/scene_model_aoi_managerr.h"
#include "world/scenes/streaming/scene_prefab_load_manager.h"

// The managers of each layer that a test may fill, for the fixtures of that layer and those above to forget at the
// end of the test: the next test in the process then makes them afresh, as it would in a process of its own.

namespace vyr {

/// The material descriptions of models and effects, which are read once for the process, as a fixture's member.
struct MaterialDescriptions {
    Restore<bool> read{ObjectSpawn::initMaterialData};
    Restore<MaterialManager> descriptions{MaterialManager::Instance()};
};

/// Shaders and texture decoding.
inline void ForgetAssetsAtEnd(FoundationFixture& fixture) {
    fixture.ForgetAtEnd<TexDecoder, AllShaderLoadManagerEx, ShaderManager>();
}

/// Effects, model effects, camera flights and sound.
inline void ForgetEffectsAtEnd(FoundationFixture& fixture) {
    fixture.ForgetAtEnd<EffectCheckTest, CamerapathController, soundManager, ModelEffectManager, CAttachedFxManager,
                        CSceneFxManager, FxManager>();
}

/// Models, their builders and portraits.
inline void ForgetActorsAtEnd(FoundationFixture& fixture) {
    fixture.ForgetAtEnd<AvatarManager, CharacterSpawnManager, SpawnDataManager, ModelDataManager>();
}

/// Scenes, maps, the area of interest and gears.
inline void ForgetWorldAtEnd(FoundationFixture& fixture) {
    fixture.ForgetAtEnd<TerrainLoader, GearsManager, SceneLoadManager, SceneConfigLoadManager, UISceneLoadManager,
                        SceneModelLoadManager, SceneShotcut, SceneLoadForCut, SceneEffectLoadManager,
                        ScenePrefabLoadManager, SceneModelAoiManagerr, MapInstance, Aoi>();
}

}  // namespace vyr
