#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/native/log/log_manager.h"

namespace vyr {

/// Owns one of the native library's file-log agents.
class LogAgent {
public:
    /// An agent whose file cannot be opened says so in the engine's log and prints nothing.
    LogAgent(const std::string& log_path, std::string_view catagory);
    ~LogAgent();
    LogAgent(const LogAgent&) = delete;
    LogAgent& operator=(const LogAgent&) = delete;

    void print(int log_level, std::string_view str) const { LogManager_print2(m_log_agent, log_level, str); }

private:
    /// The native manager is cleared before the first agent and after the last.
    static inline std::atomic<int> m_cnt = 0;

    LogAgentHandle m_log_agent = 0;
};

}  // namespace vyr
