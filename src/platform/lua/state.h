#pragma once

#include <functional>

#include "platform/lua/reference.h"
#include "platform/lua/type.h"

namespace vyr::lua {

template <class T>
class ClassBuilder;
class LibraryBuilder;

namespace detail {
struct Context;
}

/// The global by which scripts recognise this binding layer. The host sets it.
inline constexpr std::string_view kMarkerGlobal = "VYR_BINDING";

/// A function on the Lua C API. It may throw `Error` as well as raise.
using RawFunction = int (*)(lua_State*);

/// What running a chunk came to.
struct Outcome {
    std::vector<Value> results;
    /// Lua's message, when the chunk failed to load or to run.
    std::optional<std::string> error;

    explicit operator bool() const { return !error; }
};

/// The work that a sandboxed chunk may do.
struct SandboxLimits {
    int64_t instructions = 5'000'000;
    size_t bytes = 64 << 20;
    /// Of processor time: one instruction can be slow when its strings are long.
    double seconds = 5;
};

/// A Lua virtual machine. From the start it has the standard libraries, the value types `Vector2`, `Vector3`,
/// `Vector4`, `Quaternion` and `Color`, and the globals `traceback` and `DeleteTabel`, which scripts may replace.
/// Main thread only; it must not be destroyed from inside one of its own calls.
class State {
public:
    /// Gets the message of a failed protected call, with its traceback.
    using ErrorReporter = std::function<void(const std::string& message)>;
    /// Gets a normalised name and gives the chunk, or nothing when there is no such script.
    using Loader = std::function<std::optional<std::string>(const std::string& name)>;

    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    static State& Of(lua_State* L);
    /// The main thread, for the Lua C API.
    lua_State* Native() const;
    /// Runs `job(lua_State*)` on an empty stack. An error that it raises or throws is reported and gives false.
    bool Protect(detail::StackJob job);
    /// Errors go to the engine's log unless this is set.
    void SetErrorReporter(ErrorReporter reporter);

    Table Globals() const;
    // By dotted path from the globals; nil or absent when there is none.
    Value Find(std::string_view path) const { return Globals().Find(path); }
    Function FindFunction(std::string_view path) const { return Find(path).AsFunction(); }
    Table FindTable(std::string_view path) const { return Find(path).AsTable(); }
    template <class T>
    void SetGlobal(std::string_view name, const T& value) {
        Globals().Set(name, value);
    }

    Table NewTable();
    Function NewFunction(RawFunction function);
    template <class T>
    Value NewValue(const T& value) {
        Value result;
        Protect([&](lua_State* L) {
            Push(L, value);
            result = Value(L, 1);
        });
        return result;
    }

    /// Runs a chunk of text or bytecode. A failure is reported and gives nothing.
    std::optional<std::vector<Value>> Run(std::string_view chunk, std::string_view name = "chunk");
    /// Like `Run`, but leaves a failure to the caller.
    Outcome TryRun(std::string_view chunk, std::string_view name = "chunk");
    /// Runs text that is not trusted. Bytecode is refused, the chunk sees only the globals in `environment` (and no
    /// string methods), and it fails on passing a limit. A failure is left to the caller.
    Outcome RunSandboxed(std::string_view text, std::string_view name, const Table& environment,
                         const SandboxLimits& limits = {});

    /// Serves `RunFile`, and `require` ahead of `package.path`.
    void SetLoader(Loader loader);
    /// Runs the loader's chunk of that name like `Run`. Gives nothing, without a report, when the loader has none.
    std::optional<std::vector<Value>> RunFile(std::string_view name);
    /// "a.b.c" and "a.b.c.lua" both give "a/b/c.lua".
    static std::string NormalizeScriptName(std::string_view name);

    /// Until the matching `EndModule`, classes go into the table `name` of the module that is open now. It is made
    /// when missing and may be a class table. The empty name opens the globals.
    void BeginModule(std::string_view name = {});
    void EndModule();

    // Each declares a class in the open module, or reopens it to add members. "glue.h" defines the builders.
    template <class T>
    ClassBuilder<T> Class(std::string_view name);
    /// A class without instances: a static class, an enumeration, or a base that only hands down static members.
    LibraryBuilder Library(std::string_view name);

    /// By full name, or else by the name within its module.
    std::optional<Type> FindType(std::string_view name) const;

    void CollectGarbage();
    int HeapKilobytes() const;
    /// Lets go of the C++ objects whose Lua values were collected. Their destructors run here, where they may use Lua,
    /// and never inside the collector. Call it once a frame.
    void ReleaseCollected();

private:
    std::shared_ptr<detail::Context> mContext;
};

}  // namespace vyr::lua
