#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyr {

// File-log agents. Each writes entries of one category to a file, which several may share:
//
//     [2031-05-04 18:22:07.415] [Engine] [Info] the text
//
// Any thread may call these. A handle that is not, or no longer, an agent's is ignored.

/// Never 0, and never used twice.
using LogAgentHandle = uint64_t;

LogAgentHandle LogManager_NewLogAgent();
/// Lets the agent print.
void LogManager_Init(LogAgentHandle agent);
/// The file starts empty, unless `old_file_save` is set or another agent has it open. Throws `Error` when it cannot
/// be opened.
void LogManager_SetCatagory(LogAgentHandle agent, std::string_view category, const std::string& path,
                            bool old_file_save);
/// The entry is in the file when the call returns.
void LogManager_print2(LogAgentHandle agent, int level, std::string_view text);
/// To be called once `path` was deleted: its agents go on in a new file of that name.
void LogManager_FollowFile(const std::string& path);
void LogManager_Stop(LogAgentHandle agent);
/// Stops every agent.
void LogManager_Destroy();

/// "Critical", "Error", "Maintance", "Warn", "Info", "Debug" and "Count" for 0 to 6; "Info" for any other number.
std::string_view LogLevelName(int level);

}  // namespace vyr
