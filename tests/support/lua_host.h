#pragma once

#include <initializer_list>
#include <utility>

#include "client/core/cookie/cookie_manager.h"
#include "client/core/core_hooks.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/lua_binder.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/debugger.h"
#include "support/foundation_fixture.h"
#include "support/lua.h"
#include "support/restore.h"

namespace vyr {

/// The fixture of every layer from the client's core upwards: folders, the log in `log`, a task host, and the started
/// Lua manager with the glue of the test's choice.
///
///     struct AoiTest : LuaHostTest {
///         AoiTest() { Register({{AoiWrap}, {Singleton_AoiWrap}}); }
///     };
///     TEST_F(AoiTest, StartsEmpty) {
///         Run("aoi = Aoi.Instance");
///         EXPECT_EQ(Eval<int>("aoi:Count()"), 0);
///     }
///
/// A Lua error anywhere, in a callback too, fails the test unless `TakeReports` claims it. Scripts check with
/// `assert`, since the game's `error` only logs.
class LuaHostTest : public testing::Test, public FoundationFixture {
protected:
    LuaHostTest() {
        Lua().SetErrorReporter([this](const std::string& message) {
            mReports.push_back(message);
            Debugger::LuaLog(LL_ERROR, message);
        });
        Scripts().Start();
    }
    ~LuaHostTest() override {
        EXPECT_THAT(mReports, testing::IsEmpty());
        // The next test starts a Lua and a loader of their own, as in a process of its own, and queues its glue again.
        // The cookie store works in the state, so it goes with it.
        CookieManagerSpace::CookieManager::DestroyInstance();
        LuaScriptMgr::DestroyInstance();
        LuaLoader::DestroyInstance();
    }

    static LuaScriptMgr& Scripts() { return LuaScriptMgr::Instance(); }
    static lua::State& Lua() { return Scripts().State(); }

    /// Each entry is `{FooWrap}` or `{FooWrap, "Module"}`.
    static void Register(std::initializer_list<LuaBinder::Entry> glue) {
        for (const LuaBinder::Entry& entry : glue) LuaBinder::Register(entry);
    }

    static std::vector<lua::Value> Run(std::string_view chunk) { return RunLua(Lua(), chunk); }
    template <class T>
    static T Eval(std::string_view expression) {
        return EvalLua<T>(Lua(), expression);
    }
    static std::string ErrorOf(std::string_view chunk) { return LuaError(Lua(), chunk); }
    /// The errors of protected calls since the last time, for a test that expects them.
    std::vector<std::string> TakeReports() { return std::exchange(mReports, {}); }

private:
    Restore<CoreHooks> mCoreHooks{CoreHooks::Get()};
    Restore<bool> mLoadingScene{ClientRuntime::IsLoadingScene};
    Restore<bool> mChangingScene{ClientRuntime::changingScenetimeDelayFlag};
    Restore<double> mGcDelay{MemoryPolicy::mGCDelayTime};
    Restore<bool> mNeedUnload{MemoryPolicy::mNeedUnloadUnusedAssets};
    Restore<int32_t> mUnloadWeight{MemoryPolicy::mNeedUnloadUnusedAssetsWeight};
    Restore<int32_t> mUnloadThreshold{MemoryPolicy::mNeedUnloadUnusedAssetsThreshold};
    Restore<bool> mGlueRegistered{LuaBinder::register_over};
    std::vector<std::string> mReports;
};

}  // namespace vyr
