#pragma once

#include "foundation/common/singleton.h"
#include "world/scenes/models/scene_parts.h"
#include "world/scenes/scene_loading.h"

namespace vyr {

/// Builds a UI scene, a small set behind a window, into the current scene and within one frame.
///
/// The last digit of its ID is its place in the light-map table, which it takes over. Its materials come from the
/// descriptions that the first scene change loads.
class UISceneLoadManager : public Singleton<UISceneLoadManager> {
public:
    using UISceneModelLoadComplete = Event<>;

    /// Loads what the fields below describe, and ends by calling `OnUISceneModelLoad`, perhaps inside this call.
    /// A load that is still running is abandoned.
    void LoadUIScene();
    /// Forgets the textures converted for the scene's materials, which go with them.
    void ClearSceneTextures() { mSceneTexDic.clear(); }

    static inline std::string now_uiscene_name = "uiscene";
    std::shared_ptr<const ModelTree> UISceneModelInfoList;
    std::shared_ptr<const ComponentTable> UISceneFbxMatInfo;
    UISceneModelLoadComplete OnUISceneModelLoad;
    /// Of the last load. Earlier ones stay until their scene goes.
    Handle<SceneObject> UISceneRoot;

private:
    void LoadUISceneComplete(const WWWLoaderBatch& batch, const std::string& id);

    uint32_t mLoadsBegun = 0;
    /// The textures converted from JPEG files for the materials that UI scenes add to the scene's table.
    RGBConvert::TextureMap mSceneTexDic;
};

}  // namespace vyr
