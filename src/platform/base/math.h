#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

namespace vyr {

// The world is left-handed: X is right, Y up and Z forward. Angles are degrees.
// Vectors start as zero, quaternions and matrices as the identity.

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// Its constructor takes (w, x, y, z).
using Quaternion = glm::quat;
/// Indexed [column][row].
using Matrix4x4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

/// NaN gives `low`.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value > low ? (value < high ? value : high) : low;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// `t` is clamped to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}
float InverseLerp(float from, float to, float value);
/// Wraps into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float max_step);

inline float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float LengthSquared(Vector2 v) {
    return Dot(v, v);
}
inline float LengthSquared(Vector3 v) {
    return Dot(v, v);
}
inline float Length(Vector2 v) {
    return std::sqrt(Dot(v, v));
}
inline float Length(Vector3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vector2 a, Vector2 b) {
    return Length(a - b);
}
inline float Distance(Vector3 a, Vector3 b) {
    return Length(a - b);
}
/// Zero for a vector shorter than 1e-5.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
/// The unsigned angle between two directions; 0 when either is zero.
float Angle(Vector3 a, Vector3 b);
Vector3 MoveTowards(Vector3 from, Vector3 to, float max_step);

/// Turns about Z, then X, then Y.
Quaternion FromEuler(Vector3 angles);
/// Each angle in [0, 360). A pure turn about Y reads back as one, whatever its size.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float angle, Vector3 axis);
/// The rotation that points +Z along `forward`; the identity when that is zero.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// By the shorter way; `t` is clamped to 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);
/// The identity for a zero or non-finite quaternion.
Quaternion Normalized(Quaternion rotation);
Quaternion Inverse(Quaternion rotation);
float Angle(Quaternion a, Quaternion b);

/// Scales, then rotates, then translates.
Matrix4x4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
/// All zeros when the matrix has no inverse.
Matrix4x4 Inverse(const Matrix4x4& matrix);
inline Vector3 TransformPoint(const Matrix4x4& m, Vector3 p) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}
inline Vector3 TransformVector(const Matrix4x4& m, Vector3 v) {
    return m[0] * v.x + m[1] * v.y + m[2] * v.z;
}

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    bool operator==(const Color&) const = default;
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};
/// Clamps and rounds; NaN gives 0.
inline Color32 ToColor32(Color c) {
    const auto channel = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
inline Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Rect&) const = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    bool operator==(const Bounds&) const = default;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest box that holds this one after `matrix`.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace vyr

namespace glm {
/// "(1.0, 2.5, 3.0)". Declared beside the vector types so that `Format` finds them.
std::string ToText(vec2 v);
std::string ToText(vec3 v);
std::string ToText(vec4 v);
}  // namespace glm
