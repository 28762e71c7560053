/*
 * Runs the rain as a small state machine that OnUpdate drives. Opening starts the bundle load; its
 * callback takes the template and leaves None, and from there the updates wait, make the drops one
 * by one, sort them into groups and then cycle the groups. A group goes from the hidden list to
 * the falling one and back, so no drop is created once the rain falls. A transform or template
 * found missing at the step that needs it leads to Reset, which goes back to None.
 */
#include "world/weather/rain_manage.h"

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"
#include "fx/screen/image_effect_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/random.h"
#include "world/scenes/scene_loading.h"

namespace vyr {
namespace {

constexpr char kDropBundle[] = "model/prefab/raindrop_prefab.abnd";
constexpr int kDelayFrames = 3;
constexpr int kGroupCount = 3;
constexpr float kReleaseInterval = 0.3f;
/// Groups start this far to the side of the followed object.
constexpr float kSideOffset = 2;
constexpr float kMaxFlashDelay = 10;

void ShowDrops(const Transform& group, bool shown) {
    for (int i = 0; i < group.ChildCount(); ++i) {
        if (auto* renderer = group.Child(i).GetSceneObject().GetComponent<Renderer>()) renderer->SetEnabled(shown);
    }
}

}  // namespace

VYR_DESCRIBE(RainManage) {}

RainManage* RainManage::CreateRainManager() {
    if (!GlobaRainManagerObject) GlobaRainManagerObject = SceneObject::CreateKept("GlobaRainManagerObject");
    return GlobaRainManagerObject->GetOrAddComponent<RainManage>();
}

void RainManage::ForceCloseRain() {
    if (!GlobaRainManagerObject) return;
    if (auto* rain = GlobaRainManagerObject->GetComponent<RainManage>()) rain->Reset();
}

void RainManage::OpenRain(Transform* follow, Transform* camera) {
    if (!follow || !camera || m_open) return;
    // Reset clears the open flag and both transforms, so it has to come before they are set.
    // Groups that still fall from a rain that was closed are removed here.
    Reset();
    m_open = true;
    m_accumulativeTotalTime = 0;
    ResetTransform(follow, camera);
    BatchManager::instance().LoadBundles("rainObject", {Util::GetAssetPath(kDropBundle)},
                                         [self = Handle<RainManage>(this)](WWWLoaderBatch& batch) {
                                             const BatchHold hold(batch);
                                             if (self) self->TakeTemplate(*batch.dependentLoaderQueue()[0].MainLoader);
                                         });
}

// Leaves the state alone, so that OnUpdate goes on moving what already falls and resets once no
// group is falling. Closed while the drops are still being made, the rain runs on to Update and is
// removed there before a group is released.
void RainManage::CloseRain() {
    m_open = false;
    m_openGrayScreen = false;
    ResetTimers();
}

void RainManage::SetRainArg(eRainIntensity intensity, Vector3 rotation, float speed) {
    m_groupChildCount = intensity;
    m_rainRotation = rotation;
    m_speed = speed;
}

void RainManage::SetGrayScreenArg(bool open, float interval, float intensity, float duration) {
    m_openGrayScreen = open;
    m_GrayScreenDeltaTime = interval;
    m_GrayScreenIntensity = intensity;
    m_GrayEffectTime = duration;
}

void RainManage::ResetTransform(Transform* follow, Transform* camera) {
    m_followTrans = follow;
    m_followCam = camera;
}

void RainManage::Reset() {
    Destroy(std::exchange(m_RaimObject, {}));
    for (SceneObject* drop : std::exchange(m_gameobjectList, {})) Destroy(drop);
    for (Transform* group : std::exchange(m_showGroupList, {})) Destroy(group);
    for (Transform* group : std::exchange(m_hideGroupList, {})) Destroy(group);
    m_state = eRainRunState::None;
    m_open = false;
    ResetTransform(nullptr, nullptr);
    ResetTimers();
}

void RainManage::ResetTimers() {
    m_curFrame = 0;
    m_GrayScreenDeltaTime = kFlashInterval;
    m_GrayScreenPassTime = 0;
}

void RainManage::OnUpdate() {
    switch (m_state) {
        case eRainRunState::None: return;
        case eRainRunState::Wait:
            // The first drop comes in the fifth frame after the template.
            if (m_curFrame >= kDelayFrames) {
                m_state = eRainRunState::Load;
                m_curFrame = 0;
            }
            ++m_curFrame;
            return;
        case eRainRunState::Load: return m_RaimObject ? MakeDrop() : Reset();
        case eRainRunState::Group: return m_followTrans && m_followCam ? MakeGroups() : Reset();
        case eRainRunState::Update:
            if (!m_followTrans || !m_followCam || (!m_open && m_showGroupList.empty())) return Reset();
            if (m_open) ReleaseGroup();
            MoveGroups();
            if (m_open && m_openGrayScreen) Flash();
            return;
        case eRainRunState::Release: return CloseRain();
    }
}

// Making the drops

void RainManage::TakeTemplate(WWWLoader& loader) {
    // Closing and opening again during the load makes it complete twice.
    if (m_state != eRainRunState::None || !m_followTrans || !m_followCam) return;
    SceneObject* drop = loader.Instantiate();
    auto* renderer = drop ? drop->GetComponent<Renderer>() : nullptr;
    if (!renderer) return Destroy(drop);

    m_RaimObject = drop;
    drop->SetActive(true);
    // The clones are made from this object, and a group is meant to show only from its release, so
    // the renderer is turned off here.
    renderer->SetEnabled(false);
    const Vector3 size = renderer->WorldBounds().Size();
    // With the camera 10 above the followed object and a template 6 high, groups start 10 above
    // the object, level with the camera, and count as landed 10 + 6 / 2 = 13 below the camera.
    // Both lengths are measured once, for the whole rain.
    m_startHeight = std::abs(m_followCam->Position().y - m_followTrans->Position().y);
    m_hideLength = m_startHeight + size.y / 2;
    m_boundWidth = size.x * drop->GetTransform().LocalScale().x;
    m_state = eRainRunState::Wait;
}

// One a frame, and the groups are made in the frame after the last.
void RainManage::MakeDrop() {
    const int64_t wanted = kGroupCount * DropsPerGroup();
    if (std::ssize(m_gameobjectList) < wanted) {
        SceneObject* drop = m_gameobjectList.empty() ? m_RaimObject.Get() : m_RaimObject->Clone();
        drop->GetTransform().SetParent(&GetTransform());
        m_gameobjectList.push_back(drop);
    }
    if (std::ssize(m_gameobjectList) >= wanted) m_state = eRainRunState::Group;
}

void RainManage::MakeGroups() {
    const int64_t count = std::max<int64_t>(DropsPerGroup(), 1);
    // The offsets lie on both sides of the group's middle: 2 drops get -1 and 1; 3 get -1, 0 and
    // 1; 4 get -2, -1, 1 and 2. Coming back to the first offset is what starts the next group, so
    // a drop that was destroyed leaves no gap: the next one takes its place, and the last group
    // ends up short.
    const int64_t first_offset = -std::max<int64_t>(count / 2, 1);
    const float spacing = m_boundWidth / static_cast<float>(count);

    int64_t offset = first_offset;
    for (SceneObject* drop : std::exchange(m_gameobjectList, {})) {
        if (!drop) continue;
        if (offset == first_offset) {
            m_hideGroupList.push_back(&SceneObject::Create("RainGroup", &GetTransform())->GetTransform());
            m_hideGroupList.back()->SetEulerAngles(m_rainRotation);
        }
        Transform& group = *m_hideGroupList.back();
        // The row lies along kRight whatever the group's rotation is. The slant of the drops comes
        // from the cleared local rotation, which leaves them with the group's own.
        drop->GetTransform().SetPosition(group.Position() + kRight * (spacing * static_cast<float>(offset)));
        drop->GetTransform().SetParent(&group);
        drop->GetTransform().SetLocalRotation({});

        offset = offset + 1 < count - 1 ? offset + 1 : first_offset;
        // An even number of drops leaves the middle free.
        if (count % 2 == 0 && offset == 0) offset = 1;
    }
    m_state = eRainRunState::Update;
}

// Falling

void RainManage::ReleaseGroup() {
    m_accumulativeTotalTime += Time::DeltaTime();
    // The time runs on while no group is hidden, so after a long wait the next one to land is
    // released again in the following frame.
    if (m_accumulativeTotalTime < kReleaseInterval || m_hideGroupList.empty()) return;
    m_accumulativeTotalTime = 0;

    Transform* group = m_hideGroupList.front();
    // Taken off the queue before the null test, so that a destroyed group cannot block those
    // behind it.
    m_hideGroupList.erase(m_hideGroupList.begin());
    if (!group) return;
    group->SetPosition(m_followTrans->Position() + Vector3(kSideOffset, m_startHeight, 0));
    ShowDrops(*group, true);
    m_showGroupList.push_back(group);
}

void RainManage::MoveGroups() {
    const Vector3 camera = m_followCam->Position();
    const Vector3 camera_delta = m_oldCameraPos == Vector3() ? Vector3() : camera - m_oldCameraPos;
    m_oldCameraPos = camera;

    std::erase(m_showGroupList, nullptr);
    // Runs from the back, because a landed group is erased and those after it move up by one.
    for (auto i = std::ssize(m_showGroupList) - 1; i >= 0; --i) {
        Transform& group = *m_showGroupList[i];
        // The fall follows the group's own axis, so the rain rotation slants it. The camera's
        // movement is added in world space, which carries the group along with the camera.
        group.Translate(camera_delta - group.Up() * (m_speed * Time::DeltaTime()), Space::World);
        if (camera.y - group.Position().y < m_hideLength) continue;
        ShowDrops(group, false);
        m_hideGroupList.push_back(&group);
        m_showGroupList.erase(m_showGroupList.begin() + i);
    }
}

void RainManage::Flash() {
    m_GrayScreenPassTime += Time::DeltaTime();
    if (m_GrayScreenPassTime < m_GrayScreenDeltaTime) return;
    // Starting the clock below zero delays the next flash: with an interval of 5 and a roll of -7
    // it comes after 12 s.
    m_GrayScreenPassTime = Random::Range(-kMaxFlashDelay, 0.0f);
    ImageEffectManager::FadeInGrayScreenEffect(m_GrayEffectTime, m_GrayScreenIntensity);
}

}  // namespace vyr
