#pragma once

#include "foundation/common/singleton.h"
#include "foundation/diagnostics/cpu_time_marks.h"
#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/reports/leak_check.h"
#include "foundation/diagnostics/reports/memory_stats.h"
#include "foundation/diagnostics/reports/queue_monitor.h"
#include "foundation/diagnostics/reports/smoothness_classifier.h"

namespace vyr::StatManager {

/// The developer's performance recorder. It writes to the log's performance channel, which reaches a file in stream
/// mode, or when memory statistics were on as the log opened. Main thread only.
class PerformanceModule : public Singleton<PerformanceModule>,
                          public PerformanceSwitches,
                          public CpuTimeMarks,
                          public MemoryStats,
                          public LeakCheck,
                          public QueueMonitor,
                          public SmoothnessClassifier {
public:
    /// The report, with the parts that the switches ask for. Unless forced it needs `print_performance_log`, and more
    /// than `time_interval` seconds since the last one. A forced report begins with the totals and the class counts.
    void PrintLog(bool force_flag = false);
    /// Refills the memory table while memory statistics are on, and otherwise runs the CPU marks' frame step.
    void Update();

    /// Leaves the textures' kilobytes in `m_texture_mem`.
    void ListTexture();
    void ListShader();
    void ListComponents();
    void PrintEngineClass();
    /// One line with the memory in use, while memory statistics are on.
    void ProccessMemMark(std::string_view mark_name);

private:
    float m_last_print_log_time = 0;
};

}  // namespace vyr::StatManager
