#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/lua/type.h"

namespace vyr {

class Component;
class SceneObject;
class Transform;

/// Odd services for scripts: classes and components by name, text widths and memory.
class LuaHelper {
public:
    /// Whether this build offers an optional function.
    static bool IsFunctionExist(std::string_view name);

    /// One of the client's own classes; the engine's are not found.
    static std::optional<lua::Type> GetType(std::string_view class_name);
    /// Whether the type has a method or a field, but not a property, of that name.
    static bool IsMemExist(const lua::Type& type, std::string_view name);

    // Null for a missing object or class. The searches of children know the client's own classes only.
    static Component* GetComponent(SceneObject* object, std::string_view class_name);
    static Component* GetComponentInChildren(SceneObject* object, std::string_view class_name);
    static std::optional<std::vector<Component*>> GetComponentsInChildren(SceneObject* object,
                                                                          std::string_view class_name);
    static std::vector<Transform*> GetAllChild(SceneObject& object);

    /// In UI units, in the labels' default font; 0 when there is none.
    static float GetStringWidth(std::string_view text, int32_t font_size, bool bold, bool italic);

    /// At once, whatever the memory policy's delay.
    static void UnloadUnusedAssets();
};

}  // namespace vyr
