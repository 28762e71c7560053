/*
 * Fills the toolkit's function slots, so that widgets reach atlases, icons, Lua and the log
 * without naming the classes behind them. `InstallToolkitHooks` is the entry point: it runs the
 * two installers, then sets up the vertex list pools and the joystick's texture loader. Hooks that
 * ask for resources look the manager up when they are called, whereas the one that lets a sprite's
 * reference go keeps a handle from installation.
 */
#include "ui/framework/resources/toolkit_hooks.h"

#include "assets/loading/sync_res_loader.h"
#include "assets/toolkit_hooks/res_common.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "ui/framework/input/joystick/touch_joystick.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

namespace vyr {
namespace {

// Asking for the instance can create it, so a hook that may run during teardown has to hold a
// handle instead.
UIResourceManager& Manager() {
    return UIResourceManager::instance();
}

void InstallResourceHooks() {
    ResCommon& hooks = ResCommon::instance();
    hooks.getAtlas = [](SceneObject* object, const std::string& name, voidDelegate callback) {
        return Manager().GetAtlas(object, name, std::move(callback));
    };
    hooks.getAtlases = [](const std::vector<std::string>& names, voidDelegate callback) {
        Manager().GetAtlases(names, std::move(callback), /*absolute=*/false);
    };
    hooks.getIcon = [](UITexture& widget, const std::string& name, const std::string& folder, voidDelegate callback) {
        Manager().GetIcon(widget, name, folder, std::move(callback));
    };
    hooks.pushSpriteIntoCreateContentList = [](UIExFrameASprite& sprite) {
        Manager().PushSpriteIntoResInitList(sprite);
    };
    hooks.pushTextureIntoCreateContentList = [](UITexture& texture) { Manager().PushTextureIntoResInitList(texture); };
    hooks.pushLabelIntoCreateContentList = [](UILabel& label) { Manager().PushLabelIntoResInitList(label); };
    hooks.readtesInStreamingAsset = FileHelperEx::ReadAllBytes;

    // Sprites also let go while everything is torn down, which must not bring the manager back.
    UIExFrameASprite::ReduceAtlasCountHandler = [manager = Handle(&Manager())](UIExFrameASprite* sprite,
                                                                               const std::string&) {
        // The name argument is not needed: an object refers to at most one resource, so the object
        // alone identifies the reference.
        if (manager && sprite) manager->ReduceResRefCount(&sprite->GetSceneObject());
    };
    UIAtlas::DelGetSpriteAtlasMap = [] {
        const ReleaseTable::Referrers& referrers = Manager().GetResObjRefMap();
        // Copies the pairs, so the caller's list does not change when references come or go later.
        return std::vector<std::pair<Handle<SceneObject>, std::string>>(referrers.begin(), referrers.end());
    };
}

void InstallHelperHooks() {
    UIHelper::doLuaString = [](const std::string& chunk) { LuaScriptMgr::Instance().DoString(chunk); };
    UIHelper::callLuaFunction = [](const lua::Function& function, const std::vector<lua::Value>& args) {
        // A call that yields no result becomes an empty list, so the toolkit gets a vector either
        // way.
        return function.Apply(args).value_or(std::vector<lua::Value>());
    };
    UIHelper::log = [](const std::string& line) { YLog::Log(line); };
    UIHelper::logWarning = [](const std::string& line) { YLog::LogWarning(line); };
    UIHelper::logError = [](const std::string& line) { YLog::LogError(line); };
    UIHelper::logDebug = [](const std::string& line) { YLog::LogDebug(line); };
    // Passes the `debugUILog` switch along, unlike the four log hooks above.
    UIHelper::ifLog = [](const std::string& line) { Util::Iflog(Util::debugUILog, line); };
}

// The switch and the time-out are static members of each `BetterList<Items>`, so they have to be
// set once for every element type. The fold does this for each type in the argument list; lists of
// a type that is not named there keep their own settings.
template <class... Items>
void PoolVertexLists(float timeout) {
    ((BetterList<Items>::UsePool = true, BetterList<Items>::timeOut = timeout), ...);
}

}  // namespace

void InstallToolkitHooks(float vertex_list_timeout) {
    // Installing already asks for the manager, because the sprite hook needs a handle to it, so
    // the manager exists from here on.
    InstallResourceHooks();
    InstallHelperHooks();
    PoolVertexLists<Vector3, Vector2, Color32, int>(vertex_list_timeout);
    TouchJoystick::joystickLoadTexture = SyncResLoader::LoadTexture;
}

}  // namespace vyr
