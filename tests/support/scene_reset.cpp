// Linked into each test program that uses the engine.

#include <utility>

#include <gtest/gtest.h>

#include "platform/engine/object/object.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

namespace vyr {
namespace {

/// Destroys, after each test, every scene object that the test left, kept across scenes or not, with the assets that
/// nothing else holds, puts the render settings back, and sets the clock back to the tests' pace, so that the next test
/// in the process starts as it would in a process of its own.
class SceneReset final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override { mRenderSettings = RenderSettings::Current(); }

    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        RenderSettings::Current() = std::exchange(mRenderSettings, {});
        for (SceneObject* object : ObjectRegistry::All<SceneObject>()) DestroyNow(object);
        // The assets that only the scene used go too, as the frame after it would take them.
        ObjectRegistry::Collect();
        if (Time::IsSimulated()) Time::Simulate(kTestFrameTime);
        Time::SetScale(1);
        Time::SetFixedStep(kDefaultFixedStep);
    }

    /// What `Time::FixedStep` is unless set.
    static constexpr float kDefaultFixedStep = 0.02f;

    /// The scene's light, fog and light maps when the test began.
    RenderSettings mRenderSettings;
};

[[maybe_unused]] const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SceneReset);
    return true;
}();

}  // namespace
}  // namespace vyr
