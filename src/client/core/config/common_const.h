#pragma once

#include "platform/engine/scene/layers.h"

namespace vyr {

/// The indices of the game's layers; -1 for one that the engine lacks.
struct CommonConst {
    static inline const int DefaultLayer = Layers::Find("Default");
    static inline const int UILayer = Layers::Find("UI");
    static inline const int UIUpLayer = Layers::Find("UI_UP");
    static inline const int UIDownLayer = Layers::Find("UI_DOWN");
    static inline const int UIUp2Layer = Layers::Find("UI_UP_2");
    static inline const int UIDown2Layer = Layers::Find("UI_DOWN_2");
    static inline const int TerrainLayer = Layers::Find("Terrain");
    static inline const int UserLayer = Layers::Find("User");
    static inline const int PlayerLayer = Layers::Find("Player");
    static inline const int MonsterLayer = Layers::Find("Monster");
    static inline const int NpcLayer = Layers::Find("NPC");
    static inline const int ItemLayer = Layers::Find("ItemObject");
    static inline const int AvatarLayer = Layers::Find("Avatar");
    static inline const int EffectLayer = Layers::Find("Effect");
    static inline const int AttachEffectLayer = Layers::Find("AttachEffect");
    static inline const int SceneEffectLayer = Layers::Find("SceneEffect");
    static inline const int AirWallLayer = Layers::Find("AirWall");
    static inline const int UI3DLayer = Layers::Find("UI_3D");
    static inline const int ShadowOnlyLayer = Layers::Find("Shadow_Only");
    static inline const int WaterLayer = Layers::Find("Water");
};

}  // namespace vyr
