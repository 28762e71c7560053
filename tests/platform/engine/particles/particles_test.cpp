/*
 * Builds particle systems from JSON, moves their time on and checks the particles or the pixels
 * they leave; lines and trails are checked by pixels alone. Time advances in two ways: Advance
 * moves one system by a given span, while RunFor and RunFrames drive the whole engine. Pixel tests
 * pause a system after Advance, so that drawing a frame does not move it further. Expected
 * rectangles are in world units, with 8 pixels to a unit.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/object_template.h"
#include "platform/engine/particles/line_renderer.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/particles/trail_renderer.h"
#include "support/allocations.h"
#include "support/content.h"
#include "support/flat_view.h"

namespace vyr {
namespace {

/// A clone of an object from a bundle, so that its fields have been both loaded and copied.
ParticleSystem& Emitter(const std::string& fields, const std::string& renderer_fields = R"("facing": 0)") {
    const std::string json = R"({"components": [{"class": "ParticleSystem", )" + fields +
                             R"(}, {"class": "ParticleRenderer", )" + renderer_fields + "}]}";
    const auto bundle = OpenBundle({{"fx.object.json", json}});
    auto& system = *bundle->Load<ObjectTemplate>("fx")->Instantiate()->GetComponent<ParticleSystem>();
    system.GetRenderer().SetSharedMaterial(TestMaterial());
    return system;
}

// Ends with a comma, so at least one more field has to follow. With an angle of 0 the particle
// flies straight along the object's up axis.
const std::string kOneParticle = R"("rate": 0, "loop": false, "bursts": [{"count": 1}], "shape": {"angle": 0}, )";

TEST(Particles, AreBornOnTimeWhateverTheFrameRate) {
    // Counts follow from the fields: 10.5 a second for 3 seconds is 31.5, so 31 are born. With a
    // duration of 1.25 the rounds start at 0, 1.25 and 2.5, giving 3 bursts of 4, and the bursts
    // of 100 come at 1 and 2.25, which makes 212. A system that does not loop plays on until its
    // last particle has died.
    const struct {
        const char* fields;
        int alive_after_three_seconds;
        bool still_playing = true;
    } kCases[] = {
        {R"("rate": 10.5)", 31},
        {R"("rate": 10.5, "startLifetime": 1)", 10},
        {R"("rate": 10.5, "startDelay": 2)", 10},
        {R"("rate": 10.5, "duration": 1, "loop": false)", 10},
        {R"("rate": 10.5, "duration": 1, "loop": false, "startLifetime": 1)", 0, false},
        {R"("rate": 0, "duration": 1.25, "bursts": [{"count": 4}, {"time": 1, "count": 100}])", 212},
        {R"("rate": 1e30, "maxParticles": 7, "duration": -1)", 7},
        {R"("startLifetime": 0, "maxParticles": -5)", 0},
        {R"("emission": false)", 0},
        {R"("playOnEnable": false)", 0, false},
    };
    for (const auto& [fields, alive, playing] : kCases) {
        for (const int steps : {1, 7, 180}) {
            ParticleSystem& system = Emitter(fields);
            for (int i = 0; i < steps; ++i) system.Advance(3.0f / steps);
            // The tolerance is a bool: 1 for the cases that expect 10, where rounding may shift a
            // birth or a death over the edge, and 0 for the others.
            EXPECT_NEAR(system.ParticleCount(), alive, alive == 10) << fields << " in " << steps;
            EXPECT_EQ(system.IsPlaying(), playing) << fields;
        }
    }
}

TEST(Particles, PauseStopClearAndComeBackFromAPool) {
    ParticleSystem& system = Emitter(R"("rate": 0, "bursts": [{"count": 3}], "duration": 1, "startLifetime": 2.5)");
    RunFor(0.5);
    system.Pause();
    const Vector3 held = system.Particles()[0].position;
    RunFor(5);
    EXPECT_EQ(system.Particles()[0].position, held);
    system.Play();
    // The clock is now at about 0.75, before the next burst at 1, so there are still 3 particles.
    RunFor(0.25);
    EXPECT_EQ(system.ParticleCount(), 3) << "going on is not starting again";

    // Clear also rewinds: the next frame gives the burst at time 0 again. Stop then holds back the
    // one at 1 second, so 3 particles remain after 2 seconds and none after 3, as they live for
    // 2.5.
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    RunFrames();
    system.Stop();
    RunFor(2);
    EXPECT_EQ(system.ParticleCount(), 3);
    RunFor(1);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    RunFrames();
    system.Pause();
    system.GetSceneObject().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    // Switching the object on starts the system afresh, although it was paused when it was
    // switched off.
    system.GetSceneObject().SetActive(true);
    RunFrames();
    EXPECT_EQ(system.ParticleCount(), 3);
}

TEST(Particles, StartWithinTheirShapeAndVariation) {
    const auto born = [](const std::string& shape) {
        ParticleSystem& system =
            Emitter(R"("bursts": [{"count": 200}], "variation": {"size": 0.5}, "shape": )" + shape);
        // Long enough for the burst at time 0, yet too short for the particles to move noticeably
        // from where they were born.
        system.Advance(1e-6f);
        EXPECT_EQ(system.ParticleCount(), 200);
        return system.Particles();
    };
    for (const Particle& p : born(R"({"kind": 0, "radius": 2, "angle": 30})")) {
        // The direction tilts in proportion to the distance from the centre, up to 30 degrees at
        // radius 2, hence 15 degrees per unit.
        EXPECT_NEAR(Angle(p.velocity, kUp), 15 * Length(p.position), 0.1f);
        // A variation of 0.5 takes away up to half of the size, so sizes lie between 0.5 and 1.
        EXPECT_NEAR(p.size, 0.75f, 0.25f);
    }
    for (const Particle& p : born(R"({"kind": 1, "radius": 2})")) EXPECT_LT(Length(p.position), 2.01f);
    for (const Particle& p : born(R"({"kind": 2, "size": [4, 0, 1]})")) {
        // Bounds takes half sizes, so [4, 0, 1] becomes 2, 0 and 0.5, with a little room in the
        // flat direction.
        EXPECT_TRUE((Bounds{{}, {2, 0.01f, 0.5f}}.Contains(p.position)));
    }
    for (const Particle& p : born(R"({"kind": 3, "radius": 2, "angle": 90})")) {
        // On the rim, at distance 2, the factor 2.5 means a speed of 5, straight away from the
        // centre.
        EXPECT_LT(Distance(p.velocity, p.position * 2.5f), 0.01f);
    }
}

class ParticlePixels : public FlatViewTest {};

TEST_F(ParticlePixels, FlyFallAndChangeOverTheirLife) {
    ParticleSystem& system = Emitter(kOneParticle + R"("startLifetime": 2, "startSpeed": 4, "acceleration": [2, -4, 0],
        "startColor": [1, 0, 1], "colorOverLife": [[1, 1, 0], [0, 1, 1]], "sizeOverLife": [1, 2, 0])");
    system.Advance(1);
    system.Pause();
    const Image screen = DrawFrame();
    // After 1 second x is 2 / 2 = 1 and y is 4 - 4 / 2 = 2. Halfway through its life the size is
    // 2, so the square starts at (0, 1).
    EXPECT_EQ(Covered(screen), (Rect{0, 1, 2, 2}));
    // The start colour (1, 0, 1) times the middle of the two life colours, (0.5, 1, 0.5).
    EXPECT_EQ(CountPixels(screen, {0.5f, 0, 0.5f}), 16 * 16);

    // Only the square's rim is in view, so the bounds must allow for its size.
    camera.GetTransform().SetPosition({5.5f, 0, -10});
    // The view is 8 units wide and now begins at 1.5, while the square ends at 2.
    EXPECT_EQ(Covered(DrawFrame()).width, 0.5f);
    system.Play();
    RunFor(1);
    EXPECT_EQ(Covered(DrawFrame()), Rect());
}

TEST_F(ParticlePixels, FollowTheirObjectUnlessInWorldSpace) {
    for (const bool in_world : {false, true}) {
        ParticleSystem& system = Emitter(kOneParticle + R"("startSpeed": 1)");
        system.EditSettings().worldSpace = in_world;
        system.GetTransform().SetLocalPose({}, FromEuler({0, 0, -90}), Vector3(2));
        system.Advance(1);
        system.Pause();
        system.GetTransform().SetPosition({0, -2, 0});
        // The turn points up to the right and the scale doubles the way and the size, which puts
        // the centre at (2, 0). The later move by -2 takes along only the particle in local space.
        EXPECT_EQ(Covered(DrawFrame()), (Rect{1, in_world ? -1.0f : -3.0f, 2, 2}));
        DestroyNow(&system.GetSceneObject());
    }
}

TEST_F(ParticlePixels, TurnAsTheirRendererSays) {
    // A spin of 4500 degrees a second turns the square by 45 degrees in 0.01 seconds, so its
    // diagonal of about 2.83 shows. Stretching adds speed times 3 to the size of 2, which gives 5.
    // The flat square of the last case is seen from 30 degrees above, which halves its height.
    const struct {
        const char* renderer;
        Vector3 eye;
        float spin;
        Vector2 size;
    } kCases[] = {
        {R"("facing": 0)", {10, 5, 3}, 0, {2, 2}},
        {R"("facing": 0)", {0, 0, -10}, 4500, {2.75f, 2.75f}},
        {R"("facing": 1, "stretch": 3)", {10, 0, 0}, 0, {2, 5}},
        {R"("facing": 2)", {0, 5, -8.66f}, 0, {2, 1}},
    };
    for (const auto& [renderer, eye, spin, size] : kCases) {
        ParticleSystem& system = Emitter(kOneParticle + R"("startSpeed": 1, "startSize": 2)", renderer);
        system.EditSettings().spin = spin;
        system.Advance(0.01f);
        system.Pause();
        camera.GetTransform().SetPosition(eye);
        camera.GetTransform().LookAt({});
        const Rect covered = Covered(DrawFrame());
        EXPECT_LT(Distance({covered.width, covered.height}, size), 0.2f) << renderer;
        DestroyNow(&system.GetSceneObject());
    }
}

TEST_F(ParticlePixels, ASteadyEffectAllocatesNothing) {
    ParticleSystem& system = Emitter(R"("rate": 1000, "maxParticles": 50, "startLifetime": 0.3)");
    auto& trail = *SceneObject::Create()->AddComponent<TrailRenderer>();
    trail.SetTrailTime(0.2f);
    trail.SetSharedMaterial(TestMaterial());
    const auto run = [&] {
        for (int frame = 0; frame < 20; ++frame) trail.GetTransform().SetPosition({frame % 2, 0, 0}), RunFrames();
    };
    // The first run lets the buffers grow to their final size, so only the second one is counted.
    run();
    EXPECT_EQ(CountAllocations(run), 0);
    EXPECT_GT(system.ParticleCount(), 0);
}

TEST_F(ParticlePixels, ALineTapersAndChangesColourFromStartToEnd) {
    auto& line = *SceneObject::Create()->AddComponent<LineRenderer>();
    line.SetSharedMaterial(TestMaterial());
    line.GetTransform().SetPosition({0, 2, 0});
    // The middle point is never set and stays at the origin, which lies on the straight line
    // between the other two.
    line.SetPointCount(3);
    line.SetPosition(0, {-3, 0, 0});
    line.SetPosition(2, {3, 0, 0});
    EXPECT_THROW(line.SetPosition(3, {}), Error);
    line.SetWidth(2, 0.5f);
    line.SetColors(kRed, kBlue);
    const Image screen = DrawFrame();
    EXPECT_EQ(Covered(screen), (Rect{-3, -1, 6, 2}));
    EXPECT_TRUE(PixelIs(screen, 8, 38, kRed, 6));
    EXPECT_TRUE(PixelIs(screen, 55, 32, kBlue, 6));
    // Six pixels from the middle is 0.75 units: inside the half width of 1 at the start, but
    // outside the 0.25 at the end.
    EXPECT_TRUE(PixelIs(screen, 55, 38, kBlack));

    line.SetUseWorldSpace(false);
    // The points now count from the object at height 2, so the picture moves up by 2.
    EXPECT_EQ(Covered(DrawFrame()), (Rect{-3, 1, 6, 2}));
    line.SetPointCount(1);
    EXPECT_EQ(Covered(DrawFrame()), Rect());
}

TEST_F(ParticlePixels, ATrailShowsTheLastOfTheWayAndForgetsItWhenDisabled) {
    Time::Simulate(0.1);
    auto& trail = *SceneObject::Create()->AddComponent<TrailRenderer>();
    trail.SetSharedMaterial(TestMaterial());
    trail.SetTrailTime(0.25f);
    const auto move_to = [&](float x) {
        trail.GetTransform().SetPosition({x, 0, 0});
        return Covered(DrawFrame());
    };
    for (float x = -3; x < 2; ++x) move_to(x);
    // At one unit per 0.1 seconds, 0.25 seconds are 2.5 units, so the tail ends between two
    // recorded points, at -0.5.
    EXPECT_EQ(move_to(2), (Rect{-0.5f, -0.5f, 2.5f, 1}));
    // The object rests for a frame while the tail goes on shrinking by one unit.
    EXPECT_EQ(move_to(2).width, 1.5f);
    RunFor(0.3);
    EXPECT_EQ(move_to(2), Rect());

    trail.SetEnabled(false);
    trail.SetEnabled(true);
    // Had the old place been remembered, this jump would draw a line from 2 to -3.
    EXPECT_EQ(move_to(-3), Rect());
}

}  // namespace
}  // namespace vyr
