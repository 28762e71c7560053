#pragma once

#include "online/glue/glue.h"
#include "online/http/http_accessor.h"
#include "online/online_hooks.h"
#include "online/platform/platform_msg_handler.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"
#include "support/lua_host.h"
#include "support/recording_host.h"
#include "support/restore.h"
#include "support/web_server.h"

namespace vyr {

/// Scripts between a recording host and a web server, with "GameMain" taking the host's messages. In Lua, `root` is
/// the server's address, and `Heard` is a callback that notes its arguments.
class BridgeTest : public LuaHostTest {
protected:
    BridgeTest() {
        SceneObject::Create("GameMain")->AddComponent<PlatformMsgHandler>();
        steps.Add(FramePhase::Deliver, [] { HttpAccessor::Instance().OnUpdate(); });
        Lua().SetGlobal("root", server.Url());
        Lua().SetGlobal("writable", writable.Path());
        Run(R"(
            heard = {}
            function Heard(...)
                local words = {}
                for i = 1, select("#", ...) do words[i] = tostring((select(i, ...))) end
                heard[#heard + 1] = table.concat(words, "|")
            end
        )");
    }
    /// Joins the HTTP client's workers, as quitting does, and forgets it, so that the next test in the process starts
    /// it afresh.
    ~BridgeTest() override {
        HttpAccessor::Instance().OnDestroy();
        HttpAccessor::DestroyInstance();
    }

    /// Delivers a message of the host.
    static void Tell(std::string_view operation, std::string text = {}) {
        HostChannel::Send(operation, std::move(text));
        RunFrames();
    }
    /// Takes the calls of `Heard`, each as "a|b|c", having run frames until there are `count`.
    static std::vector<std::string> Heard(int count = 0) {
        EXPECT_TRUE(RunUntil([count] { return Eval<int>("#heard") >= count; }));
        const auto calls = Eval<std::vector<std::string>>("heard");
        Run("heard = {}");
        return calls;
    }
    /// The host calls that a chunk makes, joined by blanks.
    std::string HostCallsOf(std::string_view chunk) {
        host.Clear();
        Run(chunk);
        return Join(host.Lines(), " ");
    }

    RecordingHost host;
    WebServer server;
    EngineLogCapture engine_log;

private:
    Restore<OnlineHooks> mHooks{OnlineHooks::Get()};
};

}  // namespace vyr
