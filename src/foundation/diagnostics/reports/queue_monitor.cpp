/*
 * Keeps the highest, lowest, average and latest length for each named queue. RecordQueue updates
 * an entry, and ListQueue prints the averages that GetQueue copies out.
 */
#include "foundation/diagnostics/reports/queue_monitor.h"

#include <algorithm>

#include "foundation/log/ylog.h"

namespace vyr::StatManager {

void QueueMonitor::RecordQueue(const std::string& queuename, int32_t len) {
    // The first length fills all four fields; for a known name emplace changes nothing and returns
    // the existing entry. Lengths of 10, 20 and 5 give averages of 10, 15 and 10. The sum is taken
    // in 64 bits so that two large lengths cannot overflow.
    QueueInfo& info = QueueInfoMonitorMap.emplace(queuename, {len, len, len, len}).first->second;
    info = {std::max(info.max_record, len), std::min(info.min_record, len),
            static_cast<int32_t>((int64_t{info.avg_record} + len) / 2), len};
}

OrderedMap<std::string, int32_t> QueueMonitor::GetQueue() const {
    OrderedMap<std::string, int32_t> averages;
    for (const auto& [name, info] : QueueInfoMonitorMap) averages[name] = info.avg_record;
    return averages;
}

void QueueMonitor::ListQueue() const {
    YLog::PerformanceLog("**********queue monitorr**************");
    for (const auto& [name, average] : GetQueue()) YLog::PerformanceLog("{0,30} {1,20}", name, average);
}

}  // namespace vyr::StatManager
