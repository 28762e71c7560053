/*
 * Keeps the log agents in one map behind one mutex, and formats and writes their entries under
 * that lock. An agent prints only after it has been both initialised and given a file, in either
 * order. Agents with the same path share one `LogFile`, which closes when the last of them lets go
 * of it.
 */
#include "platform/native/log/log_manager.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/immortal.h"
#include "platform/base/local_time.h"
#include "platform/native/log/log_file.h"

namespace vyr {
namespace {

struct Agent {
    bool ready = false;
    std::string category;
    std::shared_ptr<LogFile> file;
};

/// Writes the time to the millisecond, and works out the calendar only once a second.
class Timestamp {
public:
    void AppendTo(std::string& entry) {
        const auto now = std::chrono::system_clock::now();
        const auto second = std::chrono::floor<std::chrono::seconds>(now);
        // Testing for a different second, not a later one, also refreshes the text when the clock
        // is set back.
        if (second != mSecond) {
            mSecond = second;
            mText = FormatLocalTime("%Y-%m-%d %H:%M:%S.", now);
        }
        const auto milliseconds = (now - second) / std::chrono::milliseconds(1);
        entry += mText;
        // Gives three digits with leading zeros: 7 becomes "007", and 415 gives 415 / 100 % 10 =
        // 4, then 1, then 5.
        for (const int place : {100, 10, 1}) entry += static_cast<char>('0' + milliseconds / place % 10);
    }

private:
    std::chrono::sys_seconds mSecond;
    std::string mText;
};

struct Manager {
    Agent* Find(LogAgentHandle handle) {
        const auto found = agents.find(handle);
        return found == agents.end() ? nullptr : &found->second;
    }

    // Compares paths as text, so two spellings of one file count as two files.
    std::shared_ptr<LogFile> FindFile(const std::string& path) const {
        for (const auto& [handle, agent] : agents) {
            if (agent.file && agent.file->Path() == path) return agent.file;
        }
        return nullptr;
    }

    std::mutex mutex;
    std::map<LogAgentHandle, Agent> agents;
    LogAgentHandle last_handle = 0;
    Timestamp timestamp;
    std::string entry;  ///< Reused, so that printing allocates nothing.
};

/// Holds the manager's lock for as long as it lives.
class LockedManager {
public:
    Manager* operator->() { return &mManager; }

private:
    Manager& mManager = Immortal<Manager>();
    // Must be declared after `mManager`, since members are initialised in that order and the lock
    // needs the manager's mutex.
    std::lock_guard<std::mutex> mLock{mManager.mutex};
};

}  // namespace

LogAgentHandle LogManager_NewLogAgent() {
    LockedManager manager;
    // The counter is raised before use, so the first handle is 1 and 0 stays free. Stopping an
    // agent does not lower it.
    return manager->agents.try_emplace(++manager->last_handle).first->first;
}

void LogManager_Init(LogAgentHandle handle) {
    LockedManager manager;
    if (Agent* agent = manager->Find(handle)) agent->ready = true;
}

void LogManager_SetCatagory(LogAgentHandle handle, std::string_view category, const std::string& path,
                            bool old_file_save) {
    LockedManager manager;
    Agent* agent = manager->Find(handle);
    if (!agent) return;
    agent->category = category;
    // The search includes this agent's own file, so setting the same path again neither reopens
    // nor empties it. If opening a new file throws, the agent is left without one and its prints
    // are dropped.
    agent->file = manager->FindFile(path);
    if (!agent->file)
        agent->file = std::make_shared<LogFile>(path, old_file_save ? LogFile::Old::Keep : LogFile::Old::Discard);
}

void LogManager_print2(LogAgentHandle handle, int level, std::string_view text) {
    LockedManager manager;
    const Agent* agent = manager->Find(handle);
    if (!agent || !agent->ready || !agent->file) return;

    std::string& entry = manager->entry;
    // Assigning replaces the previous entry's text but keeps the string's capacity for reuse.
    entry = '[';
    manager->timestamp.AppendTo(entry);
    entry.append("] [").append(agent->category).append("] [").append(LogLevelName(level)).append("] ").append(text);
    entry += '\n';
    agent->file->Append(entry);
}

void LogManager_FollowFile(const std::string& path) {
    LockedManager manager;
    // One call moves all agents of the path, because they hold the same `LogFile`.
    if (const auto file = manager->FindFile(path)) file->Reopen();
}

void LogManager_Stop(LogAgentHandle handle) {
    // The temporary lives to the end of the statement, so the lock covers the whole erase.
    LockedManager()->agents.erase(handle);
}

void LogManager_Destroy() {
    LockedManager()->agents.clear();
}

std::string_view LogLevelName(int level) {
    static constexpr std::array<std::string_view, 7> kNames = {"Critical", "Error", "Maintance", "Warn",
                                                               "Info",     "Debug", "Count"};
    return level >= 0 && level < std::ssize(kNames) ? kNames[level] : "Info";
}

}  // namespace vyr
