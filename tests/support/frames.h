#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"

namespace vyr {

/// What a frame takes, unless the test has called `Time::Simulate` itself.
inline constexpr double kTestFrameTime = 1.0 / 30;

/// Frame steps that end with their owner, so that a fixture leaves the loop as it found it:
/// `steps.Add(FramePhase::Deliver, [] { ... })`.
class FrameSteps {
public:
    FrameSteps() = default;
    FrameSteps(const FrameSteps&) = delete;
    FrameSteps& operator=(const FrameSteps&) = delete;
    ~FrameSteps() { RemoveAll(); }

    void Add(FramePhase phase, std::function<void()> step) { mSteps.push_back(FrameLoop::Add(phase, std::move(step))); }
    void RemoveAll() {
        for (const Subscription step : std::exchange(mSteps, {})) FrameLoop::Remove(step);
    }

private:
    std::vector<Subscription> mSteps;
};

/// Runs frames on the simulated clock.
inline void RunFrames(int count = 1) {
    if (!Time::IsSimulated()) Time::Simulate(kTestFrameTime);
    for (int i = 0; i < count; ++i) FrameLoop::RunFrame();
}

/// Runs frames until at least `seconds` have passed on the simulated clock.
inline void RunFor(double seconds) {
    if (!Time::IsSimulated()) Time::Simulate(kTestFrameTime);
    for (const double end = Time::PreciseRealTime() + seconds - 1e-6; Time::PreciseRealTime() < end;) RunFrames();
}

/// Waits, without running frames, for what another thread does. False when a minute of wall time was not enough.
[[nodiscard]] inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // Leaves the processor to that thread.
    }
    return true;
}

/// Runs frames until `done` holds, and none if it does already: `ASSERT_TRUE(RunUntil(...))`.
[[nodiscard]] inline bool RunUntil(const std::function<bool()>& done) {
    return done() || Eventually([&] {
               RunFrames();
               return done();
           });
}

}  // namespace vyr
