/*
 * Draws every number from one Mersenne Twister, seeded by the system's random device on first use.
 * Each draw moves that shared state on, so after `Seed` the results repeat only if the same calls
 * come in the same order.
 */
#include "platform/engine/system/random.h"

#include <random>

namespace vyr {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // The shift leaves at most 2^24 - 1, so the largest result is 1 - 2^-24 and rounding cannot
    // make it 1.
    return static_cast<float>(Generator()() >> 8) * 0x1p-24f;  // The 24 bits that a float holds exactly.
}

float Random::Range(float from, float to) {
    return Lerp(from, to, Value());
}

int Random::Range(int from, int to) {
    if (from == to) return from;
    using Uniform = std::uniform_int_distribution<int>;
    // The distribution includes both its ends, so `to` is cut off on its own side: (0, 3) gives 0
    // to 2, and (3, 0) gives 1 to 3.
    return (from < to ? Uniform(from, to - 1) : Uniform(to + 1, from))(Generator());
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    // Area grows with the square of the radius, so without the root the points would crowd around
    // the centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root here.
    return direction * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere() {
    const float angle = Range(0.0f, 2 * kPi);
    // Bands of equal height on a sphere have equal area, so an even height spreads the points
    // evenly; an even latitude would crowd the poles.
    const float height = Range(-1.0f, 1.0f);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace vyr
