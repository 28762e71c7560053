/*
 * Times two script paths of the client against bare library calls. The first reloads the installed
 * script packages and reads their scripts through LuaLoader, held against zlib inflating the same
 * texts; both sides share one Packages fixture. The second runs a Lua update function through
 * LuaScriptMgr, held against lua_pcall on a Lua state of its own. Fixtures and scripts are set up
 * before the timed loops.
 */
#include <random>

#include <lua.hpp>
#include <zlib.h>

#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/core/script/script_package.h"
#include "comparison.h"
#include "foundation/codec/data_deflate.h"
#include "platform/base/settings.h"
#include "support/foundation_fixture.h"
#include "tools/pack/scripts/script_package_writer.h"

namespace vyr {
namespace {

constexpr int kScriptsPerPackage = 600;
constexpr size_t kScriptSize = 8 << 10;

/// Text that compresses about as Lua does.
Bytes MakeScript(std::mt19937& random) {
    Bytes text;
    while (text.size() < kScriptSize) {
        text += Format(
            "function Panel{0}:OnEvent{1}(item, count)\n    if item.level > {2} then self.slots[{3}] = count "
            "end\nend\n",
            random() % 50, random() % 1000, random() % 100, random() % 10000);
    }
    // The loop ends at the first size of 8192 bytes or more, so the cut leaves exactly
    // kScriptSize. InflateStreams sizes its buffer by that.
    return text.substr(0, kScriptSize);
}

/// Five installed packages, and the plain zlib streams of the same scripts.
struct Packages {
    Packages() {
        // A fixed seed repeats the same random sequence in each run, so that times of different
        // runs can be compared.
        std::mt19937 random(1);
        for (const std::string_view name : ScriptPackage::pak_files) {
            std::vector<pack::PackedFile> files;
            for (int i = 0; i < kScriptsPerPackage; ++i) {
                // Script 45 lands in module5: 600 scripts spread over 20 folders, 30 in each.
                paths.push_back(Format("lua_source/{0}/module{1}/script{2}.lua", name, i % 20, i));
                files.push_back({paths.back(), MakeScript(random)});
                // Deflated from the very bytes that go into the package, so both sides unpack
                // equal text.
                streams.push_back(DataDeflate::Deflate(files.back().data));
            }
            folders.package.Write(Format("scriptspak/android/{0}", name),
                                  pack::WriteScriptPackage(files, Settings::Current().script_package_seed));
        }
    }

    GameFolders folders;
    std::vector<std::string> paths;
    std::vector<Bytes> streams;
};

const Packages& Installed() {
    // Built on the first call, which both benchmarks make ahead of their timed loop.
    static const Packages packages;
    return packages;
}

void ReloadAndServe(benchmark::State& state) {
    const Packages& packages = Installed();
    LuaLoader& loader = LuaLoader::Instance();
    for (auto _ : state) {
        if (!loader.ReloadPak()) return state.SkipWithError("the packages did not load");
        for (const std::string& path : packages.paths) benchmark::DoNotOptimize(loader.GetFileBuff(path).value());
    }
}

void InflateStreams(benchmark::State& state) {
    const Packages& packages = Installed();
    std::vector<Bytef> text(kScriptSize);
    for (auto _ : state) {
        for (const Bytes& stream : packages.streams) {
            // uncompress reads this as the buffer's capacity and overwrites it with the length
            // written, so it is set anew for each stream.
            uLongf size = text.size();
            uncompress(text.data(), &size, reinterpret_cast<const Bytef*>(stream.data()), stream.size());
        }
    }
}

const bench::Comparison kServe("core/reload five packages and serve 3000 scripts", 1.3, ReloadAndServe, InflateStreams);

// `total` lives on as an upvalue, while `update` is global so that both sides can reach it by
// name.
constexpr char kUpdateScript[] = "local total = 0 function update(dt) total = total + dt end";

void UpdateThroughManager(benchmark::State& state) {
    LuaScriptMgr& scripts = LuaScriptMgr::Instance();
    scripts.DoString(kUpdateScript);
    scripts.SetLuaUpdateFun("update");
    for (auto _ : state) scripts.Update();
}

void UpdateWithRawCall(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    if (luaL_dostring(L, kUpdateScript)) state.SkipWithError("the script failed");
    lua_getglobal(L, "update");
    // luaL_ref pops the function and returns an integer key, which spares the loop a lookup by
    // name.
    const int update = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, update);
        lua_pushnumber(L, 0.016);
        // Pops the function and its argument and leaves no result, so the stack does not grow over
        // the iterations.
        lua_pcall(L, 1, 0, 0);
    }
    lua_close(L);
}

const bench::Comparison kUpdate("core/call the frame's Lua function", 1.5, UpdateThroughManager, UpdateWithRawCall);

}  // namespace
}  // namespace vyr
