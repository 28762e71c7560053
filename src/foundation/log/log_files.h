#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/log/log_agent.h"
#include "platform/native/log/log_file.h"

namespace vyr {

/// The files behind `YLog`: an agent for each channel, and the file of stream mode. Any thread.
///
/// Nothing is logged while its lock is held, so no lock of a log's listener is ever taken under it.
class LogFiles {
public:
    enum Channel { kEngine, kLua, kPerformance, kDebug, kChannelCount };

    /// The longest text of one agent entry, in UTF-16 units.
    static constexpr size_t m_max_str_len = 2048;

    /// `folder` ends in a slash.
    void Open(const std::string& folder, bool with_performance_file);
    void CloseAgents();
    /// Follows `YLog`'s switches. The one call that fails to open the stream file throws `Error`.
    void WriteLog(Channel channel, int level, std::string_view content);

private:
    using Agents = std::array<std::unique_ptr<LogAgent>, kChannelCount>;

    /// Lets go of `lock` while it logs that the old file could not be deleted.
    void StartStream(std::unique_lock<std::mutex>& lock);

    std::mutex mMutex;
    std::string m_log_path;
    /// Set by the first attempt to open the stream file in `m_log_path`, which is also the last there.
    std::string m_game_log_path;
    std::optional<LogFile> mStream;
    std::string mStreamLine;
    Agents mAgents;
};

}  // namespace vyr
