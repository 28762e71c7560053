#pragma once

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/lua/reference.h"

namespace vyr {

class Texture2D;

/// Photographs a scene from straight above: ten units of it, somewhere within five of a point.
class SceneShotcut : public Singleton<SceneShotcut> {
public:
    SceneShotcut() = default;

    /// Calls the function once `shotcut` holds the picture: inside this call for the current scene, and never for
    /// another that cannot be built. A later request replaces this one. Throws `Error` for an impossible size.
    void ShowShotCut(const std::string& sceneKey, Vector3 pos, int imageWidth, int imageHeight,
                     lua::Function loadSceneSuccess);
    /// Takes the picture of the scene that `SceneLoadForCut` has built.
    void OnLoadSceneSuccess();

    /// The last picture, in RGB.
    Ref<Texture2D> shotcut;

private:
    void TakePicture(Vector3 point);

    Vector3 mPos;
    int mImageWidth = 0;
    int mImageHeight = 0;
    lua::Function mLoadSceneSuccess;
    bool isCurScene = false;
};

}  // namespace vyr
