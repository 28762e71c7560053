#pragma once

#include "platform/base/event.h"
#include "platform/packages/camera_path/camera_path.h"

namespace vyr {

enum class PathAnimationMode { Once, Loop, Reverse, ReverseLoop, PingPong };

enum class PathOrientationMode {
    Custom,             ///< As the path's orientation points say.
    Target,             ///< Looks at the target.
    MouseLook,          ///< Along the path, and turned towards where the pointer is on the screen.
    FollowPath,         ///< Along the path, rolled by its tilt.
    ReverseFollowPath,  ///< The same, looking back.
    FollowTransform,    ///< Keeps to the place nearest to the target, in place of flying, and looks at it.
    TwoDimensions,      ///< Turns about Z only, so that its X axis lies along the path.
    Fixed,              ///< Looks along one direction.
    None,
};

/// Flies an object, usually a camera, along the `CameraPath` beside it, in the late update and by game time.
/// Described fields: the properties below, as in "animatedObject".
class CameraPathAnimator final : public Component {
    VYR_CLASS(CameraPathAnimator, Component);

public:
    // Raised after the object has been placed. Their handlers may play, stop or destroy anything.
    /// At the end of a mode that does not repeat; the animator has then stopped playing.
    Event<> OnFinished;
    /// At every call of `Stop`.
    Event<> OnStopped;
    /// At each turn of `PingPong`.
    Event<> OnPingPong;
    /// At each broadcast event point, with its name.
    Event<const std::string&> OnCustomEvent;

    /// Goes on from where it is; from the beginning, if that is the end of its way.
    void Play();
    void Pause() { mPlaying = false; }
    /// Goes back to the beginning, and leaves the object where it is.
    void Stop();
    /// Places the object at once. The event points in between are skipped.
    void Seek(float percentage);
    bool IsPlaying() const { return mPlaying; }
    /// How far along the path it is: normalised or not, as the animator is.
    float Percentage() const { return mPercentage; }
    /// Null when the object has none.
    CameraPath* Path() const;

    Transform* AnimatedObject() const { return mAnimatedObject; }
    void SetAnimatedObject(Transform* object) { mAnimatedObject = object; }
    Transform* OrientationTarget() const { return mOrientationTarget; }
    void SetOrientationTarget(Transform* target) { mOrientationTarget = target; }
    bool PlayOnStart() const { return mPlayOnStart; }
    void SetPlayOnStart(bool play) { mPlayOnStart = play; }
    PathAnimationMode AnimationMode() const { return mAnimationMode; }
    void SetAnimationMode(PathAnimationMode mode) { mAnimationMode = mode; }
    PathOrientationMode OrientationMode() const { return mOrientationMode; }
    void SetOrientationMode(PathOrientationMode mode) { mOrientationMode = mode; }
    Vector3 FixedDirection() const { return mFixedDirection; }
    void SetFixedDirection(Vector3 direction) { mFixedDirection = direction; }
    /// Whether the speed is even. Otherwise each stretch between two control points takes the same time.
    bool Normalised() const { return mNormalised; }
    void SetNormalised(bool normalised) { mNormalised = normalised; }
    /// Units per second, for a path without speed points.
    float PathSpeed() const { return mPathSpeed; }
    void SetPathSpeed(float speed) { mPathSpeed = speed; }

private:
    using Notices = std::vector<std::function<void()>>;

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    bool IsReversed() const;
    float Beginning() const { return IsReversed() ? 1 : 0; }
    float PathPercentage(const CameraPath& path) const;
    void Rewind(float percentage);
    void Travel(const CameraPath& path, float way, Notices& notices);
    void MoveTo(const CameraPath& path, float percentage, Notices& notices);
    void Raise(const PathEventPoint& event) const;
    void Finish();
    void PlaceObject(const CameraPath& path) const;
    std::optional<Quaternion> Orientation(const CameraPath& path, float percentage) const;

    Handle<Transform> mAnimatedObject;
    UseHandle<Transform> mOrientationTarget;
    bool mPlayOnStart = false;
    PathAnimationMode mAnimationMode = PathAnimationMode::Once;
    PathOrientationMode mOrientationMode = PathOrientationMode::Custom;
    Vector3 mFixedDirection = kForward;
    bool mNormalised = true;
    float mPathSpeed = 10;

    bool mPlaying = false;
    float mPercentage = 0;
    bool mOnWayBack = false;
    /// Whether the event points at the present place are still to be raised.
    bool mJustPlaced = true;
};

}  // namespace vyr
