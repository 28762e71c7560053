/*
 * Sets up and stops one native log agent, with a count shared by all agents deciding when the
 * manager is cleared.
 */
#include "foundation/log/log_agent.h"

#include "platform/engine/system/engine_log.h"

namespace vyr {

LogAgent::LogAgent(const std::string& log_path, std::string_view catagory) {
    if (m_cnt++ == 0) LogManager_Destroy();
    m_log_agent = LogManager_NewLogAgent();
    LogManager_Init(m_log_agent);
    Guarded("LogAgent", [&] { LogManager_SetCatagory(m_log_agent, catagory, log_path, /*old_file_save=*/false); });
}

LogAgent::~LogAgent() {
    // Must precede the clearing of the manager that this agent belongs to.
    LogManager_Stop(m_log_agent);
    if (--m_cnt == 0) LogManager_Destroy();
}

}  // namespace vyr
