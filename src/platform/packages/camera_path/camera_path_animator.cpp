/*
 * Flies an object along the path beside it. A late update turns speed and frame time into a share
 * of the path, moves `mPercentage` by it and places the object where that leads. `mPercentage` is
 * in the measure that `mNormalised` selects, so it is converted before the path is asked for a
 * position, speed or tilt. Events met during the move are gathered as notices and run last,
 * because their handlers may rewind, stop or destroy the animator.
 */
#include "platform/packages/camera_path/camera_path_animator.h"

#include <algorithm>

#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Speed points slow the flight down to no less than this, or it would never get past one of 0.
constexpr float kLeastPointSpeed = 0.05f;
/// How far `MouseLook` turns with the pointer at the screen's edges, in degrees.
constexpr float kLookYaw = 90;
constexpr float kLookPitch = 45;

// Maps the pointer to -1..1 on both axes: at three quarters of the width x is 0.5, and the yaw 45
// degrees. A pointer outside the screen turns no further than one at its edge.
Quaternion PointerTurn() {
    const Vector2 offset = Input::PointerPosition() / Screen::Size() * 2.0f - 1.0f;
    return FromEuler({-Clamp(offset.y, -1.0f, 1.0f) * kLookPitch, Clamp(offset.x, -1.0f, 1.0f) * kLookYaw, 0});
}

// Text that does not parse as a number is passed on as 0; an event without an argument gives an
// empty value.
Value ArgumentOf(const PathEventPoint& event) {
    switch (event.argumentType) {
        case PathArgumentType::Float: return ParseDouble(event.methodArgument).value_or(0);
        case PathArgumentType::Int: return ParseInt(event.methodArgument).value_or(0);
        case PathArgumentType::String: return event.methodArgument;
        default: return {};
    }
}

}  // namespace

VYR_DESCRIBE(CameraPathAnimator) {
    type.Field("animatedObject", &CameraPathAnimator::mAnimatedObject)
        .Field("orientationTarget", &CameraPathAnimator::mOrientationTarget)
        .Field("playOnStart", &CameraPathAnimator::mPlayOnStart)
        .Field("animationMode", &CameraPathAnimator::mAnimationMode)
        .Field("orientationMode", &CameraPathAnimator::mOrientationMode)
        .Field("fixedDirection", &CameraPathAnimator::mFixedDirection)
        .Field("normalised", &CameraPathAnimator::mNormalised)
        .Field("pathSpeed", &CameraPathAnimator::mPathSpeed);
}

void CameraPathAnimator::Play() {
    // The exact comparison works because `Travel` hands `MoveTo` the end itself, 0 or 1, not a sum
    // near it. The ends of `PingPong` are turns, so it goes on from there.
    if (mAnimationMode != PathAnimationMode::PingPong && mPercentage == 1 - Beginning()) Rewind(Beginning());
    mPlaying = true;
}

void CameraPathAnimator::Stop() {
    mPlaying = false;
    Rewind(Beginning());
    // Raised after the state is reset, so that a handler calling `Play` is not undone.
    OnStopped();
}

void CameraPathAnimator::Seek(float percentage) {
    Rewind(Clamp01(percentage));
    if (const CameraPath* path = Path()) PlaceObject(*path);
}

CameraPath* CameraPathAnimator::Path() const {
    return GetSceneObject().GetComponent<CameraPath>();
}

void CameraPathAnimator::OnStart() {
    if (mPlayOnStart) Play();
}

void CameraPathAnimator::OnLateUpdate() {
    const CameraPath* const path = mPlaying ? Path() : nullptr;
    if (!path) return;

    const PathCurve& curve = path->Curve();
    Notices notices;
    if (mOrientationMode != PathOrientationMode::FollowTransform) {
        const std::optional<float> point_speed = path->SpeedAt(PathPercentage(*path));
        // The floor is for speed points alone; a `mPathSpeed` of 0 holds the object still. At 10
        // units per second, a frame of 0.02 seconds on a path 50 long covers 0.004 of it.
        const float speed = point_speed ? std::max(*point_speed, kLeastPointSpeed) : mPathSpeed;
        // One lap a frame at most, which is also what a path without length takes.
        Travel(*path, Clamp01(speed * Time::DeltaTime() / curve.Length()), notices);
    } else if (mOrientationTarget) {
        // The curve lies in the space of this object, so the target is brought into it first.
        const float nearest = curve.Nearest(GetTransform().InverseTransformPoint(mOrientationTarget->Position()));
        MoveTo(*path, mNormalised ? curve.ToNormalised(nearest) : nearest, notices);
    }
    PlaceObject(*path);
    // `path` must not be used from here on, as a handler may destroy it. Destroying the animator
    // drops the remaining notices; stopping it does not.
    for (const auto& notice : notices) {
        if (IsAlive()) Guarded("CameraPathAnimator", notice);
    }
}

void CameraPathAnimator::OnDestroy() {
    OnFinished = OnStopped = OnPingPong = nullptr;
    OnCustomEvent = nullptr;
}

bool CameraPathAnimator::IsReversed() const {
    return mAnimationMode == PathAnimationMode::Reverse || mAnimationMode == PathAnimationMode::ReverseLoop;
}

// With straight stretches of 10 and 30 units, a normalised 0.25 is 10 units along, which is a
// percentage of 0.5.
float CameraPathAnimator::PathPercentage(const CameraPath& path) const {
    return mNormalised ? path.Curve().FromNormalised(mPercentage) : mPercentage;
}

