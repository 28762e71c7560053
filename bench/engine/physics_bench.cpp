/*
 * Casts rays straight down on one shape of hills at two triangle counts, so that the ratio shows
 * how the cost of a cast grows with the mesh.
 */
#include <random>

#include "comparison.h"
#include "platform/engine/physics/physics.h"
#include "support/terrain.h"

namespace vyr {
namespace {

/// Asks for the height at random places of the same hills, made of 2 * `cells` * `cells` triangles.
void CastOnHills(benchmark::State& state, uint32_t cells) {
    constexpr float kSize = 200;
    MeshCollider* const terrain =
        AddTerrain(kSize, cells, [](float x, float z) { return 5 * std::sin(x / 20) * std::cos(z / 15); });
    const auto cast = [](float x, float z) { return Physics::Raycast({{x, 500, z}, -kUp}, 1000); };
    // The hills stay within 5 of zero, and the ray reaches from 500 down to -500.
    if (!cast(1, 1)) state.SkipWithError("the ray missed the ground");

    // The default seed gives both meshes the same sequence of places.
    std::minstd_rand random;
    std::uniform_real_distribution<float> place(0, kSize);
    for (auto _ : state) benchmark::DoNotOptimize(cast(place(random), place(random)));
    DestroyNow(&terrain->GetSceneObject());
}

// 2 * 224 * 224 is 100,352 triangles and 2 * 22 * 22 is 968: a hundredfold mesh may cost three
// times as much.
const bench::Comparison kCasts(
    "engine/ray casts on 100,000 and 1,000 triangles", 3.0, [](benchmark::State& state) { CastOnHills(state, 224); },
    [](benchmark::State& state) { CastOnHills(state, 22); });

}  // namespace
}  // namespace vyr
