#pragma once

#include <array>
#include <cstdint>

namespace vyr::StatManager {

/// Grades the frame rate of the last `STAT_SECOND` seconds, for a developer who calls it once a frame. The game's own
/// quality does not depend on it.
class SmoothnessClassifier {
public:
    enum SmoothLevel : int32_t { SHigh, SMedium, SLow };

    static constexpr int STAT_SECOND = 10;
    /// In microseconds.
    static constexpr float TIME_ONE_SECOND = 1'000'000;

    /// Counts one frame. A new level stands for `STAT_SECOND` seconds at least.
    void CaculateSmoothLevel();
    /// The frame rates above which the level is high, and medium.
    void SetSmoothFpsConfig(int32_t h_m_divide, int32_t m_l_divide);
    SmoothLevel GetSmoothLevel() const { return m_client_smooth_level; }

private:
    SmoothLevel LevelOfHistory() const;

    int32_t fps_counter = 0;
    float s_last_time = 0;
    float m_last_change_level_time = 0;
    /// Newest first.
    std::array<int32_t, STAT_SECOND> m_fps_list = {};
    SmoothLevel m_client_smooth_level = SHigh;
    int32_t s_fps_high_medium_divide = 0;
    int32_t s_fps_medium_low_divide = 0;
};

}  // namespace vyr::StatManager
