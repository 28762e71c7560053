/*
 * Implements the scalar, vector, rotation, matrix and box helpers over glm. Directions pass
 * through `UnitOrZero`, so a zero vector marks a heading that does not exist, and the rotation
 * builders test for it to choose a fallback. `LookRotation` falls back on `FromToRotation`, which
 * in turn builds its result with `AngleAxis`. Euler angles go through `ToWrappedDegrees`, which
 * rests on `Repeat`.
 */
#include "platform/base/math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/base/format.h"

namespace vyr {
namespace {

constexpr float kTinyLength = 1e-5f;

// For (3e20, 4e20, 0) the squares overflow, so the parts are divided by 4e20 to (0.75, 1, 0), of
// length 1.25, and the result is (0.6, 0.8, 0).
template <class Vector>
Vector UnitOrZero(Vector v) {
    float length = Length(v);
    if (std::isinf(length)) {
        // Finite parts whose squares overflow: shortened first by the largest, the vector keeps its heading.
        float largest = 0;
        for (int i = 0; i < Vector::length(); ++i) largest = std::max(largest, std::abs(v[i]));
        if (std::isfinite(largest)) v /= largest, length = Length(v);
    }
    // A NaN length fails the first test and an infinite part the second, so both give zero.
    return length >= kTinyLength && std::isfinite(length) ? v / length : Vector(0);
}

/// Rounding noise just below zero reads as 0, not as 360.
float ToWrappedDegrees(double radians) {
    constexpr double kNoise = 1e-4;
    const double degrees = glm::degrees(radians);
    // -0.00005 gives 0, while -90 gives 270.
    return degrees <= 0 && degrees > -kNoise ? 0 : Repeat(static_cast<float>(degrees), 360);
}

// The cross product of parallel vectors vanishes, so a vector close to the X axis is crossed with
// Z instead: (1, 0, 0) gives (0, -1, 0).
Vector3 AnyPerpendicular(Vector3 unit) {
    return Normalized(Cross(unit, std::abs(unit.x) < 0.9f ? kRight : kForward));
}

}  // namespace

// The range may run downwards: from 10 to 0, the value 2.5 gives 0.75. Equal ends would divide by
// zero.
float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    // `fmod` keeps the sign of `value`: -30 over 360 leaves -30, which the next step lifts to 330.
    float rest = std::fmod(value, length);
    if (rest < 0) rest += length;
    // A tiny negative rest plus `length` can round up to `length` itself, which lies outside the
    // range.
    return rest < length ? rest : 0;
}

// Rises to `length` and falls back over a period of twice that: 5 over a length of 3 gives 3 - |5
// - 3| = 1.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float max_step) {
    return std::abs(to - from) <= max_step ? to : from + (to > from ? max_step : -max_step);
}

Vector2 Normalized(Vector2 v) {
    return UnitOrZero(v);
}

Vector3 Normalized(Vector3 v) {
    return UnitOrZero(v);
}

// The lengths cancel between the two arguments of `atan2`, so neither vector has to be a unit one.
float Angle(Vector3 a, Vector3 b) {
    // Adding zero turns -0, for which the answer would be 180, into 0.
    return std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.0f) * kRadToDeg;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float max_step) {
    const float distance = Distance(from, to);
    // A negative step moves away from `to`; the test for zero distance then prevents a division by
    // zero.
    return distance <= max_step || distance == 0 ? to : from + (to - from) / distance * max_step;
}

Quaternion FromEuler(Vector3 angles) {
    return AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
}

// Column 2 of the matrix is the turned forward axis, which gives pitch and yaw. Since `level` is
// not negative, pitch stays within 90 degrees of the horizon, so `FromEuler` of (100, 0, 0) reads
// back as (80, 180, 180), the same rotation.
Vector3 ToEuler(Quaternion rotation) {
    constexpr double kPole = 1e-5;
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(Normalized(rotation))));
    const double level = std::hypot(m[2][0], m[2][2]);
    const float pitch = ToWrappedDegrees(std::atan2(-m[2][1], level));
    // Looking straight up or down, yaw and roll turn about one axis; yaw takes all of it.
    if (level < kPole) return {pitch, ToWrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, ToWrappedDegrees(std::atan2(m[2][0], m[2][2])), ToWrappedDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion AngleAxis(float angle, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3(0) ? Quaternion() : glm::angleAxis(angle * kDegToRad, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    const Vector3 right = Normalized(Cross(up, forward));
    // `up` is zero or parallel to `forward`, or `forward` is zero, so there is no sideways axis to
    // build on.
    if (right == Vector3(0)) return FromToRotation(kForward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vector3 axis = Normalized(Cross(from, to));
    if (axis != Vector3(0)) return AngleAxis(Angle(from, to), axis);
    // Without an axis the directions are opposite, which takes a half turn about any
    // perpendicular, or they agree or one is zero, which takes no turn.
    return Dot(from, to) < 0 ? AngleAxis(180, AnyPerpendicular(from)) : Quaternion();
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > 0 && std::isfinite(length) ? rotation / length : Quaternion();
}

// The conjugate is the inverse only for a unit quaternion, so callers must pass one.
Quaternion Inverse(Quaternion rotation) {
    return glm::conjugate(rotation);
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // A quaternion and its negative are one rotation, so the sign of `w` is dropped and the result
    // lies in 0 to 180: a turn of 270 has w = -0.71 and reads as 90.
    return 2 * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Matrix4x4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Matrix4x4 Inverse(const Matrix4x4& matrix) {
    // Turns down a determinant that is zero, subnormal, infinite or NaN.
    return std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : Matrix4x4(0);
}

bool Bounds::Contains(Vector3 point) const {
    // Points on the faces count as inside.
    return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, {}});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// Each axis adds its absolute reach to the new extents. Extents of (1, 1, 1) turned by 45 degrees
// about Y grow to about 1.41 along X and Z.
Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    return {TransformPoint(matrix, center),
            glm::abs(matrix[0] * extents.x) + glm::abs(matrix[1] * extents.y) + glm::abs(matrix[2] * extents.z)};
}

}  // namespace vyr

namespace glm {

std::string ToText(vec2 v) {
    return vyr::Format("({0:F1}, {1:F1})", v.x, v.y);
}

std::string ToText(vec3 v) {
    return vyr::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

std::string ToText(vec4 v) {
    return vyr::Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", v.x, v.y, v.z, v.w);
}

}  // namespace glm
