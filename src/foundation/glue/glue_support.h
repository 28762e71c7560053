#pragma once

#include <atomic>
#include <vector>

#include "foundation/log/log_level.h"
#include "platform/lua/glue.h"

namespace vyr {

/// A script's arguments as those of a log line, good for as long as `values`. Numbers take styles; nil prints nothing.
class ScriptLogArgs {
public:
    explicit ScriptLogArgs(const lua::Args& values) {
        for (const lua::Value& value : values) {
            switch (value.GetKind()) {
                case lua::Value::Kind::Nil: mArgs.emplace_back(""); break;
                case lua::Value::Kind::Boolean: mArgs.emplace_back(static_cast<bool>(value)); break;
                case lua::Value::Kind::Number: mArgs.emplace_back(*value.As<double>()); break;
                default: mArgs.emplace_back(value);
            }
        }
    }

    LogArgs Get() const { return mArgs; }

private:
    std::vector<FormatArg> mArgs;
};

/// Declares a static switch that other threads read.
template <std::atomic<bool>& kSwitch, class Builder>
void DeclareSwitch(Builder& type, std::string_view name) {
    type.StaticProperty(
        name, [] { return kSwitch.load(); }, [](bool on) { kSwitch = on; });
}

}  // namespace vyr
