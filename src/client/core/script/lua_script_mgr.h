#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/base/text.h"
#include "platform/lua/reference.h"

struct lua_State;

namespace vyr {

/// The owner of the game's Lua state. Everything that runs Lua text, calls a function by name or reads a global goes
/// through it. Whatever it runs is protected: a script's failure is logged with its trace and never thrown.
/// Names of functions and tables may be dotted paths. Main thread only.
class LuaScriptMgr : public Singleton<LuaScriptMgr> {
public:
    /// What a chunk or function returned; nothing when it failed or did not run.
    using Results = std::optional<std::vector<lua::Value>>;
    /// From a module's path to the script's path; empty when there is no such script.
    using LuaPathDelegate = std::function<std::string(const std::string& name)>;
    using LuaGetBuffDelegate = std::function<std::optional<Bytes>(const std::string& path)>;
    using LuaBindExDelegate = std::function<void(lua::State&)>;

    LuaScriptMgr();
    ~LuaScriptMgr() override;

    // The first assignment of each hook wins; later ones are ignored.
    static void SetLuaPath(LuaPathDelegate hook);
    static void SetLuaGetBuf(LuaGetBuffDelegate hook);
    static void SetLuaBindEx(LuaBindExDelegate hook);
    static const LuaPathDelegate& LuaPath();

    /// Throws `Error` after `Destroy`.
    lua::State& State() const;
    lua_State* GetL() const;
    int LoginMode() const { return mLoginMode; }
    void SetLoginMode(int mode) { mLoginMode = mode; }

    /// From now on Lua's "print" and "error" write to the log, and "error" no longer raises.
    void Start();
    /// Closes the state. References that are still held test false afterwards.
    void Destroy();

    /// The text of the module at a path such as "a/b/c.lua". The name joins the served set.
    std::optional<Bytes> Loader(const std::string& name);
    // Neither runs anything when exactly this name is in the served set.
    Results DoFile(const std::string& name);
    Results DoFile(std::string_view bytes, const std::string& name);
    Results DoString(std::string_view text);
    /// Runs the script "reload", forgets the loaded modules and runs it again, whatever the name.
    void ReloadFile(const std::string& name);
    /// Empties the served set and all of `package.loaded`.
    void ClearLuaStack();
    void ReloadAllFile();
    void AddSearchPath(const std::string& folder);

    /// A missing function is a warning.
    template <class... Args>
    void CallLuaFunction(std::string_view name, const Args&... args) {
        if (const lua::Function function = FindOrWarn(name)) function(args...);
    }
    template <class... Args>
    Results LazyCallFuction(std::string_view name, const Args&... args) {
        const lua::Function function = FindOrWarn(name);
        return function ? function.CallAll(args...) : std::nullopt;
    }
    /// Throws `Error` when it is missing.
    lua::Function GetLuaFunction(std::string_view name) const;
    /// The same as a number in Lua's registry, which `SafeUnRef` releases and sets to -1.
    int GetLuaReference(std::string_view name) const;
    void SafeUnRef(int& reference) const;
    bool IsFuncExists(std::string_view name) const;
    /// A missing table is logged and gives an empty reference.
    lua::Table GetLuaTable(std::string_view path) const;
    /// False, and nothing is set, for an empty name.
    bool PushGlobalIndexToLua(std::string_view name, bool value);
    /// Has the scripts' "DeleteTabel" drop a global table. Until they define their own, the global is set to nil.
    void ClearTable(std::string_view name);

    /// The Lua call stack, as the scripts' "traceback" gives it. Empty when that fails.
    std::string Traceback();

    /// Chooses what `Update` calls; an empty name chooses nothing. Throws `Error` for a missing function.
    void SetLuaUpdateFun(std::string_view name);
    // The client itself sets neither of these.
    void SetFixedUpdateFunc(lua::Function function) { fixedUpdateFunc = std::move(function); }
    void SetLateUpdateFunc(lua::Function function) { lateUpdateFunc = std::move(function); }
    void Update();
    void FixedUpdate();
    void LateUpate();

    // Console commands. The first word is the command's own name.
    void SendGMmsg(std::span<const std::string> words);
    void PrintLua(std::span<const std::string> words);
    void LuaMem();
    /// A full collection.
    void LuaGC();
    /// The size of Lua's heap in kilobytes.
    int LuaGCCount() const;

    // For glue that works on the stack, beside `lua::Push` and `lua::Read`. A view is good while its value is there.
    /// 0 for what is neither a number nor a number's text.
    static double GetNumber(lua_State* L, int position);
    /// Raises for what is neither a string nor a number.
    static std::string_view GetString(lua_State* L, int position);
    /// Empty for nil. Raises for what is no string.
    static std::string_view GetStringBuffer(lua_State* L, int position);

private:
    lua::Function FindOrWarn(std::string_view name) const;

    int mLoginMode = 0;
    bool mTracing = false;
    std::unique_ptr<lua::State> mState;
    /// The served set.
    std::set<std::string, std::less<>> fileList;
    lua::Function updateFunc;
    lua::Function lateUpdateFunc;
    lua::Function fixedUpdateFunc;
};

}  // namespace vyr
