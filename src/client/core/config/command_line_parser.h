#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vyr {

/// Collects the "--name=value" options of a line of text.
class CommandLineParser {
public:
    /// False when the line has no option, or at the first one without "="; those before it are kept.
    /// A value ends at the next blank. An option given again replaces its value.
    static bool ParseCommandLine(std::string_view line);
    /// Empty for an option that was not given.
    static std::string GetValue(std::string_view name);

private:
    static inline std::map<std::string, std::string, std::less<>> m_command_map;
};

}  // namespace vyr
