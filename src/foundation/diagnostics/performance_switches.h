#pragma once

#include <atomic>

namespace vyr::StatManager {

/// The settings of the performance module, which the configuration sets.
struct PerformanceSwitches {
    /// Periodic reports are written, and long CPU spans logged.
    static inline bool print_performance_log = false;
    /// CPU time marks are recorded.
    static inline bool fame_static_flag = false;
    /// Memory is reported. The performance log gets a file of its own only if this is on when the log opens.
    static inline std::atomic<bool> mem_static_flag = false;
    /// The seconds between periodic reports.
    static inline int time_interval = 25;
};

}  // namespace vyr::StatManager
