#include "client/core/config/command_line_parser.h"

namespace vyr {

bool CommandLineParser::ParseCommandLine(std::string_view line) {
    constexpr std::string_view kMark = "--";
    size_t start = line.find(kMark);
    if (start == line.npos) return false;
    while (start != line.npos) {
        start += kMark.size();
        const size_t end = line.find(' ', start);
        const std::string_view option = line.substr(start, end - start);
        const size_t equals = option.find('=');
        if (equals == option.npos) return false;
        m_command_map[std::string(option.substr(0, equals))] = option.substr(equals + 1);
        start = line.find(kMark, end);
    }
    return true;
}

std::string CommandLineParser::GetValue(std::string_view name) {
    const auto found = m_command_map.find(name);
    return found != m_command_map.end() ? found->second : "";
}

}  // namespace vyr
