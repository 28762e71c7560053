/*
 * Applies the value of one joystick axis to a transform, or to a character controller, for the
 * length of a frame. `Drive` turns the value into a rotation, a movement or a scaling, while
 * `Fall` and `Stabilise` are separate steps that the caller runs. Nothing is remembered between
 * calls: angles are read back from the transform each time.
 */
#include "ui/framework/input/joystick/axis_drive.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/scene/transform.h"

namespace vyr {
namespace {

Vector3 DirectionOf(AxisInfluenced axis) {
    switch (axis) {
        case AxisInfluenced::X: return kRight;
        case AxisInfluenced::Y: return kUp;
        case AxisInfluenced::Z: return kForward;
        // Its length is about 1.73, not 1, so a translation along `XYZ` is faster than one along a
        // single axis.
        case AxisInfluenced::XYZ: return Vector3(1);
    }
    return {};
}

}  // namespace

// The axis doubles as an index into the Euler angles, and `XYZ` would index past their end.
bool AxisDrive::HasAngle() const {
    return transform && axis >= AxisInfluenced::X && axis <= AxisInfluenced::Z;
}

float AxisDrive::LocalAngle() const {
    if (!HasAngle()) return 0;
    const float angle = transform->LocalEulerAngles()[static_cast<int>(axis)];
    // Makes the angle signed, so that limits on both sides of zero can be compared: 350 becomes
    // -10, and 180 becomes -180.
    return angle >= 180 ? angle - 360 : angle;
}

void AxisDrive::SetLocalAngle(float angle) const {
    if (!HasAngle() || angle == LocalAngle()) return;
    Vector3 angles = transform->LocalEulerAngles();
    angles[static_cast<int>(axis)] = angle;
    transform->SetLocalEulerAngles(angles);
}

void AxisDrive::Drive(float value) const {
    if (!transform) return;
    const Vector3 rate = DirectionOf(axis) * value;
    const Vector3 step = rate * Time::DeltaTime();
    switch (influence) {
        case PropertiesInfluenced::Rotate: return transform->Rotate(step, Space::World);
        case PropertiesInfluenced::RotateLocal:
            transform->Rotate(step, Space::Self);
            // With a `clamp_max` of 30 and a `clamp_min` of 60, a turn to 70 is set back to 60,
            // and one to -40 to -30.
            if (clamps) SetLocalAngle(Clamp(LocalAngle(), -clamp_max, clamp_min));
            return;
        // Passes the rate, not the step, since `Translate` multiplies by the frame's time itself.
        case PropertiesInfluenced::Translate: return Translate(rate);
        case PropertiesInfluenced::TranslateLocal: return Translate(transform->TransformDirection(rate));
        case PropertiesInfluenced::Scale: return transform->SetLocalScale(transform->LocalScale() + step);
    }
}

void AxisDrive::Translate(Vector3 velocity) const {
    if (!controller) return transform->Translate(velocity * Time::DeltaTime(), Space::World);
    // The controller keeps its own vertical speed, so the stick can neither lift it nor push it
    // down.
    velocity.y = controller->Velocity().y;
    controller->Move(velocity * Time::DeltaTime());
}

void AxisDrive::Fall() const {
    // Here `gravity` is a speed in units per second; nothing accumulates from frame to frame.
    if (controller && gravity > 0) controller->Move(-kUp * gravity * Time::DeltaTime());
}

void AxisDrive::Stabilise() const {
    if (!stabilises || influence != PropertiesInfluenced::RotateLocal) return;
    const float angle = LocalAngle();
    // Proportional to the distance: at speed 20, 10 degrees off and a frame of 0.02 s, the step is
    // 0.04 degrees.
    const float step = stabilisation_speed / 100 * std::abs(angle - start_angle) * Time::DeltaTime();
    SetLocalAngle(angle < start_angle + threshold ? angle + step : angle - step);
}

}  // namespace vyr
