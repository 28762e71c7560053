#pragma once

#include <cstdint>

namespace vyr {

/// The engine's clocks, in seconds. All game code reads time here, so that tests and replays can drive it.
class Time {
public:
    /// A real frame counts for no more game time than this, so that a stall does not make things jump.
    static constexpr float kMaxDeltaTime = 1.0f / 3;

    /// 1 during the first frame. Any thread.
    static int FrameCount();
    /// The game time that this frame stands for; during a fixed step, the step's length.
    static float DeltaTime();
    /// The game time at the start of this frame.
    static float GameTime();
    /// Like `DeltaTime` and `GameTime`, but free of the scale and of the limit.
    static float UnscaledDeltaTime();
    static float UnscaledTime();
    /// The time since start-up. A real clock moves during the frame too. Any thread.
    static float RealTime() { return static_cast<float>(PreciseRealTime()); }
    static double PreciseRealTime();

    /// How fast game time runs; 1 unless set. Kept within 0..100.
    static float Scale();
    static void SetScale(float scale);
    /// The game time between fixed updates; 0.02 unless set. Kept within 0.001..10.
    static float FixedStep();
    static void SetFixedStep(float seconds);

    /// From now on every frame takes exactly `frame_time`, and no time passes within one. May be called again.
    static void Simulate(double frame_time);
    static bool IsSimulated();

private:
    friend class FrameLoop;
    static void BeginFrame();
    /// Enters the next fixed step that is due; false, and out of fixed steps, when there is none.
    static bool NextFixedStep();
};

}  // namespace vyr
