#pragma once

#include <array>
#include <cstdint>

namespace vyr {

/// The speed of a batch as the player sees it: mostly its overall speed, with a share of the last few seconds'.
/// Times are in milliseconds.
class SpeedMeter {
public:
    static constexpr int MaxHistorySize = 5;

    explicit SpeedMeter(double now = 0) : _calBeginTime(now), _lastCalcTime(now) {}

    /// Whether a second has passed since the last sample.
    bool IsDue(double now) const;
    /// Only when a sample is due.
    void Sample(double now, int64_t completed_bytes, int64_t bytes_in_flight);
    /// In bytes per millisecond.
    float Speed() const;

private:
    double _calBeginTime;
    double _lastCalcTime;
    int64_t _lastCalcDownSize = 0;
    std::array<float, MaxHistorySize> _historySpeedPerSec{};  ///< Oldest first.
    float _currentDownSpeed = 0;
    float _globalDownSpeed = 0;
};

}  // namespace vyr
