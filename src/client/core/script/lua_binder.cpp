/*
 * Entries wait in a queue shared by all callers, and registering one runs its glue inside its Lua
 * module. The frame-by-frame and the all-at-once path differ just in how many entries they may
 * take.
 */
#include "client/core/script/lua_binder.h"

#include "client/core/script/lua_script_mgr.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

/// Keeps a module open, and closes it even when its glue throws.
class OpenModule {
public:
    OpenModule(lua::State& lua, std::string_view name) : mLua(lua) { mLua.BeginModule(name); }
    ~OpenModule() { mLua.EndModule(); }
    OpenModule(const OpenModule&) = delete;
    OpenModule& operator=(const OpenModule&) = delete;

private:
    lua::State& mLua;
};

}  // namespace

void LuaBinder::Bind(std::span<const Entry> entries) {
    binder_delgate_dic.insert(binder_delgate_dic.end(), entries.begin(), entries.end());
}

void LuaBinder::FrameRegister() {
    RegisterPending(kEntriesPerFrame);
}

void LuaBinder::RegisterAll() {
    RegisterPending(binder_delgate_dic.size());
}

void LuaBinder::Register(const Entry& entry) {
    if (!entry.glue) return;
    lua::State& lua = LuaScriptMgr::Instance().State();
    // The global table is opened first and, as destructors run in reverse, closed last, so the two
    // modules nest properly.
    const OpenModule globals(lua, "");
    const OpenModule module(lua, entry.module);
    entry.glue(lua);
}

void LuaBinder::RegisterPending(size_t limit) {
    if (register_over) return;
    for (; limit > 0 && !binder_delgate_dic.empty(); --limit) {
        Register(binder_delgate_dic.front());
        binder_delgate_dic.pop_front();
    }
    // An empty queue sets this even on the first call, and entries queued later are then not
    // registered, so Bind has to come first.
    register_over = binder_delgate_dic.empty();
}

}  // namespace vyr
