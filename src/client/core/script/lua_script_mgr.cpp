#include "client/core/script/lua_script_mgr.h"

#include <utility>

#include <lua.hpp>

#include "client/core/script/lua_output.h"
#include "foundation/log/debugger.h"
#include "platform/base/error.h"
#include "platform/engine/frame/time.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

constexpr std::string_view kMissingFunction = "Lua function {0} not exists";
constexpr const char* kReloadScript = "reload";

/// They outlive any one manager.
struct ScriptHooks {
    LuaScriptMgr::LuaPathDelegate mLuaPath;
    LuaScriptMgr::LuaGetBuffDelegate mLuaGetBuf;
    LuaScriptMgr::LuaBindExDelegate mLuaBindEx;
};

ScriptHooks& Hooks() {
    return Immortal<ScriptHooks>();
}

template <class Delegate>
void SetOnce(Delegate& slot, Delegate hook) {
    if (!slot) slot = std::move(hook);
}

}  // namespace

LuaScriptMgr::LuaScriptMgr() : mState(std::make_unique<lua::State>()) {
    mState->SetErrorReporter([](const std::string& message) { Debugger::LuaLog(LL_ERROR, message); });
    mState->SetLoader([this](const std::string& name) { return Loader(name); });
    mState->SetGlobal("_LuaScriptMgr", 0);
}

LuaScriptMgr::~LuaScriptMgr() = default;

void LuaScriptMgr::SetLuaPath(LuaPathDelegate hook) {
    SetOnce(Hooks().mLuaPath, std::move(hook));
}

void LuaScriptMgr::SetLuaGetBuf(LuaGetBuffDelegate hook) {
    SetOnce(Hooks().mLuaGetBuf, std::move(hook));
}

void LuaScriptMgr::SetLuaBindEx(LuaBindExDelegate hook) {
    SetOnce(Hooks().mLuaBindEx, std::move(hook));
}

const LuaScriptMgr::LuaPathDelegate& LuaScriptMgr::LuaPath() {
    return Hooks().mLuaPath;
}

lua::State& LuaScriptMgr::State() const {
    if (!mState) throw Error("the Lua state has been destroyed");
    return *mState;
}

lua_State* LuaScriptMgr::GetL() const {
    return State().Native();
}

void LuaScriptMgr::Start() {
    State().SetGlobal("print", State().NewFunction(LogPrintCall));
    State().SetGlobal("error", State().NewFunction(LogErrorCall));
    GetLuaFunction("traceback");  // Every error line needs it, so its absence had better show now.
}

void LuaScriptMgr::Destroy() {
    updateFunc = lateUpdateFunc = fixedUpdateFunc = {};
    LuaGC();
    fileList.clear();
    mState.reset();
    Debugger::Log("Lua module destroy");
}

std::optional<Bytes> LuaScriptMgr::Loader(const std::string& name) {
    const ScriptHooks& hooks = Hooks();
    const std::string path = hooks.mLuaPath ? hooks.mLuaPath(name) : name;
    if (path.empty() || !hooks.mLuaGetBuf) {
        Debugger::LuaLog(LL_ERROR, Format("lua error\n   loader {0} lua file  faild: ", name));
        return std::nullopt;
    }
    std::optional<Bytes> text = hooks.mLuaGetBuf(path);
    fileList.insert(name);
    return text;
}

LuaScriptMgr::Results LuaScriptMgr::DoFile(const std::string& name) {
    return fileList.contains(name) ? std::nullopt : State().RunFile(name);
}

LuaScriptMgr::Results LuaScriptMgr::DoFile(std::string_view bytes, const std::string& name) {
    return fileList.contains(name) ? std::nullopt : State().Run(bytes, name);
}

LuaScriptMgr::Results LuaScriptMgr::DoString(std::string_view text) {
    return State().Run(text, "chunk");
}

void LuaScriptMgr::ReloadFile(const std::string& /*name*/) {
    DoFile(kReloadScript);
    ClearLuaStack();
    DoFile(kReloadScript);
}

void LuaScriptMgr::ClearLuaStack() {
    fileList.clear();
    // In place: `require` reaches this table through the registry.
    const lua::Table loaded = State().FindTable("package.loaded");
    for (const auto& [name, module] : loaded.Pairs()) loaded.Set(name, lua::Value());
    Debugger::Log("Reload lua files over");
}

