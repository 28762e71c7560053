#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class WWWLoader;

/// Rain around one object: a few groups of drops take turns to fall from the camera's height, and move with the camera.
/// Now and then lightning flashes. A "drop" is a copy of the drop bundle's template, which shows many streaks.
class RainManage final : public Component {
    VYR_CLASS(RainManage, Component);

public:
    /// No operation sets `Release`; in it, every frame closes the rain again.
    enum class eRainRunState { None, Wait, Load, Group, Update, Release };
    /// The value is the number of drops in a group.
    enum class eRainIntensity { Small = 2, Middle = 3, Big = 4 };

    /// The one manager, which is made at the first call and kept across scenes.
    static RainManage* CreateRainManager();
    /// Removes the rain at once, if there is any.
    static void ForceCloseRain();

    /// Nothing while it is open, or without both transforms. It sets the interval of the flashes back to 5 s.
    void OpenRain(Transform* follow, Transform* camera);
    /// Lets the falling groups land. The flashes stay off until `SetGrayScreenArg` turns them on.
    void CloseRain();
    /// The intensity and the rotation count from the next opening.
    void SetRainArg(eRainIntensity intensity, Vector3 rotation, float speed);
    /// Each flash after the first comes up to 10 s later than `interval` says.
    void SetGrayScreenArg(bool open, float interval, float intensity, float duration);
    /// A null one ends the rain.
    void ResetTransform(Transform* follow, Transform* camera);

private:
    static constexpr float kFlashInterval = 5;

    void OnUpdate() override;
    void Reset();
    void ResetTimers();
    void TakeTemplate(WWWLoader& loader);
    void MakeDrop();
    void MakeGroups();
    void ReleaseGroup();
    void MoveGroups();
    void Flash();
    /// Wide enough for any number that a script passes.
    int64_t DropsPerGroup() const { return static_cast<int>(m_groupChildCount); }

    static inline Handle<SceneObject> GlobaRainManagerObject;

    eRainRunState m_state = eRainRunState::None;
    bool m_open = false;
    int m_curFrame = 0;
    UseHandle<Transform> m_followTrans;
    Handle<Transform> m_followCam;
    /// Zero until the first fall.
    Vector3 m_oldCameraPos;

    eRainIntensity m_groupChildCount = eRainIntensity::Middle;
    Vector3 m_rainRotation;
    float m_speed = 10;
    /// Since a group was last released.
    float m_accumulativeTotalTime = 0;

    /// The template, which also serves as the first drop.
    Handle<SceneObject> m_RaimObject;
    /// Groups start this far above the followed object, and end this far below the camera.
    float m_startHeight = 0;
    float m_hideLength = 0;
    float m_boundWidth = 0;

    /// The drops that are not yet grouped.
    std::vector<Handle<SceneObject>> m_gameobjectList;
    /// The next to fall is the first.
    std::vector<Handle<Transform>> m_hideGroupList;
    std::vector<Handle<Transform>> m_showGroupList;

    bool m_openGrayScreen = true;
    float m_GrayScreenDeltaTime = kFlashInterval;
    float m_GrayScreenPassTime = 0;
    float m_GrayScreenIntensity = 2;
    float m_GrayEffectTime = 0.4f;
};

}  // namespace vyr
