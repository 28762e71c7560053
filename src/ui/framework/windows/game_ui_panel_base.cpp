#include "ui/framework/windows/game_ui_panel_base.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/convert/objects.h"

namespace vyr {
namespace {

/// The classes of the child list. An object is listed as the first of them that it carries.
constexpr std::array<std::string_view, 9> kWidgetTypes{"UIInput",          "UISlider",  "ExUIButton",
                                                       "UIExFrameASprite", "UITexture", "UIRichlabel",
                                                       "UILabel",          "UIWidget",  "UIPanel"};
/// By then the widgets have been laid out.
constexpr int kSettlingFrames = 2;

/// An argument of "__InitGameUIPanel": an object, or else a text.
struct ChildListEntry {
    Object* object = nullptr;
    std::string_view text{};
};

/// The components on and below `window`, in the hierarchy's order, each under the first of `kWidgetTypes` that it is.
std::array<std::vector<Component*>, kWidgetTypes.size()> SortByType(const SceneObject& window) {
    std::array<const ClassInfo*, kWidgetTypes.size()> classes;
    std::ranges::transform(kWidgetTypes, classes.begin(), ClassInfo::Find);

    std::array<std::vector<Component*>, kWidgetTypes.size()> sorted;
    for (Component* component : window.GetComponentsInChildren(Component::StaticClass(), Inactive::Include)) {
        const ClassInfo& own = component->Class();
        const auto type =
            std::ranges::find_if(classes, [&](auto* listed) { return listed && own.DerivesFrom(*listed); });
        if (type != classes.end()) sorted[type - classes.begin()].push_back(component);
    }
    return sorted;
}

std::vector<ChildListEntry> ChildList(SceneObject& window) {
    const auto sorted = SortByType(window);
    size_t count = 0;
    for (const std::vector<Component*>& components : sorted) count += components.size();

    std::vector<ChildListEntry> list{{&window}};
    list.reserve(1 + 3 * count);
    // A name is left out when it equals any text of the list, the type strings too. Kept between calls for its
    // buckets; it is done with before anything calls out.
    static std::unordered_set<std::string_view> texts;
    texts.clear();
    texts.reserve(count + kWidgetTypes.size());
    for (size_t type = 0; type < sorted.size(); ++type) {
        bool is_type_listed = false;
        for (Component* component : sorted[type]) {
            if (!texts.insert(component->Name()).second) continue;
            if (!std::exchange(is_type_listed, true)) texts.insert(kWidgetTypes[type]);
            list.insert(list.end(), {{.text = component->Name()}, {component}, {.text = kWidgetTypes[type]}});
        }
    }
    return list;
}

}  // namespace

template <>
struct lua::Convert<ChildListEntry> {
    static void Push(lua_State* L, const ChildListEntry& entry) {
        entry.object ? lua::Push(L, entry.object) : lua::Push(L, entry.text);
    }
};

VYR_DESCRIBE(GameUIPanelBase) {}

void GameUIPanelBase::OnCreate() {
    mInstantiateTime = Time::GameTime();
}

void GameUIPanelBase::InitGameUIPanelBase() {
    const lua::Function init = FindMethod("__InitGameUIPanel");
    if (!init) return;
    frameCount = Time::FrameCount();
    init.CallSpread(ChildList(GetSceneObject()));
}

void GameUIPanelBase::OnDisplay() {
    mDisplayed = true;
    dispayFrameCount = Time::FrameCount();
    CallMethod("__OnDisplay");
}

void GameUIPanelBase::OnRemove() {
    CallMethod("__OnRemove");
    mLuaTable = nullptr;
}

void GameUIPanelBase::CallMethod(std::string_view name, std::span<const lua::Value> args) {
    FindMethod(name).Apply(args);
}

void GameUIPanelBase::OnLateUpdate() {
    if (!mLateCallbackExcute && Time::FrameCount() - frameCount >= kSettlingFrames) {
        mLateCallbackExcute = true;
        CallMethod("__LateCallback");
    }
    if (mDisplayed && !mNextDisplayed && Time::FrameCount() - dispayFrameCount >= kSettlingFrames) {
        CallMethod("__OnNextDisplay");
        mNextDisplayed = true;
    }
}

}  // namespace vyr
