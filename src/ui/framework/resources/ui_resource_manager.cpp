/*
 * Routes requests for atlases, icons and windows to the stores behind one component, and runs the
 * timed pass that unloads what has gone unused. The stores share one ReleaseTable; the pass finds
 * there what is due and calls back into the stores to release it. Widgets pushed during a frame
 * wait in the batcher until LoadAtlas flushes it. A window load takes two routes at once: the
 * templates supply the layout itself, while the atlas store waits for its dependencies, which come
 * from the panel settings or from the Lua strings.
 */
#include "ui/framework/resources/ui_resource_manager.h"

#include <algorithm>

#include "client/core/runtime/memory_policy.h"
#include "platform/base/text.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/framework/guard.h"
#include "ui/framework/resources/atlas_store.h"
#include "ui/framework/resources/icon_store.h"
#include "ui/framework/resources/toolkit_hooks.h"
#include "ui/framework/resources/ui_load_resource.h"
#include "ui/framework/resources/ui_panel_data.h"
#include "ui/framework/resources/widget_batcher.h"
#include "ui/framework/resources/window_templates.h"
#include "ui/framework/windows/static_window.h"
#include "ui/toolkit/core/better_list.h"

namespace vyr {
namespace {

constexpr char kObjectName[] = "UI_Resource";
constexpr Vector3 kOutOfSight{-10000, -10000, 0};
constexpr int kUnloadWeight = 2;
constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

// The order of the members matters. They are built from top to bottom, and the later ones are
// handed references to earlier ones, which must exist by then; destruction runs the other way.
struct UIResourceManager::Stores {
    Component& owner;
    ReleaseTable releases{};
    UILoadResource bundles{owner};
    AtlasStore atlases{owner, bundles, releases};
    IconStore icons{bundles, releases};
    WindowTemplates templates{bundles};
    WidgetBatcher batcher{atlases, icons};
    std::optional<UIPanelData> panel_data{};
};

VYR_DESCRIBE(UIResourceManager) {
    // Before the panel pass, so that widgets whose resources are at hand are drawn in their first frame.
    type.TickOrder(-1);
}

UIResourceManager::UIResourceManager() : mStores(new Stores{*this}) {}
// Defined here because unique_ptr needs the complete Stores to delete it, and the header only
// declares that type.
UIResourceManager::~UIResourceManager() = default;

UIResourceManager& UIResourceManager::instance() {
    if (!sInstance) CreateInstance();
    return *sInstance;
}

void UIResourceManager::CreateInstance() {
    YLog::Log("UIResourceManager Init");
    if (sInstance) return;
    SceneObject* object = SceneObject::Find(kObjectName);
    // An object that is found keeps its position. Only one made here is moved out of sight.
    if (!object) {
        object = SceneObject::CreateKept(kObjectName);
        object->GetTransform().SetLocalPosition(kOutOfSight);
    }
    sInstance = object->GetOrAddComponent<UIResourceManager>();
    InstallToolkitHooks(sInstance->mBetterListTimeout);
}

void UIResourceManager::OnCreate() {
    // A manager that already holds the place is not replaced by a later one.
    if (!sInstance) sInstance = this;
}

void UIResourceManager::SetBetterListTimeout(float seconds) {
    mBetterListTimeout = seconds;
    BetterListVector3::timeOut = BetterListVector2::timeOut = BetterListColor32::timeOut = seconds;
}

// Counting and releasing

void UIResourceManager::AddResRefMap(SceneObject* object, const std::string& name, ResourceType type, float delay) {
    if (object) return mStores->releases.AddReference(*object, name, type, delay);
    mStores->releases.Touch(name, type, delay);
}

void UIResourceManager::ReduceResRefCount(SceneObject* object) {
    mStores->releases.DropReference(object);
}

const ReleaseTable::Referrers& UIResourceManager::GetResObjRefMap() const {
    return mStores->releases.AllReferrers();
}

const ReleaseTable::Records& UIResourceManager::GetRemoveResInfoMap() const {
    return mStores->releases.AllRecords();
}

void UIResourceManager::TryUnloadUIResouce(bool force) {
    const float now = Time::RealTime();
    // A forced pass skips this wait but still restarts it, so the next ordinary pass comes more
    // than AtlasRemoveRepeatrate seconds after it.
    if (!force && now - mLastTickTime <= AtlasRemoveRepeatrate) return;
    mLastTickTime = now;

    BetterListVector3::Update();
    BetterListVector2::Update();
    BetterListColor32::Update();
    BetterList<int>::Update();

    // Infinity lies beyond any finite release time, so in a forced pass every record with a count
    // of 0 is due.
    const float horizon = force ? std::numeric_limits<float>::infinity() : now;
    ReleaseDue(/*atlases=*/false, horizon, kNoLimit);
    // Atlases go second, so the bundle count already reflects what the first pass took off the
    // list. With AtlasMaxCache at 10 and 13 bundles listed, the limit is 3 and at most three
    // unused atlases go. With 8 listed it is -2 and none go.
    ReleaseDue(/*atlases=*/true, horizon, AtlasMaxCache > 0 ? mStores->bundles.Count() - AtlasMaxCache : kNoLimit);
    // Takes the real time and not the horizon, so a forced pass does not cut a template's
    // keep-alive short.
    mStores->templates.ReleaseOneExpired(now);
}

void UIResourceManager::ReleaseDue(bool atlases, float now, int limit) {
    // Names are copied out first, so that the table is not changed while it is being walked.
    std::vector<std::pair<std::string, ResourceType>> due;
    for (const auto& [name, record] : mStores->releases.AllRecords()) {
        // The signed size matters: a negative limit must stop the loop at once, and an unsigned
        // comparison would turn it into a huge one.
        if (std::ssize(due) >= limit) break;
        const bool is_atlas = record.resourceType == ResourceType::Type_Atlas;
        if (is_atlas == atlases && record.count == 0 && now > record.time) due.emplace_back(name, record.resourceType);
    }
    for (const auto& [name, type] : due) {
        mStores->releases.Forget(name);
        RemoveResData(name, type);
    }
}

void UIResourceManager::RemoveResData(const std::string& name, ResourceType type) {
    MemoryPolicy::UnloadUnusedAssets(kUnloadWeight);
    LogFailureOf(LL_WARNING, "{0}", [&] {
        switch (type) {
            case ResourceType::Type_Atlas: return mStores->atlases.Release(name);
            case ResourceType::Type_Icon: return mStores->icons.ReleaseBundle(name);
            case ResourceType::Type_Texture: return mStores->icons.ReleaseTexture(name);
        }
    });
}

void UIResourceManager::Reload() {
    // References go first, because the forced pass skips records whose count is not 0.
    mStores->releases.DropAllReferences();
    mStores->templates.Clear();
    TryUnloadUIResouce(/*force=*/true);
    // When Lua supplies the dependencies, the panel settings are neither read nor cleared here.
    if (!readSettingByLua) ReloadSettingJson();
}

// Atlases and icons

UIAtlas* UIResourceManager::GetAtlas(SceneObject* object, const std::string& name, voidDelegate callback) {
    return mStores->atlases.GetAtlas(object, name, std::move(callback));
}

void UIResourceManager::GetAtlases(const std::vector<std::string>& list, voidDelegate callback, bool absolute) {
    std::vector<std::string> paths;
    for (const std::string& entry : list) paths.push_back(absolute ? entry : UILoadResource::AtlasPath(entry));
    mStores->atlases.Require(std::move(paths), std::move(callback));
}

void UIResourceManager::PreLoadAtlas(const std::string& name) {
    mStores->atlases.PreLoadAtlas(name);
}

void UIResourceManager::GetIcon(UITexture& widget, const std::string& name, const std::string& folder,
                                voidDelegate callback) {
    mStores->icons.GetIcon(widget, name, folder, std::move(callback));
}

void UIResourceManager::LoadIcon(const std::string& folder, voidDelegate callback) {
    mStores->icons.LoadIcon(folder, std::move(callback));
}

void UIResourceManager::PushSpriteIntoResInitList(UIExFrameASprite& sprite) {
    mStores->batcher.Push(sprite);
}

void UIResourceManager::PushTextureIntoResInitList(UITexture& texture) {
    mStores->batcher.Push(texture);
}

void UIResourceManager::PushLabelIntoResInitList(UILabel& label) {
    mStores->batcher.Push(label);
}

void UIResourceManager::LoadAtlas() {
    mStores->batcher.Flush();
}

// Windows

void UIResourceManager::LoadWindow(std::shared_ptr<StaticWindow> window) {
    LogFailureOf(LL_WARNING, "[Key path: err happens! show window] LoadWindow Exception: {0}", [&] {
        // Thrown inside the guarded call, so it ends up in the log with the prefix above.
        if (!window->LayoutName) throw Error("The window's table has no \"layout_name\"");
        // Read first: a kept template runs the window's script, which may ask for other windows.
        std::vector<std::string> paths = readSettingByLua ? getWindowRefResourceByLua() : std::vector<std::string>();
        // If the prototype is kept, the copy reaches the window manager within this call, before
        // the window can be told that its dependencies are ready.
        mStores->templates.Request(*window->LayoutName, window->TimeOut);
        if (!readSettingByLua) paths = getWindowRefResourceByJson(*window->LayoutName);
        // The callback shares ownership of the window, which therefore lives at least until its
        // dependencies are in or the callback is dropped.
        mStores->atlases.Require(std::move(paths), [window] { window->PanelResourceReadyCallback(); });
    });
}

// Besides listing paths, this starts the load of icon folders that the icon store does not hold.
// For an atlas A, a held folder B and a folder C that is not held, it returns the paths of A and C
// and calls LoadIcon for C. Texture dependencies are passed over.
std::vector<std::string> UIResourceManager::getWindowRefResourceByJson(const std::string& layout) {
    if (!mStores->panel_data) throw Error("There are no panel settings");
    const UIResourceData* data = mStores->panel_data->GetData(layout);
    if (!data) {
        YLog::Log("[Key path: err happens! show window] {0} not find!", layout);
        return {};
    }
    std::vector<std::string> paths;
    for (const auto& [name, type] : data->Dependence) {
        if (type == ResourceType::Type_Atlas) {
            paths.push_back(UILoadResource::AtlasPath(name));
        } else if (type == ResourceType::Type_Icon && !mStores->icons.HoldsBundle(name)) {
            // No callback is needed: the path added below makes the window wait for the same
            // bundle.
            LoadIcon(name, {});
            paths.push_back(UILoadResource::IconPath(name));
        }
    }
    return paths;
}

// Works from the two comma-separated strings alone. Empty pieces and repeats are dropped, so
// "A,,B,A" gives the paths of A and B, in that order. Atlases come before icon folders.
std::vector<std::string> UIResourceManager::getWindowRefResourceByLua() const {
    std::vector<std::string> paths;
    const auto add_each = [&paths](const std::string& names, auto path_of) {
        for (const std::string& name : Split(names, ',')) {
            if (!name.empty() && std::ranges::count(paths, path_of(name)) == 0) paths.push_back(path_of(name));
        }
    };
    add_each(loadPanelRefAtlas, UILoadResource::AtlasPath);
    add_each(loadPanelRefIcon, UILoadResource::IconPath);
    return paths;
}

void UIResourceManager::ReloadSettingJson() {
    YLog::Log("UIResourceManager Reload");
    // Emptied before reading, so that a Read that throws leaves no outdated settings behind. Until
    // a later read succeeds, getWindowRefResourceByJson then throws.
    mStores->panel_data.reset();
    mStores->panel_data = UIPanelData::Read();
}

// The pointer leads into the manager's own copy and is good only until the next ReloadSettingJson.
const UIPanelData* UIResourceManager::panelData() const {
    return mStores->panel_data ? &*mStores->panel_data : nullptr;
}

}  // namespace vyr