void CameraPathAnimator::Rewind(float percentage) {
    mPercentage = percentage;
    mOnWayBack = false;
    mJustPlaced = true;
}

// Calls itself with what is left after an end is reached: looping from 0.9 by 0.25 goes to 1,
// restarts at 0 and goes on to 0.15. This ends because `way` is at most 1 and a whole lap lies
// ahead after each turn or restart.
void CameraPathAnimator::Travel(const CameraPath& path, float way, Notices& notices) {
    const bool is_ping_pong = mAnimationMode == PathAnimationMode::PingPong;
    const float end = IsReversed() || (is_ping_pong && mOnWayBack) ? 0 : 1;
    const float way_to_end = std::abs(end - mPercentage);
    if (way < way_to_end) return MoveTo(path, MoveTowards(mPercentage, end, way), notices);

    MoveTo(path, end, notices);
    if (mAnimationMode == PathAnimationMode::Once || mAnimationMode == PathAnimationMode::Reverse) {
        // Cleared here and not in a notice, so that a handler or a predecessor's `Finish` can
        // start the animator again.
        mPlaying = false;
        return notices.push_back([this] { Finish(); });
    }
    if (is_ping_pong) {
        // Unlike `Rewind`, a turn leaves `mJustPlaced` unset: an event point at the end was raised
        // on arrival and is not raised again on leaving.
        mOnWayBack = !mOnWayBack;
        notices.push_back([this] { OnPingPong(); });
    } else {
        Rewind(Beginning());
    }
    Travel(path, way - way_to_end, notices);
}

// Gathers the event points after `from` up to and including `percentage`, so one at 0.5 is raised
// by the move from 0.4 to 0.5 and not by the next to 0.6. The starting place counts only after a
// `Rewind`. Going back, the ordered list is read from its end, to raise events as they are met.
void CameraPathAnimator::MoveTo(const CameraPath& path, float percentage, Notices& notices) {
    const float from = std::exchange(mPercentage, percentage);
    const bool includes_start = std::exchange(mJustPlaced, false);
    const auto& events = path.Points().events;
    for (size_t i = 0; i < events.size(); ++i) {
        const PathEventPoint& event = events[percentage < from ? events.size() - 1 - i : i];
        const float place = mNormalised ? event.animationPercentage : event.percentage;
        if (place == from ? includes_start
                          : place >= std::min(from, percentage) && place <= std::max(from, percentage)) {
            // Holds a copy of the event, since an earlier handler may change the path's lists.
            notices.push_back([this, event] { Raise(event); });
        }
    }
}

void CameraPathAnimator::Raise(const PathEventPoint& event) const {
    if (event.type == PathEventType::Broadcast) {
        OnCustomEvent(event.eventName);
    } else if (event.target) {
        event.target->SendMessage(event.methodName, ArgumentOf(event));
    }
}

void CameraPathAnimator::Finish() {
    const CameraPath* const next = Path() ? Path()->NextPath() : nullptr;
    if (auto* const successor = next ? next->GetSceneObject().GetComponent<CameraPathAnimator>() : nullptr) {
        successor->SetAnimatedObject(mAnimatedObject);
        // `Play` alone would carry on from wherever the successor was left.
        successor->Rewind(successor->Beginning());
        successor->Play();
    }
    OnFinished();
}

void CameraPathAnimator::PlaceObject(const CameraPath& path) const {
    Transform* const object = mAnimatedObject;
    if (!object || path.Points().controls.empty()) return;
    const float percentage = PathPercentage(path);
    object->SetPosition(path.PositionAt(percentage));
    // Without a rotation, as in `Custom` with no orientation points, the object keeps the one it
    // has.
    if (const auto rotation = Orientation(path, percentage)) object->SetRotation(*rotation);

    const std::optional<float> field_of_view = path.FieldOfViewAt(percentage);
    auto* const camera = field_of_view ? object->GetSceneObject().GetComponent<Camera>() : nullptr;
    if (camera) camera->SetFieldOfView(*field_of_view);
}

std::optional<Quaternion> CameraPathAnimator::Orientation(const CameraPath& path, float percentage) const {
    const Vector3 along = path.DirectionAt(percentage);
    // Multiplied on the right below, the roll turns about the view's own forward axis and leaves
    // the direction of view alone.
    const Quaternion roll = AngleAxis(path.TiltAt(percentage).value_or(0), kForward);
    switch (mOrientationMode) {
        case PathOrientationMode::Custom: return path.OrientationAt(percentage);
        case PathOrientationMode::Target:
        case PathOrientationMode::FollowTransform:
            if (!mOrientationTarget) return std::nullopt;
            return LookRotation(mOrientationTarget->Position() - path.PositionAt(percentage));
        case PathOrientationMode::MouseLook: return LookRotation(along) * PointerTurn();
        case PathOrientationMode::FollowPath: return LookRotation(along) * roll;
        case PathOrientationMode::ReverseFollowPath: return LookRotation(-along) * roll;
        case PathOrientationMode::TwoDimensions: return AngleAxis(std::atan2(along.y, along.x) * kRadToDeg, kForward);
        case PathOrientationMode::Fixed: return LookRotation(mFixedDirection);
        default: return std::nullopt;
    }
}

}  // namespace vyr
