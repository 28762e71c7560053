/*
 * Times 60 particle systems with about 24,000 particles in all against one flat array that moves,
 * ages, renews and draws as many. Both sides advance 1/30 second in each iteration and build a
 * quad for each particle. Both are brought to a steady mix of ages before the timing starts, so
 * that the iterations cost about the same.
 */
#include <algorithm>

#include "comparison.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/random.h"

namespace vyr {
namespace {

constexpr int kSystems = 60;
constexpr int kParticles = 24'000;
constexpr float kLifetime = 2;
constexpr float kFrameTime = 1.0f / 30;
const Vector3 kGravity{0, -9.8f, 0};

/// Fountains whose drops fall and fade, with all the births and deaths that keep them full.
void RunSystems(benchmark::State& state) {
    SceneObject* const root = SceneObject::Create();
    const Camera& camera = *root->AddComponent<Camera>();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < kSystems; ++i) {
        systems.push_back(SceneObject::Create("fountain", &root->GetTransform())->AddComponent<ParticleSystem>());
        // 24,000 / 60 is 400 for each system, and over a lifetime of 2 that makes a rate of 200.
        systems.back()->EditSettings() = {.rate = kParticles / kSystems / kLifetime,
                                          .startLifetime = kLifetime,
                                          .acceleration = kGravity,
                                          .colorOverLife = {kWhite, kTransparent}};
        // One whole lifetime ahead fills the system, so births and deaths balance from the first
        // timed frame.
        systems.back()->Advance(kLifetime);
    }
    for (auto _ : state) {
        for (ParticleSystem* system : systems) {
            system->Advance(kFrameTime);
            benchmark::DoNotOptimize(system->GetRenderer().WorldBounds());
            benchmark::DoNotOptimize(system->GetRenderer().BuildMesh(camera));
        }
    }
    DestroyNow(root);
}

/// One array, in which a particle that dies starts again on the spot.
void RunFlat(benchmark::State& state) {
    struct Drop {
        Vector3 position;
        Vector3 velocity;
        float age;
        float size;
    };
    std::vector<Drop> drops(kParticles);
    // Age counts in lifetimes, from 0 to 1. Random ages spread the deaths over the frames; with
    // equal ones all drops would start again at once.
    for (Drop& drop : drops) drop = {{}, Random::OnUnitSphere(), Random::Value(), 1};
    std::vector<Vector3> corners(4 * kParticles);
    std::vector<Color32> colors(4 * kParticles);
    // Values known only at run time, which the compiler cannot fold into the loop.
    const Vector3 screen_right = Random::OnUnitSphere(), screen_up = Random::OnUnitSphere();
    const Color born{Random::Value(), Random::Value(), Random::Value(), 1};

    for (auto _ : state) {
        Vector3* corner = corners.data();
        Color32* color = colors.data();
        for (Drop& drop : drops) {
            drop.velocity += kGravity * kFrameTime;
            drop.position += drop.velocity * kFrameTime;
            // A step adds 1/60, so a drop lasts about 60 steps and some 400 of the 24,000 start
            // again in each.
            drop.age += kFrameTime / kLifetime;
            if (drop.age >= 1) drop = {{}, Random::OnUnitSphere(), 0, 1};
            // Read after the rebirth, so that a new drop is built at the origin and not where the
            // old one died.
            const Vector3 center = drop.position, right = screen_right * drop.size, up = screen_up * drop.size;
            *corner++ = center - right - up;
            *corner++ = center - right + up;
            *corner++ = center + right + up;
            *corner++ = center + right - up;
            // fill_n returns the position after the last colour written, which keeps `color` in
            // step with the four corners.
            color = std::fill_n(color, 4, ToColor32(born * (1 - drop.age)));
        }
        benchmark::DoNotOptimize(corners.data());
        benchmark::DoNotOptimize(colors.data());
        // Makes the compiler treat the buffers as read, so that the writes of an iteration are not
        // dropped.
        benchmark::ClobberMemory();
    }
}

const bench::Comparison kFountains("engine/move and build 24,000 particles", 2.0, RunSystems, RunFlat);

}  // namespace
}  // namespace vyr
