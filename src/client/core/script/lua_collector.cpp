/*
 * Maps a class to the name of its clean-up method, and looks that name up among the class's
 * messages when an object is to be cleaned up.
 */
#include "client/core/script/lua_collector.h"

#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/engine/object/class_info.h"
#include "platform/engine/object/value.h"

namespace vyr {
namespace {

const MessageInfo& FindMethod(const ClassInfo& type, std::string_view name) {
    for (const MessageInfo& message : type.Messages()) {
        if (EqualsIgnoreCase(message.name, name)) return message;
    }
    throw Error("{0} has no method {1}", type.Name(), name);
}

}  // namespace

void LuaCollector::RegisterCollector(const ClassInfo& type, std::string method) {
    mType2DestroyFun.emplace(&type, std::move(method));
}

void LuaCollector::Collector(Object& object) {
    const auto found = mType2DestroyFun.find(&object.Class());
    if (found == mType2DestroyFun.end()) return;
    try {
        // The name is resolved at this point, not at registration, so a misspelt one shows up on
        // the first clean-up. Failures derived from std::exception end in the log; others reach
        // the caller.
        FindMethod(object.Class(), found->second).call(object, Value());
    } catch (const std::exception& failure) {
        YLog::LogWarning("LuaCollector failed: {0}", failure.what());
    }
}

}  // namespace vyr
