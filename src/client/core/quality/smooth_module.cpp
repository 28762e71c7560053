/*
 * Turns frame counts into a smoothness level, and the level into a quality tier. OnUpdate closes a
 * sample after more than a second and puts it into the history that Evaluate averages; a changed
 * level goes on to SetPlayerQualityLevel. A scene change or a new level restarts the wait before
 * the next evaluation.
 */
#include "client/core/quality/smooth_module.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "client/core/quality/hardware_quality.h"
#include "client/core/runtime/client_runtime.h"
#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

constexpr int64_t TIME_ONE_SECOND = 1000000;
/// An average closer than this to the last one acted on is noise.
constexpr int kLeastFpsChange = 4;

}  // namespace

void SmoothModule::OnUpdate() {
    ++fps_counter;
    const auto now = static_cast<int64_t>(Time::PreciseRealTime() * TIME_ONE_SECOND);
    if (now - s_last_time <= TIME_ONE_SECOND) return;
    s_last_time = now;

    const int32_t frames = std::exchange(fps_counter, 0);
    // Counts taken around a scene change are dropped, and evaluation waits more than fifteen
    // seconds after the last dropped one.
    if (ClientRuntime::changingScenetimeDelayFlag) {
        m_last_change_level_time = now;
        return;
    }
    std::shift_right(m_fps_list.begin(), m_fps_list.end(), 1);
    m_fps_list.front() = frames;
    if (now - m_last_change_level_time > STAT_SECOND * TIME_ONE_SECOND) Evaluate(now);
}

void SmoothModule::Evaluate(int64_t now) {
    const int32_t sum = std::accumulate(m_fps_list.begin(), m_fps_list.end(), 0);
    // Fourteen samples of 30 and one of 5 make 425; less the 5, 420 / 14 = 30, so one hitch does
    // not lower the average.
    cur_ave_fps = (sum - std::ranges::min(m_fps_list)) / (STAT_SECOND - 1);
    // Measured from the last average acted on, so a slow drift still adds up: after 40, 38 is
    // skipped but 36 counts.
    if (last_ave_fps && std::abs(*last_ave_fps - cur_ave_fps) < kLeastFpsChange) return;
    last_ave_fps = cur_ave_fps;

    const Level level = cur_ave_fps > s_fps_high_medium_divide  ? kSmooth
                        : cur_ave_fps > s_fps_medium_low_divide ? kMiddling
                                                                : kSlow;
    if (level == m_client_smooth_level) return;
    YLog::Log("---------SmoothLevel->ave_fps : {0} ----------", cur_ave_fps);
    m_client_smooth_level = level;
    m_last_change_level_time = now;
    SetPlayerQualityLevel(level);
}

void SmoothModule::SetSmoothFpsConfig(int32_t high_medium_divide, int32_t medium_low_divide) {
    s_fps_high_medium_divide = high_medium_divide;
    s_fps_medium_low_divide = medium_low_divide;
}

void SmoothModule::SetPlayerQualityLevel(int32_t level) {
    using Tier = HardWareQuality::QualityLevelType;
    const Tier first = HardWareQuality::GetFirstQualityLevel();
    if (first == Tier::Low || level < kSmooth || level > kSlow) return;

    // Each level has its tier, which is taken only if it is the first tier or the one below it.
    const int32_t tier = static_cast<int32_t>(Tier::High) - level;
    // For a first tier of High, kSmooth gives 0 and kMiddling 1; kSlow gives 2, which leaves the
    // tier in force unchanged.
    const int32_t steps_down = static_cast<int32_t>(first) - tier;
    if (steps_down == 0 || steps_down == 1) HardWareQuality::SetPlayerQualityLevel(tier);
}

}  // namespace vyr
