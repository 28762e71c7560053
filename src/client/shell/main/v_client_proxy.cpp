/*
 * Drives the client from the engine's callbacks. OnCreate prepares paths, logging and the loading
 * panel; OnUpdate then counts frames, runs FirstInit and Init on two successive ones, and from
 * there on calls Dispatch in every frame. Late and fixed updates do nothing until mBInit is set.
 * Messages such as OnQuitGame and Restart are received by name, and a quit shuts the services down
 * once.
 */
#include "client/shell/main/v_client_proxy.h"

#include "actors/model/model_data_manager.h"
#include "actors/spawn/spawn_data_manager.h"
#include "assets/shading/shader_manager.h"
#include "assets/textures/tex_decoder.h"
#include "client/core/config/client_info.h"
#include "client/core/config/config_value.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/quality/smooth_module.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/lua_collector.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/shell/glue_list.h"
#include "client/shell/update/update_controller_ex.h"
#include "foundation/common/util.h"
#include "foundation/common/version.h"
#include "foundation/diagnostics/stat_helper.h"
#include "fx/effects/fx_manager.h"
#include "fx/sound/sound_manager.h"
#include "online/download/download_manager.h"
#include "online/http/http_accessor.h"
#include "online/platform/platform_msg_handler.h"
#include "online/update/res_service.h"
#include "online/zip/zip_loader.h"
#include "platform/base/error.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_channel.h"
#include "ui/framework/input/input_event_manager.h"
#include "ui/framework/input/y_keyboard.h"
#include "ui/framework/loading/ui_load_panel.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "world/aoi/aoi.h"

