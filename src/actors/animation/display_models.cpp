/*
 * Two small display components: one turns its object by a fixed step at each update, the other
 * replays a clip on a timer.
 */
#include "actors/animation/display_models.h"

#include "platform/engine/animation/animation_player.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(ModelRotateHelp) {
    type.Field("mRotateSpeed", &ModelRotateHelp::mRotateSpeed).Field("mSwitch", &ModelRotateHelp::mSwitch);
}

void ModelRotateHelp::OnUpdate() {
    // No frame time enters here: a speed of 2 gives 120 degrees a second at 60 frames, and 60 at
    // 30.
    if (mSwitch) GetTransform().Rotate(Vector3(0, mRotateSpeed, 0));
}

VYR_DESCRIBE(LoginLong) {
    type.Field("m_onHitPoint", &LoginLong::m_onHitPoint)
        .Field("m_lastFx", &LoginLong::m_lastFx)
        .Message("playAni", &LoginLong::playAni)
        .Message("onHit", &LoginLong::onHit);
}

void LoginLong::playAni() {
    if (auto* player = GetSceneObject().GetComponent<AnimationPlayer>()) player->Play();
}

void LoginLong::OnStart() {
    constexpr float kReplaySeconds = 20;
    // The delay of 0 is for the first run, the 20 seconds for the interval.
    CallRepeating(0, kReplaySeconds, [this] { playAni(); });
}

void LoginLong::OnDestroy() {
    m_lastFx = nullptr;
    m_onHitPoint = nullptr;
}

}  // namespace vyr
