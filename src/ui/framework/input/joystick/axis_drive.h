#pragma once

#include "platform/base/math.h"

namespace vyr {

class CharacterController;
class Transform;

enum class PropertiesInfluenced { Rotate, RotateLocal, Translate, TranslateLocal, Scale };
enum class AxisInfluenced { X, Y, Z, XYZ };

/// What one axis of a joystick does to a transform directly. Good for the call in hand; nothing happens without a
/// transform.
struct AxisDrive {
    Transform* transform = nullptr;
    /// Takes the translations and the gravity in place of the transform.
    CharacterController* controller = nullptr;
    float gravity = 0;
    PropertiesInfluenced influence = PropertiesInfluenced::Rotate;
    AxisInfluenced axis = AxisInfluenced::X;

    // These count only for `RotateLocal` about a single axis.
    /// Keeps the angle between `-clamp_max` and `clamp_min`.
    bool clamps = false;
    float clamp_max = 0;
    float clamp_min = 0;
    bool stabilises = false;
    float threshold = 0;
    float stabilisation_speed = 0;
    float start_angle = 0;

    /// About the axis, from -180 to 180; 0 where there is none.
    float LocalAngle() const;

    // Each is one step of the frame's time.
    void Drive(float value) const;
    void Fall() const;
    /// Eases the angle back to `start_angle`.
    void Stabilise() const;

private:
    bool HasAngle() const;
    void SetLocalAngle(float angle) const;
    void Translate(Vector3 velocity) const;
};

}  // namespace vyr