namespace vyr {
namespace {

// Must not exceed kInitFrame: counting ends once Init has run, so a later number would never be
// reached. If the two were equal, both steps would run in one frame, this one first.
constexpr int kFirstInitFrame = 2;
constexpr int kInitFrame = 3;

// True only for the value 1. A lookup or conversion that throws Error counts as no, so the entry
// may be absent from the configuration.
bool Wants3DUI() {
    // One key, dot and all.
    try {
        return ConfigInt(ConfigEntry("ConfigTable", "TestModule.show_uiroot3d")) == 1;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

// Messages are matched by these strings, so they must keep their spelling even if a method is
// renamed.
VYR_DESCRIBE(vClientProxy) {
    type.Message("GetMemWarning", &vClientProxy::GetMemWarning)
        .Message("OnCancleGameStart", &vClientProxy::OnCancleGameStart)
        .Message("OnQuitGame", &vClientProxy::OnQuitGame)
        .Message("Restart", &vClientProxy::Restart);
}

// Start-up

void vClientProxy::OnCreate() {
    sInstance = this;
    ClientRuntime::IsReConnect = false;
    Util::SetTaskHost(this);
    Util::Initpath();
    HardWareQuality::Init();
    YLog::OpenLog(LL_DEBUG);
    UIResourceManager::CreateInstance();
    GameUIManager::CreateInstance();
    ShaderManager::Instance().Init();
    UILoadPanel::Instance().OpenView();
    if (Application::IsDevelopmentBuild()) YLog::Log("Awake log : dll is debug model.......");
}

void vClientProxy::Setting() {
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    ClientInfo::ReadAllConfig();
    Util::SetParams();
}

void vClientProxy::FirstInit() {
    Setting();
    YLog::Log("[keypath] engine version {0}", Version::ENGINE_VERSION);
    LuaCollector::Init();
    // The object, and this component with it, has to outlive a change of scene, or the frame
    // updates would end.
    GetSceneObject().KeepAcrossScenes();
    // No callback is passed, unlike in UITestMain, so nothing here waits for the search to finish.
    ShaderManager::Instance().FindAll("shaderex", nullptr);
    UILoadPanel::Instance().Init();
    if (Wants3DUI()) GameUIManager::instance()->Create3DUI();
    PlatformMsgHandler::WebLog();
    YLog::Log("[keypath] vClientProxy_FirstInit_end");
}

void vClientProxy::Init() {
    YLog::Log("[keypath] vClientProxy_Init_begin");
    HardWareQuality::PrintDeviceInfo();
    PlatformMsgHandler::Init();
    // Listens only when the setting asks for it, and only if no listener is held; an id of 0 means
    // none.
    if (ClientRuntime::m_upload_host_error && !mLogListener) {
        YLog::Log("Forwarding the engine's errors to the log");
        mLogListener = EngineLog::Listen(&HandleLog);
    }
    // Hands over the list; Dispatch then calls FrameRegister in each frame to work through it.
    LuaLoader::Instance().Init(GlueList());

    YLog::Log("Starting ResService");
    ResService::CreateInstance();
    YLog::Log("Starting HttpAccessor");
    HttpAccessor::Instance().Start();
    YLog::Log("Starting UpdateControllerEx");
    UpdateControllerEx::Instance().Init();
    YLog::Log("Starting TexDecoder");
    TexDecoder::Instance().Start();
    YLog::Log("Starting the update flow");
    UpdateControllerEx::Instance().ToShowPanel();
    YKeyboard::SetUIScreenSize();

    // Set at the end, so the time spent starting up does not count as time since the last
    // collection.
    MemoryPolicy::mLastGcTime = Time::RealTime();
    YLog::Log("[keypath] vClientProxy_Init_end");
}

// The frame

void vClientProxy::OnUpdate() {
    // From a count of 0, the first update only counts, the second runs FirstInit, and the third
    // runs Init and goes straight on to Dispatch. The flag is set after Init returns, which keeps
    // the other updates away from half-started services.
    if (!mBInit) {
        if (++mFrameCount == kFirstInitFrame) FirstInit();
        if (mFrameCount < kInitFrame) return;
        Init();
        mBInit = true;
    }
    Dispatch();
}

// Two StatHelper switches can turn off the Lua update and the block of native updates separately.
// Class registration and the memory check run whatever they say.
void vClientProxy::Dispatch() {
    LuaLoader::Instance().FrameRegister();
    const float dt = Time::DeltaTime();
    if (StatHelper::Instance().mLuaMgrUpdate) LuaScriptMgr::Instance().Update();
    if (StatHelper::Instance().mXClientUpdate) {
        UpdateControllerEx::Instance().Update(dt);
        SpawnDataManager::Instance().OnUpdate();
        ModelDataManager::Instance().OnUpdate();
        FxManager::Instance().OnUpdate(dt);
        InputEventManager::Instance().OnUpdate(dt);
        Aoi::Instance().OnUpdate();
        HttpAccessor::Instance().OnUpdate();
        DownloadManager::Instance().Update();
        ResService::Instance().Update();
        ZipLoader::Instance().Update();
        TexDecoder::Instance().OnUpdate();
        soundManager::Instance().OnUpdate();
        SmoothModule::Instance().OnUpdate();
    }
    MemoryPolicy::CheckUnloadUnusedAssets();
}

void vClientProxy::OnLateUpdate() {
    if (!mBInit) return;
    const double start = Time::PreciseRealTime();
    ModelDataManager::Instance().OnLateUpdate();
    // The exchange lets the duration be logged for the first late update only.
    if (std::exchange(first, false)) {
        YLog::Log("ModelDataManager.first update {0}", static_cast<float>(Time::PreciseRealTime() - start));
    }
}

void vClientProxy::OnFixedUpdate() {
    // A fixed update can come before Init has run, so the scripts are left alone until then.
    if (mBInit) LuaScriptMgr::Instance().FixedUpdate();
}

// The host

void vClientProxy::OnQuitGame() {
    // The flag is set and tested in one step, so a repeated quit message, or one sent from within
    // the shutdown, returns at once.
    if (std::exchange(mHasQuit, true)) return;
    YLog::Log("[keypath] vClientProxy_OnQuitGame_begin");
    // A quit during the start-up comes before the game's scripts can have defined it: only then is it no fault.
    LuaScriptMgr& scripts = LuaScriptMgr::Instance();
    if (mLoadMainLua || scripts.IsFuncExists("Stop")) scripts.CallLuaFunction("Stop");
    HttpAccessor::Instance().OnDestroy();
    TexDecoder::Instance().OnDestroy();
    // ResService is created in Init, so a quit during the first frames may find none.
    if (ResService* resources = ResService::GetInstance(0)) resources->OnDestroy();
    YLog::Log("[keypath] vClientProxy_OnQuitGame_end");
}

void vClientProxy::Restart() {
    // The host does the restart; nothing is shut down here.
    HostChannel::Call("RebootApplication");
}

void vClientProxy::GetMemWarning() {
    MemoryPolicy::GetMemWarning();
}

void vClientProxy::OnDisable() {
    // Putting 0 back restores the value that Init takes to mean that nobody listens.
    EngineLog::StopListening(std::exchange(mLogListener, 0));
}

void vClientProxy::HandleLog(const std::string& condition, const std::string& stackTrace, LogType type) {
    // Warnings and plain messages are dropped, and so are errors without a text.
    if (condition.empty() || (type != LogType::Error && type != LogType::Exception)) return;
    const std::string text = Format(" type :{0} \t condition :{1}\nstackTrace :{2}\n",
                                    type == LogType::Error ? "Error" : "Exception", condition, stackTrace);
    // The text decides the channel: a condition containing LuaScriptException goes to the Lua log,
    // and other errors go to the general one.
    if (Contains(condition, "LuaScriptException") || Contains(condition, "LuaLog")) {
        YLog::LuaLog(LL_ERROR, text);
    } else {
        YLog::LogError(text);
    }
}

}  // namespace vyr
