#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

/// The main component. It builds the client's services over the first three frames, drives every manager in a fixed
/// order from then on, hosts the tasks of plain classes, and shuts the workers down at quit.
///
/// What lower layers need of it is in `ClientRuntime` and `MemoryPolicy`.
class vClientProxy final : public Component {
    VYR_CLASS(vClientProxy, Component);

public:
    /// Null before it is created.
    static vClientProxy* Instance() { return sInstance; }

    /// The task that follows the update flow. Over eight frames it reads the configuration, the scripts and the
    /// resource lists again; then it starts the scripts or, after a reconnection, resumes them.
    /// With `has_update` the shaders are loaded again before they start.
    static Task Reload(bool has_update);
    /// Runs "main.lua", once in a process, and only when all glue is registered.
    static void LoadMainLua();
    /// Waits, without a limit, until the shaders are in.
    static Task StartLuaAfterShaderComplete();
    static void StartLua();

    // The host reaches these by name.
    /// Stops the scripts and joins the workers, but does not end the program. Only the first call acts.
    void OnQuitGame();
    void OnCancleGameStart() { OnQuitGame(); }
    void Restart();
    void GetMemWarning();

    /// Copies the engine's errors into the game's log. Any thread.
    static void HandleLog(const std::string& condition, const std::string& stackTrace, LogType type);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
    void OnQuit() override { OnQuitGame(); }

    static void Setting();
    void FirstInit();
    /// It runs again in each frame until it gets through, so every step of it is safe to repeat.
    void Init();
    static void Dispatch();

    static inline Handle<vClientProxy> sInstance;
    static inline bool mLoadMainLua = false;

    bool mBInit = false;
    int mFrameCount = 0;
    bool first = true;
    bool mHasQuit = false;
    Subscription mLogListener = 0;
};

}  // namespace vyr
