/*
 * Counts frames into one slot per second and grades the average of the slots as a smoothness
 * level. CaculateSmoothLevel does both, so it has to be called once per frame for the counts to be
 * frame rates.
 */
#include "foundation/diagnostics/reports/smoothness_classifier.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/engine/frame/time.h"

namespace vyr::StatManager {
namespace {

/// After this long an unchanged level counts as new.
constexpr int kRenewalSeconds = 120;

}  // namespace

void SmoothnessClassifier::CaculateSmoothLevel() {
    ++fps_counter;
    const float now = Time::RealTime() * TIME_ONE_SECOND;
    if (now - s_last_time <= TIME_ONE_SECOND) return;
    s_last_time = now;
    // Shifting drops the oldest second and frees the front slot, which takes the finished count as
    // the counter restarts at 0.
    std::shift_right(m_fps_list.begin(), m_fps_list.end(), 1);
    m_fps_list.front() = std::exchange(fps_counter, 0);

    const float held = now - m_last_change_level_time;
    if (held <= STAT_SECOND * TIME_ONE_SECOND) return;
    const SmoothLevel level = LevelOfHistory();
    // Renewing an unchanged level restarts its hold, so a change just after that waits
    // `STAT_SECOND` seconds again.
    if (level != m_client_smooth_level || held > kRenewalSeconds * TIME_ONE_SECOND) {
        m_client_smooth_level = level;
        m_last_change_level_time = now;
    }
}

void SmoothnessClassifier::SetSmoothFpsConfig(int32_t h_m_divide, int32_t m_l_divide) {
    s_fps_high_medium_divide = h_m_divide;
    s_fps_medium_low_divide = m_l_divide;
}

// Both comparisons are strict: with limits of 50 and 30, an average of 50 is medium and 30 is low.
// Medium can occur only if the first limit is above the second.
SmoothnessClassifier::SmoothLevel SmoothnessClassifier::LevelOfHistory() const {
    const int32_t average = std::accumulate(m_fps_list.begin(), m_fps_list.end(), 0) / STAT_SECOND;
    if (average > s_fps_high_medium_divide) return SHigh;
    return average > s_fps_medium_low_divide ? SMedium : SLow;
}

}  // namespace vyr::StatManager