void LuaScriptMgr::ReloadAllFile() {
    fileList.clear();
    CallLuaFunction("require", kReloadScript);
}

void LuaScriptMgr::AddSearchPath(const std::string& folder) {
    const lua::Table package = State().FindTable("package");
    package.Set("path", package.Get<std::string>("path").value_or("") + ";" + folder + "/?.lua");
}

lua::Function LuaScriptMgr::FindOrWarn(std::string_view name) const {
    lua::Function function = State().FindFunction(name);
    if (!function) Debugger::LogWarning(kMissingFunction, name);
    return function;
}

lua::Function LuaScriptMgr::GetLuaFunction(std::string_view name) const {
    lua::Function function = State().FindFunction(name);
    if (!function) throw Error(kMissingFunction, name);
    return function;
}

int LuaScriptMgr::GetLuaReference(std::string_view name) const {
    const lua::Function function = GetLuaFunction(name);
    int reference = LUA_REFNIL;
    State().Protect([&](lua_State* L) {
        function.Push(L);
        reference = luaL_ref(L, LUA_REGISTRYINDEX);
    });
    return reference;
}

void LuaScriptMgr::SafeUnRef(int& reference) const {
    if (reference < 1) return;
    State().Protect([&](lua_State* L) { luaL_unref(L, LUA_REGISTRYINDEX, std::exchange(reference, LUA_REFNIL)); });
}

bool LuaScriptMgr::IsFuncExists(std::string_view name) const {
    return static_cast<bool>(State().FindFunction(name));
}

lua::Table LuaScriptMgr::GetLuaTable(std::string_view path) const {
    lua::Table table = State().FindTable(path);
    if (!table) Debugger::LogWarning("Lua table {0} not exists", path);
    return table;
}

bool LuaScriptMgr::PushGlobalIndexToLua(std::string_view name, bool value) {
    if (name.empty()) return false;
    State().SetGlobal(name, value);
    return true;
}

void LuaScriptMgr::ClearTable(std::string_view name) {
    if (!name.empty()) CallLuaFunction("DeleteTabel", name);
}

std::string LuaScriptMgr::Traceback() {
    // A "traceback" that fails is reported as an error, which asks for a trace again.
    if (!mState || std::exchange(mTracing, true)) return "";
    const Results results = LazyCallFuction("traceback", "");
    mTracing = false;
    const bool is_text = results && !results->empty() && results->front().GetKind() == lua::Value::Kind::String;
    return is_text ? results->front().ToString() : "";
}

void LuaScriptMgr::SetLuaUpdateFun(std::string_view name) {
    updateFunc = name.empty() ? lua::Function() : GetLuaFunction(name);
}

void LuaScriptMgr::Update() {
    // Asked after the call, which is false without a function: the frame's path tests the reference only once.
    if (updateFunc(static_cast<double>(Time::DeltaTime())) || updateFunc) mState->ReleaseCollected();
}

void LuaScriptMgr::FixedUpdate() {
    fixedUpdateFunc(static_cast<double>(Time::FixedStep()));
}

void LuaScriptMgr::LateUpate() {
    lateUpdateFunc();
}

void LuaScriptMgr::SendGMmsg(std::span<const std::string> words) {
    Debugger::Log("SendGMmsg");
    std::string message;
    for (size_t i = 1; i < words.size(); ++i) {
        Debugger::Log(words[i]);
        message += ' ' + words[i];
    }
    CallLuaFunction("GMMsg", message);
}

void LuaScriptMgr::PrintLua(std::span<const std::string> words) {
    if (words.size() != 2) return Debugger::Log("PrintLua [ModuleName]");
    CallLuaFunction("PrintLua", words[1]);
}

void LuaScriptMgr::LuaMem() {
    CallLuaFunction("mem_report");
}

void LuaScriptMgr::LuaGC() {
    State().CollectGarbage();
}

int LuaScriptMgr::LuaGCCount() const {
    return State().HeapKilobytes();
}

double LuaScriptMgr::GetNumber(lua_State* L, int position) {
    return lua_tonumber(L, position);
}

std::string_view LuaScriptMgr::GetString(lua_State* L, int position) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, position, &length);
    return {text, length};
}

std::string_view LuaScriptMgr::GetStringBuffer(lua_State* L, int position) {
    if (lua_isnoneornil(L, position)) return {};
    luaL_checktype(L, position, LUA_TSTRING);
    return GetString(L, position);
}

}  // namespace vyr
