/*
 * Times the window manager and the widgets' resource batching. Opening and closing a window is
 * held against cloning and destroying its prototype directly; the child list and the batch are
 * held against the same work on a window with a tenth of the widgets. A static Ui fixture installs
 * the content, starts the managers and opens three windows, and the benchmarks reach it through
 * Ui::Windows(). Ui::Table makes the Lua table that describes a window, and EndFrame clears up
 * after each open or clone.
 */
#include "assets/loading/batch_manager.h"
#include "client/core/script/lua_binder.h"
#include "client/core/script/lua_script_mgr.h"
#include "comparison.h"
#include "online/update/res_service.h"
#include "platform/engine/render/texture/image.h"
#include "platform/lua/glue/glue.h"
#include "support/content.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/widgets.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/framework/windows/game_ui_panel_base.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

// Only the insides of JSON objects: Layout adds the braces.
constexpr const char* kWidgets[] = {R"("class": "UIExFrameASprite", "atlasName": "skin", "spriteName": "all")",
                                    R"("class": "UITexture", "texturePath": "items", "textureName": "gem")",
                                    R"("class": "UILabel", "text": "Hello")"};

/// A panel with that many widgets, all named apart.
std::string Layout(int count) {
    std::vector<std::string> children;
    // The three kinds take turns, so 300 widgets hold 100 of each. In the format, doubled braces
    // stand for one, so {{{1}}} becomes the fragment within a pair of braces.
    for (int i = 0; i < count; ++i)
        children.push_back(Format(R"({{"name": "widget{0}", "components": [{{{1}}}]}})", i, kWidgets[i % 3]));
    return R"({"components": [{"class": "UIPanel"}], "children": [)" + Join(children, ",") + "]}";
}

/// Both managers, and an open window of each of the layouts "200", "300" and "2000".
struct Ui : GameFolders {
    Ui() {
        const Bytes picture = Image(8, 8).EncodePng();
        // The names skin, items and gem are those that kWidgets asks for.
        TestContent content({{"assetbundle/android/gui/Atlas/skin.atlas/all.png", picture}});
        content.AddBundle("gui/Icon/items.abnd", {{"gem.png", picture}});
        for (const int count : kSizes)
            content.AddBundle(Format("gui/UI/{0}.abnd", count), {{Format("{0}.object.json", count), Layout(count)}});
        content.Add({{"resources.abnd/bundle.json", *ReadFile(VYR_SAMPLE_CONTENT "/resources.abnd/bundle.json")}});
        // The content is in place before the services are reset and the managers started.
        content.Install(package.Path());
        ResService::Instance().Reset();
        LoadWidgetShaders();

        LuaBinder::Register({ComponentWrap, kEngineModule});
        LuaBinder::Register({SceneObjectWrap, kEngineModule});
        // Far longer than a run, like panel_time_out in Table, so that expiry does not enter the
        // times.
        UIResourceManager::IconCacheTime = 1e6;
        UIResourceManager::instance().Reload();
        GameUIManager::CreateInstance();
        // The widget count serves as the panel's index too, so GetWindow(2000) returns the window
        // with 2,000 widgets.
        for (const int count : kSizes) GameUIManager::instance()->ShowWindow(Table(count, count), true);
        // Gives the windows frames in which to load before anything is timed.
        RunFrames(20);
    }
    /// Its "__InitGameUIPanel" takes the child list as a window's script does. One that left `...` unused would have
    /// Lua build its old-style `arg` table of the whole list, a cost of that script and not of the window manager.
    static lua::Table Table(int layout, int index) {
        const std::string chunk = Format(
            "return {{layout_name = '{0}', panel_index = {1}, panel_time_out = 1e6, "
            "__InitGameUIPanel = function(object, ...) local count = select('#', ...) end, "
            "__OnShow = function() end, __OnClose = function() end}}",
            layout, index);
        return LuaScriptMgr::Instance().DoString(chunk)->front().AsTable();
    }
    static GameUIManager& Windows() {
        // Built on the first call and shared after that. The benchmarks call this ahead of their
        // loops, so the setup is not timed.
        static const Ui ui;
        return *GameUIManager::instance();
    }

    static constexpr int kSizes[] = {200, 300, 2000};
};

// Carries out the pending destroys before collecting, so that each iteration pays for its own
// objects and they do not pile up.
void EndFrame() {
    ObjectRegistry::FlushDestroys();
    ObjectRegistry::Collect();
}

void OpenAndClose(benchmark::State& state) {
    GameUIManager& windows = Ui::Windows();
    // Index 1 keeps this window apart from the fixture's own, which has the same layout under
    // index 300.
    const lua::Table table = Ui::Table(300, 1);
    // Compared after the loop: a changed count means that opening the window asked for a bundle,
    // and the run is reported as failed.
    const int batches = BatchManager::instance().BatchCount();
    for (auto _ : state) {
        windows.ShowWindow(table, true);
        windows.ShowWindow(table, false);
        EndFrame();
    }
    if (BatchManager::instance().BatchCount() != batches) state.SkipWithError("A bundle was asked for");
}

void CloneAndDestroy(benchmark::State& state) {
    GameUIManager& windows = Ui::Windows();
    // The prototype of the layout that OpenAndClose shows, so both sides handle the same 300
    // widgets.
    const SceneObject& prototype = windows.uiTemplate->Find("300")->GetSceneObject();
    for (auto _ : state) {
        SceneObject* copy = prototype.Clone(&windows.uiRoot->GetTransform());
        // Puts the activation of the copy into the reference's time as well.
        copy->SetActive(true);
        Destroy(copy);
        EndFrame();
    }
}

template <int kCount>
void ListChildren(benchmark::State& state) {
    GameUIPanelBase& window = *Ui::Windows().GetWindow(kCount);
    for (auto _ : state) window.InitGameUIPanelBase();
}

template <int kCount>
void BatchWidgets(benchmark::State& state) {
    const SceneObject& window = Ui::Windows().GetWindow(kCount)->GetSceneObject();
    UIResourceManager& resources = UIResourceManager::instance();
    // The widgets are gathered once, so walking the tree is not part of the timed batch.
    const auto sprites = window.GetComponentsInChildren<UIExFrameASprite>();
    const auto textures = window.GetComponentsInChildren<UITexture>();
    const auto labels = window.GetComponentsInChildren<UILabel>();
    for (auto _ : state) {
        // Marked dirty, as the textures are cleared below, so that each iteration pushes the
        // widgets in the same state.
        for (UIExFrameASprite* sprite : sprites) sprite->dirty = true, resources.PushSpriteIntoResInitList(*sprite);
        for (UITexture* texture : textures) texture->Clear(), resources.PushTextureIntoResInitList(*texture);
        for (UILabel* label : labels) resources.PushLabelIntoResInitList(*label);
        // Runs once after all the pushes, so it handles the whole batch together.
        resources.LoadAtlas();
    }
}

const bench::Comparison kOpen("framework/open and close a window of 300 widgets", 2.0, OpenAndClose, CloneAndDestroy);
// Ten times the widgets may take 15 times as long, which leaves room for half as much again for
// each widget but not for quadratic growth, which would come to 100.
const bench::Comparison kList("framework/child list of 2,000 widgets against 200", 15, ListChildren<2000>,
                              ListChildren<200>);
const bench::Comparison kBatch("framework/frame batch of 2,000 widgets against 200", 15, BatchWidgets<2000>,
                               BatchWidgets<200>);

}  // namespace
}  // namespace vyr
