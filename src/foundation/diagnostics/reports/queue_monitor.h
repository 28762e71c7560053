#pragma once

#include <cstdint>
#include <string>

#include "platform/base/ordered_map.h"

namespace vyr::StatManager {

/// Follows the lengths of named queues.
class QueueMonitor {
public:
    struct QueueInfo {
        int32_t max_record = 0;
        int32_t min_record = 0;
        /// Each new length weighs as much as all before it.
        int32_t avg_record = 0;
        int32_t now_record = 0;
    };

    void RecordQueue(const std::string& queuename, int32_t len);
    /// The average of each queue.
    OrderedMap<std::string, int32_t> GetQueue() const;
    void ListQueue() const;

    OrderedMap<std::string, QueueInfo> QueueInfoMonitorMap;
};

}  // namespace vyr::StatManager
