#include "online/download/speed_meter.h"

#include <algorithm>
#include <numeric>

namespace vyr {
namespace {

constexpr double kSampleInterval = 1000;
constexpr float kOverallShare = 0.8f;
constexpr float kRecentShare = 0.2f;

}  // namespace

bool SpeedMeter::IsDue(double now) const {
    return now - _lastCalcTime >= kSampleInterval;
}

void SpeedMeter::Sample(double now, int64_t completed_bytes, int64_t bytes_in_flight) {
    // The total falls when an attempt fails. Nothing counts until it has passed its old mark.
    const int64_t gained = std::max<int64_t>(completed_bytes + bytes_in_flight - _lastCalcDownSize, 0);
    _lastCalcDownSize += gained;

    std::shift_left(_historySpeedPerSec.begin(), _historySpeedPerSec.end(), 1);
    _historySpeedPerSec.back() = static_cast<float>(gained / (now - _lastCalcTime));
    _lastCalcTime = now;

    _currentDownSpeed = std::accumulate(_historySpeedPerSec.begin(), _historySpeedPerSec.end(), 0.0f) / MaxHistorySize;
    _globalDownSpeed = static_cast<float>(completed_bytes / (now - _calBeginTime));
}

float SpeedMeter::Speed() const {
    return kOverallShare * _globalDownSpeed + kRecentShare * _currentDownSpeed;
}

}  // namespace vyr
