#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/common/singleton.h"

namespace vyr {

/// The frame-rate watchdog. From the last fifteen seconds it derives a smoothness level, and by that level moves the
/// tier in force one step below the device's first tier and back.
class SmoothModule : public Singleton<SmoothModule> {
public:
    enum Level { kSmooth, kMiddling, kSlow };

    /// The length of the history, in samples of one second.
    static constexpr int STAT_SECOND = 15;

    /// Every frame.
    void OnUpdate();
    /// An average above the first is smooth; one above the second, middling.
    void SetSmoothFpsConfig(int32_t high_medium_divide, int32_t medium_low_divide);
    int32_t GetSmoothLevel() const { return m_client_smooth_level; }
    /// Without the worst second.
    int32_t GetLastAveFps() const { return cur_ave_fps; }
    /// Puts in force the tier that a smoothness level calls for, if it calls for any.
    void SetPlayerQualityLevel(int32_t level);

private:
    void Evaluate(int64_t now);

    int32_t fps_counter = 0;
    int32_t cur_ave_fps = 0;
    /// The last average that was acted on.
    std::optional<int32_t> last_ave_fps;
    /// Newest first.
    std::array<int32_t, STAT_SECOND> m_fps_list = {};
    int32_t m_client_smooth_level = kSmooth;
    int32_t s_fps_high_medium_divide = 0;
    int32_t s_fps_medium_low_divide = 0;

    // In microseconds of real time.
    int64_t s_last_time = 0;
    int64_t m_last_change_level_time = 0;
};

}  // namespace vyr
