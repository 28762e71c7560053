/*
 * Connects the layers of the client from the bottom up. Lower layers own tables of hooks, and the
 * functions here fill them with calls into the layers above, so lower code can reach upwards
 * without including upper headers. One table may be completed by several functions, as
 * FoundationHooks is. Hooks that need a manager look up its singleton when they are called, not
 * while the wiring runs.
 */
#include "client/shell/wiring.h"

#include "actors/model/model_data_manager.h"
#include "actors/model/model_hooks.h"
#include "actors/spawn/character_spawn_manager.h"
#include "assets/asset_hooks.h"
#include "client/core/config/client_info.h"
#include "client/core/core_hooks.h"
#include "client/core/quality/smooth_module.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/shell/update/update_controller_ex.h"
#include "foundation/foundation_hooks.h"
#include "foundation/log/ylog.h"
#include "fx/effects/fx_manager.h"
#include "fx/sound/sound_manager.h"
#include "online/connection/protocal.h"
#include "online/http/http_accessor.h"
#include "online/online_hooks.h"
#include "online/update/res_service.h"
#include "platform/base/number.h"
#include "platform/host/host_hooks.h"
#include "ui/framework/input/input_event_manager.h"
#include "ui/framework/loading/ui_load_panel.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr {
namespace {

// One function for each layer that is called. It sets the hooks of all the layers below that lead to it.

void WireFoundation() {
    // Set before the other hooks, so that host lines reach YLog even while the rest is being
    // wired.
    HostHooks::Get().log = [](const std::string& line) { YLog::Log(line); };
}

// The lambdas read the current values at each call. A later change to ClientInfo::resRoot, for
// instance, shows in the next answer without wiring again.
void WireCore() {
    FoundationHooks& foundation = FoundationHooks::Get();
    foundation.lua_traceback = [] { return LuaScriptMgr::Instance().Traceback(); };
    foundation.lua_kilobytes = [] { return LuaScriptMgr::Instance().LuaGCCount(); };
    foundation.script_package_count = [] { return LuaLoader::Instance().GetLuaPakCount(); };
    // The flag picks the main or the backup root; the rewrite setting is the same for both.
    foundation.resource_server = [](bool backup) {
        return ResourceServer{backup ? ClientInfo::resRootBak : ClientInfo::resRoot, ClientInfo::bOpenUrlRewrite};
    };
    foundation.error_url = [] { return ClientInfo::error_url; };
    foundation.smooth_level = [] { return SmoothModule::Instance().GetSmoothLevel(); };
}

// Turns the foundation's plain report into an HTTP request. The report is taken by value, so its
// callback can be moved into the result handler and stay alive until the answer comes. Only the
// status and the error go back, which keeps HTTP types out of the foundation.
void PostErrorReport(ErrorUpload report) {
    WebForm form;
    for (const auto& [name, value] : report.form) form.AddField(name, value);
    auto on_result = [on_reply = std::move(report.on_reply)](const HttpRequestResult& result) {
        on_reply(result.Status, result.Error);
    };
    // Only on_reply has been moved out of the report, so its address and limits can still be read
    // here.
    HttpAccessor::Instance().StartRequestGetEx(report.url, std::move(on_result), report.timeout_ms, report.retries,
                                               std::move(form));
}

void WireOnline() {
    FoundationHooks& foundation = FoundationHooks::Get();
    foundation.upload_error = PostErrorReport;
    foundation.last_read_message_type = [] { return Protocal::g_read_msg_type; };
    foundation.stop_write_db = [] { ResService::Instance().StopWriteDB(); };

    // The core layer reads and writes the version and level in ResService, the same store that the
    // update flow fills when it adopts a package. The two therefore work on the same values.
    CoreHooks& core = CoreHooks::Get();
    core.get_global_version = [] { return ResService::Instance().GetGlobalVersion(); };
    core.set_global_version = [](int version) { ResService::Instance().SetGlobalVersion(version); };
    core.get_local_level = [] { return ResService::Instance().GetLocalLevel(); };
    core.set_local_level = [](int level) { ResService::Instance().SetLocalLevel(level); };
    core.read_file_with_version = [](const std::string& path) {
        return ResService::Instance().ReadFileWithVersion(path);
    };
}

void WireToolkit() {
    FoundationHooks& foundation = FoundationHooks::Get();
    foundation.set_ui_camera_debug = UIHelper::SetDebugCamera;
    foundation.toolkit_version = [] { return UIHelper::version; };
    foundation.toolkit_log = [](const std::string& line) { UIHelper::log(line); };

    CoreHooks::Get().default_font = UILabel::DefaultFont;

    AssetHooks& assets = AssetHooks::Get();
    assets.init_sprite_atlas = &UIExFrameASprite::InitAtlas;
    assets.fetch_widget_texture = &UITexture::GetTexture;

    // The online layer knows the widget only as a Component. Cast gives null for another class,
    // and the hook then throws with the widget's name instead of ignoring the picture.
    OnlineHooks::Get().set_widget_texture = [](Component& widget, Texture* picture) {
        auto* texture = Cast<UITexture>(&widget);
        if (!texture) throw Error("\"{0}\" is no texture widget", widget.Name());
        texture->SetMainTexture(picture);
    };
}

void WireFramework() {
    FoundationHooks::Get().print_object_log = [] { InputEventManager::Instance().PrintObjectLog(); };

    CoreHooks& core = CoreHooks::Get();
    core.set_loading_progress = [](float fraction) { UILoadPanel::Instance().SetProcess(fraction); };
    // The window manager or its root may not exist yet. The answer is then 1, which leaves sizes
    // unscaled.
    core.pixel_size_adjustment = [] {
        const GameUIManager* windows = GameUIManager::instance();
        return windows && windows->uiRootComponent ? windows->uiRootComponent->PixelSizeAdjustment() : 1;
    };

    OnlineHooks::Get().reopen_loading_screen = [] {
        UILoadPanel::Instance().OpenView();
        UILoadPanel::Instance().Init();
    };
}

// Fills entries in three tables: pooling, clearing and decoding for the assets, a count for the
// foundation, and music for the UI.
void WireEffects() {
    AssetHooks& assets = AssetHooks::Get();
    assets.update_effect_pool = [] { FxManager::Instance().PoolUpdate(); };
    assets.clear_effect_cache = [](bool high_weight) { FxManager::Instance().ClearAllCache(high_weight); };
    assets.effect_decoded = [](const TexDecoderResult& result) { FxManager::Instance().DecodeCallBack(result); };
    FoundationHooks::Get().print_fx_create_count = [] { FxManager::Instance().PrintCreateParticleCount(); };
    // The second argument is fixed here, so callers choose only the name.
    UIHooks::Get().play_music = [](const std::string& name) { soundManager::Instance().PlayBGMusic(name, true); };
}

// Characters have their own pool and cache entries beside those for effects in AssetHooks. Each
// entry holds one function, so assigning the same one in two places would keep only the later.
void WireBuilders() {
    AssetHooks& assets = AssetHooks::Get();
    assets.update_character_pool = [] { CharacterSpawnManager::Instance().PoolUpdate(); };
    assets.clear_character_cache = [] { CharacterSpawnManager::Instance().ClearAllCache(); };

    FoundationHooks& foundation = FoundationHooks::Get();
    foundation.print_model_root_nodes = [] { CharacterSpawnManager::Instance().GetModelRootNodeAllInfo(); };
    foundation.print_model_template_pool = [] { CharacterSpawnManager::Instance().GetModelTemplatePoolNodeAllInfo(); };
}

// Just the key crosses the layers, so the asset layer needs no model types.
void WireModels() {
    AssetHooks::Get().model_decoded = [](const std::string& key) {
        ModelDataManager::Instance().AsyncMaterialBack(key);
    };
}

// The function is assigned directly, so its signature must fit the hook; a mismatch fails to
// compile.
void WireWorld() {
    ModelHooks::Get().ground_height = TerrainHelper::GetNowPosHeight;
}

// IsBlock takes whole cell numbers, so the world point is converted to cells first and each
// coordinate to an integer after that. Every caller of this hook gets use_original as false.
void WireNavigation() {
    UIHooks::Get().is_ground_blocked = [](Vector3 point) {
        const Vector2 cell = MapInstance::ToCells(point);
        return MapInstance::Instance().IsBlock(ToInt(cell.x), ToInt(cell.y), /*use_original=*/false);
    };
}

void WireShell() {
    // ToShowPanel also clears isUpdateFinish, so a flow that has come to rest receives updates
    // again.
    OnlineHooks::Get().restart_update_flow = [] { UpdateControllerEx::Instance().ToShowPanel(); };

    UIHooks& ui = UIHooks::Get();
    ui.has_update = [] { return UpdateControllerEx::Instance().bHasUpdate; };
    ui.is_update_error = [] { return UpdateControllerEx::Instance().IsUpdateError(); };
    // Enters the flow after the wait for the loading screen and, unlike the restart above, leaves
    // isUpdateFinish as it is.
    ui.to_first_time_game = [] { UpdateControllerEx::Instance().ToFirstTimeGame(); };
}

}  // namespace

// Goes through the layers from the lowest up. A new Wire function takes effect only once it is
// called here; until then its hooks keep their defaults.
void WireLayers() {
    WireFoundation();
    WireCore();
    WireOnline();
    WireToolkit();
    WireFramework();
    WireEffects();
    WireBuilders();
    WireModels();
    WireWorld();
    WireNavigation();
    WireShell();
}

}  // namespace vyr
