/*
 * Gives scripts lookups by name, text measurement and an immediate unload. Names are resolved
 * through the Lua manager's state, where the prefix of a type's full name separates the engine's
 * types from the client's. Text is measured with the font and the scale that the core hooks
 * supply.
 */
#include "client/core/script/lua_helper.h"

#include "client/core/core_hooks.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

bool IsEngineType(const lua::Type& type) {
    return type.FullName().starts_with("Engine.");
}

/// Components without glue count too.
const ClassInfo* FindOwnComponentClass(std::string_view name) {
    const auto type = LuaScriptMgr::Instance().State().FindType(name);
    // A name unknown to the Lua state is looked up among the class descriptions instead, without
    // the prefix test.
    if (!type) return ClassInfo::Find(name);
    return IsEngineType(*type) ? nullptr : type->EngineClass();
}

FontStyle StyleOf(bool bold, bool italic) {
    if (bold) return italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    return italic ? FontStyle::Italic : FontStyle::Normal;
}

}  // namespace

bool LuaHelper::IsFunctionExist(std::string_view name) {
    return name == "ClearMainRoleSceneObjectsPool";
}

std::optional<lua::Type> LuaHelper::GetType(std::string_view class_name) {
    const auto type = LuaScriptMgr::Instance().State().FindType(class_name);
    return type && !IsEngineType(*type) ? type : std::nullopt;
}

bool LuaHelper::IsMemExist(const lua::Type& type, std::string_view name) {
    return type.HasFunction(name) || type.HasField(name);
}

Component* LuaHelper::GetComponent(SceneObject* object, std::string_view class_name) {
    // The name goes straight to the object, so unlike in the searches of children, engine
    // components are not filtered out here.
    return object ? object->GetComponent(class_name) : nullptr;
}

Component* LuaHelper::GetComponentInChildren(SceneObject* object, std::string_view class_name) {
    const ClassInfo* type = FindOwnComponentClass(class_name);
    return object && type ? object->GetComponentInChildren(*type) : nullptr;
}

std::optional<std::vector<Component*>> LuaHelper::GetComponentsInChildren(SceneObject* object,
                                                                          std::string_view class_name) {
    const ClassInfo* type = FindOwnComponentClass(class_name);
    // Nothing means that the object or the class is missing; a search that merely finds no
    // component returns what the object gives.
    if (!object || !type) return std::nullopt;
    return object->GetComponentsInChildren(*type);
}

std::vector<Transform*> LuaHelper::GetAllChild(SceneObject& object) {
    return object.GetTransform().Children();
}

float LuaHelper::GetStringWidth(std::string_view text, int32_t font_size, bool bold, bool italic) {
    const Font* font = text.empty() ? nullptr : CoreHooks::Get().default_font();
    if (!font) return 0;
    const float units_per_pixel = CoreHooks::Get().pixel_size_adjustment();
    // The size is given in UI units but glyphs are measured in pixels, so it is divided by the
    // scale here and each advance is multiplied by it below. At 0.5 units per pixel, size 20 is
    // measured at 40 pixels, and an advance of 22 pixels adds 11 units.
    const int pixel_size = RoundToInt(static_cast<float>(font_size) / units_per_pixel);
    const FontStyle style = StyleOf(bold, italic);

    float width = 0;
    while (!text.empty()) width += units_per_pixel * font->Advance(PopCharacter(text), pixel_size, style);
    return width;
}

void LuaHelper::UnloadUnusedAssets() {
    YLog::Log("KeyPath: LuaHelper do UnloadUnusedAssets and GC");
    // Calling this directly also passes over the test for a loading scene that an ordinary request
    // goes through.
    MemoryPolicy::DoUnloadUnusedAssets();
}

}  // namespace vyr
