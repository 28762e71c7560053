/*
 * Makes repeatable noise in layers: Hash gives each grid corner a fixed value, Noise blends the
 * four corners around a point, and FractalNoise adds up copies of rising frequency and falling
 * weight.
 */
#include "tools/art/noise.h"

namespace vyr::art {

float Hash(int x, int y, int seed) {
    uint32_t bits = 0;
    for (const int part : {seed, y, x}) {
        bits = (bits + static_cast<uint32_t>(part) + 0x9E3779B9u) * 0x85EBCA6Bu;
        bits = (bits ^ bits >> 15) * 0xC2B2AE35u;
        bits ^= bits >> 13;
    }
    // The 24 bits kept fit a float exactly, so the result stays below 1.
    return static_cast<float>(bits >> 8) / (1 << 24);
}

float Noise(Vector2 point, int seed, int period) {
    const Vector2 cell(std::floor(point.x), std::floor(point.y));
    // With a period of 4, the right corner of cell 3 is 4, which wraps to 0 and matches the start.
    const auto wrap = [&](float index) { return static_cast<int>(period > 0 ? Repeat(index, period) : index); };
    const auto corner = [&](float dx, float dy) { return Hash(wrap(cell.x + dx), wrap(cell.y + dy), seed); };
    const float across = SmoothStep(0, 1, point.x - cell.x), up = SmoothStep(0, 1, point.y - cell.y);
    return Lerp(Lerp(corner(0, 0), corner(1, 0), across), Lerp(corner(0, 1), corner(1, 1), across), up);
}

float FractalNoise(Vector2 point, int seed, int period, int octaves) {
    float sum = 0, total_weight = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const auto detail = static_cast<float>(1 << octave);
        // The period doubles along with the frequency, so every octave repeats over the same
        // distance.
        sum += Noise(point * detail, seed + octave, period << octave) / detail;
        total_weight += 1 / detail;
    }
    // Four octaves weigh 1.875 in all; dividing by that keeps the result within 0..1. At least one
    // octave is needed.
    return sum / total_weight;
}

}  // namespace vyr::art
