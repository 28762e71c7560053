#pragma once

#include <string>

#include "platform/engine/scene/transform.h"

namespace vyr {

class Camera;

/// Keeps a piece of the UI, such as a name plate, over an object of the world, and destroys it after that object.
///
/// Fields: the public ones but `deleteTime`, and "m2DCamera".
class UIFollowTarget final : public Component {
    VYR_CLASS(UIFollowTarget, Component);

public:
    /// A widget on `src` follows by itself; any other object gets this component. Nothing happens for a null one.
    static void Create(Transform* src, Transform* tar, bool camera2d = false);

    UseHandle<Transform> target;
    /// The main camera unless set.
    Handle<Camera> gameCamera;
    /// Unless set, that of the 2D or the 3D root, whose layer the object then takes. Without one it stays in place.
    Handle<Camera> uiCamera;
    /// For how many real seconds the object outlives its target.
    float delayTime = 0;
    /// When a target was first found missing. A new target does not reset it.
    float deleteTime = -1;

    // Kept for the scripts.
    bool disableIfInvisible = true;
    std::string hudResname;

    void SetGameCamera(Camera* camera);
    void clearTarget() { target = nullptr; }
    /// Activates or deactivates the children.
    void SetVisible(bool val);

private:
    void AdoptUiCamera();
    void Follow();
    void OnStart() override;
    void OnUpdate() override;

    bool mIsVisible = false;
    bool m2DCamera = true;
    Vector3 lastPos;
};

}  // namespace vyr
