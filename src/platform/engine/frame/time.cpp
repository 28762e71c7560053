/*
 * Keeps real time, scaled game time and the time covered by fixed steps. BeginFrame takes one
 * reading, from the steady clock or a simulated step, and derives the frame's values from it.
 * NextFixedStep then moves fixed time towards game time, and DeltaTime reports the fixed step
 * meanwhile.
 */
#include "platform/engine/frame/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/base/math.h"

namespace vyr {
namespace {

struct Clock {
    // The atomics let other threads ask for the frame count and the precise time; the plain fields
    // below have no such protection.
    std::atomic<int> frame = 0;
    std::atomic<bool> simulated = false;
    std::atomic<double> simulated_time = 0;
    double simulated_step = 0;

    // Sums are doubles, so that hours of small steps do not drift.
    double frame_start = 0;
    double game_time = 0;
    double fixed_time = 0;
    float unscaled_delta = 0;
    float delta = 0;
    float scale = 1;
    float fixed_step = 0.02f;
    bool in_fixed_step = false;
};

// Constant initialisation makes the clock usable by initialisers that run before this file's own.
constinit Clock sClock;

double SecondsSinceStartUp() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first call sets the zero point, so it is made here and not left to the first frame.
[[maybe_unused]] const double kStartsTheClock = SecondsSinceStartUp();

}  // namespace

int Time::FrameCount() {
    return sClock.frame;
}

float Time::DeltaTime() {
    return sClock.in_fixed_step ? sClock.fixed_step : sClock.delta;
}

float Time::GameTime() {
    return static_cast<float>(sClock.game_time);
}

float Time::UnscaledDeltaTime() {
    return sClock.unscaled_delta;
}

float Time::UnscaledTime() {
    return static_cast<float>(sClock.frame_start);
}

double Time::PreciseRealTime() {
    return sClock.simulated ? sClock.simulated_time.load() : SecondsSinceStartUp();
}

float Time::Scale() {
    return sClock.scale;
}

void Time::SetScale(float scale) {
    sClock.scale = Clamp(scale, 0.0f, 100.0f);
}

float Time::FixedStep() {
    return sClock.fixed_step;
}

void Time::SetFixedStep(float seconds) {
    sClock.fixed_step = Clamp(seconds, 0.001f, 10.0f);
}

void Time::Simulate(double frame_time) {
    sClock.simulated_step = std::max(0.0, frame_time);
    // Simulation carries on from the last frame's start. The time is stored before the flag, so a
    // thread that sees the flag finds a time to read.
    sClock.simulated_time = sClock.frame_start;
    sClock.simulated = true;
}

bool Time::IsSimulated() {
    return sClock.simulated;
}

void Time::BeginFrame() {
    const double now = sClock.simulated ? sClock.frame_start + sClock.simulated_step : SecondsSinceStartUp();
    const double elapsed = sClock.simulated ? sClock.simulated_step : now - sClock.frame_start;
    // After a long stall only game time is capped; unscaled_delta keeps the full length. A
    // simulated step is never capped: 0.5 at scale 2 plays 1.0.
    const double played = (sClock.simulated ? elapsed : std::min<double>(elapsed, kMaxDeltaTime)) * sClock.scale;

    ++sClock.frame;
    sClock.simulated_time = sClock.frame_start = now;
    sClock.unscaled_delta = static_cast<float>(elapsed);
    sClock.delta = static_cast<float>(played);
    sClock.game_time += played;
}

bool Time::NextFixedStep() {
    // A float step is a hair longer or shorter than it reads; without the slack 10 x 0.02 would not fit into 0.2.
    const double step = sClock.fixed_step;
    // With game time at 0.05 and a step of 0.02, two steps run and 0.01 is left for later frames.
    // The call that returns false also ends the fixed-step state, so callers loop until then.
    sClock.in_fixed_step = sClock.fixed_time + step * 0.999 <= sClock.game_time;
    if (sClock.in_fixed_step) sClock.fixed_time += step;
    return sClock.in_fixed_step;
}

}  // namespace vyr
