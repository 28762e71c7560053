// Linked into each test program that uses the engine.

#include <gtest/gtest.h>

#include "platform/engine/object/object.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

namespace vyr {
namespace {

/// Destroys, after each test, every scene object that the test left, kept across scenes or not, and sets the clock
/// back to the tests' pace, so that the next test in the process starts as it would in a process of its own.
class SceneReset final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        for (SceneObject* object : ObjectRegistry::All<SceneObject>()) DestroyNow(object);
        if (Time::IsSimulated()) Time::Simulate(kTestFrameTime);
        Time::SetScale(1);
        Time::SetFixedStep(kDefaultFixedStep);
    }

    /// What `Time::FixedStep` is unless set.
    static constexpr float kDefaultFixedStep = 0.02f;
};

[[maybe_unused]] const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SceneReset);
    return true;
}();

}  // namespace
}  // namespace vyr
