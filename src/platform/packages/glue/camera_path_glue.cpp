/*
 * Makes camera paths, and the animators that fly along them, usable from Lua. Each of the two
 * functions registers one class and then the constants for the enums that its properties take, so
 * a script can set a mode by name. Entries point straight at a C++ member where one fits. Lambdas
 * and the two helpers for control points step in where a value lies deeper, in the path's curve or
 * in its list of points.
 */
#include "platform/lua/glue.h"
#include "platform/packages/camera_path/camera_path_animator.h"
#include "platform/packages/glue/glue.h"

namespace vyr {
namespace {

// Gives a copy of the local positions alone, without the handles. A change to the copy does not
// reach the path until the whole list is assigned to `controlPoints`, which goes through
// `SetControlPoints`.
std::vector<Vector3> ControlPoints(const CameraPath& path) {
    std::vector<Vector3> positions;
    for (const PathControlPoint& control : path.Points().controls) positions.push_back(control.localPosition);
    return positions;
}

/// The points that were there keep their handles.
void SetControlPoints(CameraPath& path, const std::vector<Vector3>& positions) {
    std::vector<PathControlPoint>& controls = path.EditPoints().controls;
    // Points are matched by index. A shorter list drops points from the end, and a longer one
    // appends points whose other fields have their defaults. Putting a new position at the front
    // therefore moves each position on by one, while the handles stay at their old indices.
    controls.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) controls[i].localPosition = positions[i];
}

}  // namespace

void CameraPathWrap(lua::State& lua) {
    // `FromNormalised` and `length` belong to the curve inside the path, so lambdas fetch them and
    // a script need not know of the curve.
    lua.Class<CameraPath>("CameraPath")
        .Method("PositionAt(percentage)", &CameraPath::PositionAt)
        .Method("DirectionAt(percentage)", &CameraPath::DirectionAt)
        .Method("OrientationAt(percentage)", &CameraPath::OrientationAt)
        .Method("TiltAt(percentage)", &CameraPath::TiltAt)
        .Method("FieldOfViewAt(percentage)", &CameraPath::FieldOfViewAt)
        .Method("SpeedAt(percentage)", &CameraPath::SpeedAt)
        .Method("FromNormalised(normalised)",
                [](const CameraPath& path, float normalised) { return path.Curve().FromNormalised(normalised); })
        .Property("interpolation", &CameraPath::Interpolation, &CameraPath::SetInterpolation)
        .Property("loop", &CameraPath::Loop, &CameraPath::SetLoop)
        .Property("nextPath", &CameraPath::NextPath, &CameraPath::SetNextPath)
        .Property("controlPoints", &ControlPoints, &SetControlPoints)
        .Property("length", [](const CameraPath& path) { return path.Curve().Length(); });

    // A value that is added to the enum can be used by name in scripts only once it has a line
    // here too.
    lua.Library("PathInterpolation")
        .Constant("Linear", PathInterpolation::Linear)
        .Constant("SmoothStep", PathInterpolation::SmoothStep)
        .Constant("CatmullRom", PathInterpolation::CatmullRom)
        .Constant("Hermite", PathInterpolation::Hermite)
        .Constant("Bezier", PathInterpolation::Bezier);
}

void CameraPathAnimatorWrap(lua::State& lua) {
    using Flight = CameraPathAnimator;
    using Handler = std::function<void()>;
    // `isPlaying`, `percentage` and `path` are registered with a getter alone, so there is no
    // setter for a script to reach. The three lambdas that add handlers return nothing, so
    // whatever `Add` gives back stays on this side. `onCustomEvent` is bound as a field instead,
    // so assigning to it replaces what it held.
    lua.Class<Flight>("CameraPathAnimator")
        .Method("Play", &Flight::Play)
        .Method("Pause", &Flight::Pause)
        .Method("Stop", &Flight::Stop)
        .Method("Seek(percentage)", &Flight::Seek)
        // Added, never assigned: the client has handlers of its own on these events.
        .Method("AddFinishedHandler(handler)", [](Flight& flight, Handler handler) { flight.OnFinished.Add(handler); })
        .Method("AddStoppedHandler(handler)", [](Flight& flight, Handler handler) { flight.OnStopped.Add(handler); })
        .Method("AddPingPongHandler(handler)", [](Flight& flight, Handler handler) { flight.OnPingPong.Add(handler); })
        .Field("onCustomEvent", &Flight::OnCustomEvent)
        .Property("isPlaying", &Flight::IsPlaying)
        .Property("percentage", &Flight::Percentage)
        .Property("path", &Flight::Path)
        .Property("animatedObject", &Flight::AnimatedObject, &Flight::SetAnimatedObject)
        .Property("orientationTarget", &Flight::OrientationTarget, &Flight::SetOrientationTarget)
        .Property("playOnStart", &Flight::PlayOnStart, &Flight::SetPlayOnStart)
        .Property("animationMode", &Flight::AnimationMode, &Flight::SetAnimationMode)
        .Property("orientationMode", &Flight::OrientationMode, &Flight::SetOrientationMode)
        .Property("fixedDirection", &Flight::FixedDirection, &Flight::SetFixedDirection)
        .Property("normalised", &Flight::Normalised, &Flight::SetNormalised)
        .Property("pathSpeed", &Flight::PathSpeed, &Flight::SetPathSpeed);

    lua.Library("PathAnimationMode")
        .Constant("Once", PathAnimationMode::Once)
        .Constant("Loop", PathAnimationMode::Loop)
        .Constant("Reverse", PathAnimationMode::Reverse)
        .Constant("ReverseLoop", PathAnimationMode::ReverseLoop)
        .Constant("PingPong", PathAnimationMode::PingPong);

    lua.Library("PathOrientationMode")
        .Constant("Custom", PathOrientationMode::Custom)
        .Constant("Target", PathOrientationMode::Target)
        .Constant("MouseLook", PathOrientationMode::MouseLook)
        .Constant("FollowPath", PathOrientationMode::FollowPath)
        .Constant("ReverseFollowPath", PathOrientationMode::ReverseFollowPath)
        .Constant("FollowTransform", PathOrientationMode::FollowTransform)
        .Constant("TwoDimensions", PathOrientationMode::TwoDimensions)
        .Constant("Fixed", PathOrientationMode::Fixed)
        .Constant("None", PathOrientationMode::None);
}

}  // namespace vyr
