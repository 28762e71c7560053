/*
 * Takes a top-down picture for a Lua caller. `ShowShotCut` keeps the request in members, then
 * either draws the current scene at once or has `SceneLoadForCut` build the other one and draws it
 * from the completion event. Both ways end in `TakePicture`, which reads `isCurScene` to know
 * whether there are built models to remove.
 */
#include "world/scenes/snapshot/scene_shotcut.h"

#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/system/random.h"
#include "world/scenes/change/scene_load_manager.h"
#include "world/scenes/snapshot/scene_load_for_cut.h"

namespace vyr {
namespace {

constexpr int kJitter = 5;
constexpr float kCameraHeight = 100;
constexpr float kHalfViewHeight = 5;

Ref<Texture2D> PhotographFromAbove(Vector3 eye, int width, int height) {
    const Ref<RenderTexture> target = MakeAsset<RenderTexture>(width, height, 1);
    SceneObject* camera_object = SceneObject::Create("ShotCuntCamera");
    Destroy(camera_object);  // Should drawing fail.
    camera_object->GetTransform().SetPosition(eye);
    camera_object->GetTransform().SetEulerAngles({90, -90, 0});
    Camera& camera = *camera_object->AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kHalfViewHeight);
    camera.SetTargetTexture(target);
    camera.Render();

    Ref<Texture2D> picture = MakeAsset<Texture2D>(width, height, TextureFormat::RGB24);
    // `ReadPixels` copies from the active target, which is reset before the target is destroyed.
    RenderTexture::SetActive(target);
    picture->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    picture->Apply();
    RenderTexture::SetActive(nullptr);
    DestroyNow(target);
    DestroyNow(camera_object);
    return picture;
}

}  // namespace

void SceneShotcut::ShowShotCut(const std::string& sceneKey, Vector3 pos, int imageWidth, int imageHeight,
                               lua::Function loadSceneSuccess) {
    // Checked first, so a size that throws leaves the earlier request untouched.
    Image::CheckSize(imageWidth, imageHeight);
    mPos = pos;
    mImageWidth = imageWidth;
    mImageHeight = imageHeight;
    mLoadSceneSuccess = std::move(loadSceneSuccess);
    isCurScene = sceneKey == SceneLoadManager::Instance().LoadingSceneName;
    if (isCurScene) return TakePicture(mPos);

    SceneLoadForCut& loader = SceneLoadForCut::Instance();
    // Set before `LoadScene`, which may finish inside its own call.
    loader.OnSceneLoad = [self = Share(this)] {
        // A request for the current scene may have taken this one's place.
        self->isCurScene ? SceneLoadForCut::Instance().DestroyScene() : self->OnLoadSceneSuccess();
    };
    loader.LoadScene(sceneKey);
}

void SceneShotcut::OnLoadSceneSuccess() {
    TakePicture(mPos + SceneLoadForCut::kOffset);
}

void SceneShotcut::TakePicture(Vector3 point) {
    const auto jitter = [] { return static_cast<float>(Random::Range(-kJitter, kJitter)); };
    // The point's own height is ignored: (10, 30, 20) gives an eye at y 100, with x near 10 and z
    // near 20.
    const Vector3 eye{point.x + jitter(), kCameraHeight, point.z + jitter()};
    shotcut = PhotographFromAbove(eye, mImageWidth, mImageHeight);
    // Gone before the script runs, which may then ask for the next picture.
    if (!isCurScene) SceneLoadForCut::Instance().DestroyScene();
    // Calls a copy, since the script may replace `mLoadSceneSuccess` through `ShowShotCut` while
    // it runs.
    lua::Function{mLoadSceneSuccess}();
}

}  // namespace vyr
