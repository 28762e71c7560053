#include "foundation/log/log_files.h"

#include <cerrno>
#include <filesystem>

#include <unistd.h>

#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace vyr {
namespace {

void KeepPreviousLog(const std::string& log, const std::string& copy) {
    // A log that cannot be kept must not keep the game from starting.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(log, ignored)) return;
    std::filesystem::remove(copy, ignored);
    std::filesystem::copy_file(log, copy, ignored);
}

void PrintInPieces(const LogAgent& agent, int level, std::string_view content) {
    constexpr size_t kLimit = LogFiles::m_max_str_len;
    while (!content.empty()) {
        // No text has more units than bytes.
        const std::string_view piece = content.size() <= kLimit ? content : Utf16Prefix(content, kLimit);
        agent.print(level, piece);
        content.remove_prefix(piece.size());
    }
}

}  // namespace

void LogFiles::Open(const std::string& folder, bool with_performance_file) {
    const auto path = [&](std::string_view name) { return folder + std::string(name); };
    KeepPreviousLog(path(YLog::m_log_name), path(YLog::m_last_log_name));

    // Made while any earlier agents still hold their files, so that opening the log again loses nothing.
    Agents agents;
    agents[kEngine] = std::make_unique<LogAgent>(path(YLog::m_log_name), "Engine");
    agents[kLua] = std::make_unique<LogAgent>(path(YLog::m_log_name), "Lua");
    if (with_performance_file) {
        agents[kPerformance] = std::make_unique<LogAgent>(path(YLog::m_performance_log_name), "performance");
    }
    agents[kDebug] = std::make_unique<LogAgent>(path(YLog::kDebugLogName), "DebugGame");

    const std::lock_guard lock(mMutex);
    if (folder != m_log_path) {
        // The stream file is the main log of the folder that the log was last opened in: the writable folder may
        // have moved since, and the agents have followed it.
        m_game_log_path.clear();
        mStream.reset();
    }
    m_log_path = folder;
    if (!agents[kPerformance]) agents[kPerformance] = std::move(mAgents[kPerformance]);
    mAgents = std::move(agents);
}

void LogFiles::CloseAgents() {
    const std::lock_guard lock(mMutex);
    mAgents = {};
    LogManager_Destroy();
}

void LogFiles::WriteLog(Channel channel, int level, std::string_view content) {
    if (!YLog::m_out_to_file || level > YLog::m_record_level || content.empty()) return;

    std::unique_lock lock(mMutex);
    if (YLog::m_log_by_stream_write) {
        if (m_log_path.empty()) return;
        if (m_game_log_path.empty()) StartStream(lock);
        if (mStream) mStream->Append(mStreamLine.assign(content) += '\n');
    }
    if (mAgents[channel] && YLog::m_log_by_agent) PrintInPieces(*mAgents[channel], level, content);
}

void LogFiles::StartStream(std::unique_lock<std::mutex>& lock) {
    m_game_log_path = m_log_path + std::string(YLog::m_log_name);
    const int delete_error = unlink(m_game_log_path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    LogManager_FollowFile(m_game_log_path);

    // The file is opened first, so that it gets the line about the failed delete, which is logged either way.
    std::exception_ptr open_failure;
    try {
        mStream.emplace(m_game_log_path, LogFile::Old::Keep);
    } catch (const Error&) {
        open_failure = std::current_exception();
    }
    if (delete_error) {
        lock.unlock();
        YLog::LogError(" delete file failed  {0} ", std::generic_category().message(delete_error));
        lock.lock();
    }
    if (open_failure) std::rethrow_exception(open_failure);
}

}  // namespace vyr
