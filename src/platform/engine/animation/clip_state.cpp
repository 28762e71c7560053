#include "platform/engine/animation/clip_state.h"

#include <algorithm>

namespace vyr {
namespace {

/// A step that covers more passes than this sends the events of the first ones only.
constexpr int kMaxPassesPerStep = 64;

}  // namespace

void ClipState::SetTime(float seconds) {
    mTime = std::isfinite(seconds) ? seconds : 0;
    mJustPlaced = true;
}

WrapMode ClipState::EffectiveWrapMode() const {
    const WrapMode mode = mWrapMode != WrapMode::Default ? mWrapMode : mClip->GetWrapMode();
    return mode != WrapMode::Default ? mode : WrapMode::Once;
}

bool ClipState::Advance(float delta_time, std::vector<AnimationEvent>& passed) {
    const float length = Length();
    const WrapMode mode = EffectiveWrapMode();
    const bool repeats = length > 0 && (mode == WrapMode::Loop || mode == WrapMode::PingPong);
    const auto limit = [&](double time) { return repeats ? time : Clamp<double>(time, 0, length); };
    const double from = limit(mTime);
    mTime = limit(from + static_cast<double>(delta_time) * mSpeed);

    if (!mClip->Events().empty()) {
        // The passes in the direction of play: a point between two belongs to the one that lies ahead.
        const auto pass_at = [&](double time) {
            return !repeats ? 0 : mSpeed < 0 ? std::ceil(time / length) - 1 : std::floor(time / length);
        };
        const double first = pass_at(from);
        const double count = std::min<double>(std::abs(pass_at(mTime) - first) + 1, kMaxPassesPerStep);
        for (int i = 0; i < count; ++i) {
            CollectEvents(first + (mSpeed < 0 ? -i : i), from, repeats && mode == WrapMode::PingPong, passed);
        }
    }
    mJustPlaced = false;
    return mode == WrapMode::Once && (mSpeed < 0 ? mTime <= 0 : mTime >= length);
}

void ClipState::CollectEvents(double pass, double from, bool ping_pong, std::vector<AnimationEvent>& passed) const {
    const float length = Length();
    const bool backwards = mSpeed < 0;
    const bool mirrored = ping_pong && std::fmod(pass, 2) != 0;
    const size_t first_new = passed.size();
    for (const AnimationEvent& event : mClip->Events()) {
        const double in_clip = std::min(event.time, length);
        const double in_pass = mirrored ? length - in_clip : in_clip;
        const double time = pass * length + in_pass;
        const bool is_ahead = backwards ? time < from && time >= mTime : time > from && time <= mTime;
        // A turning point ends one pass and begins the next, but is passed only once.
        const bool is_turn = ping_pong && in_pass == (backwards ? length : 0);
        if ((is_ahead && !is_turn) || (mJustPlaced && time == from)) passed.push_back(event);
    }
    if (mirrored != backwards) std::reverse(passed.begin() + static_cast<ptrdiff_t>(first_new), passed.end());
}

}  // namespace vyr
