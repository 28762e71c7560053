#pragma once

#include "foundation/common/singleton.h"
#include "foundation/diagnostics/cpu_time_marks.h"
#include "foundation/diagnostics/performance_switches.h"

namespace vyr::StatManager {

/// The developer's performance recorder. It writes to the log's performance channel.
class PerformanceModule : public Singleton<PerformanceModule>, public PerformanceSwitches, public CpuTimeMarks {};

}  // namespace vyr::StatManager
