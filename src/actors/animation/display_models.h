#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// Spins its object about its own vertical, as on a turntable. Fields: "mRotateSpeed", "mSwitch".
class ModelRotateHelp final : public Component {
    VYR_CLASS(ModelRotateHelp, Component);

public:
    void SetRotateSpeed(float speed) { mRotateSpeed = speed; }
    void EnableRotate(bool flag) { mSwitch = flag; }

    /// Degrees a frame, however long that takes.
    float mRotateSpeed = 2;
    bool mSwitch = true;

private:
    void OnUpdate() override;
};

/// On a decoration of the login scene: plays its object's default clip at the start and then every 20 seconds.
/// Fields: "m_onHitPoint", "m_lastFx".
class LoginLong final : public Component {
    VYR_CLASS(LoginLong, Component);

public:
    void playAni();
    /// Does nothing. The content's clip events call it, and need a receiver.
    void onHit() {}

private:
    void OnStart() override;
    void OnDestroy() override;

    Handle<SceneObject> m_onHitPoint;
    Handle<SceneObject> m_lastFx;
};

}  // namespace vyr
