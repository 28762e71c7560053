#pragma once

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/engine/object/handle.h"
#include "platform/lua/reference.h"

namespace vyr {

class UIWidget;

/// Hands the scripts the touches that no window takes, finds the ground under a point of the screen, and watches the
/// Back key and the developer's keys.
class InputEventManager : public Singleton<InputEventManager> {
public:
    /// Unlike `Instance`, it also lays the widget that catches the touches under all others, unless that is there.
    /// Throws `Error` before there is a UI root.
    static InputEventManager& GetInstance();

    // Positions are screen pixels. The functions stay the scripts' own.
    lua::Function onClick;    ///< (position)
    lua::Function onPress;    ///< (position)
    lua::Function onRelease;  ///< (position)
    lua::Function onDrag;     ///< (position, delta)
    lua::Function onDragStart;
    lua::Function onDragEnd;
    /// Never called.
    lua::Function onSlide;

    void OnUpdate(float deltaTime);

    /// Throws `Error` when there has been no touch.
    Vector3 getTouchPos() const;
    Vector3 GetAcceleration() const;

    // Both give (0, 0, 0) when they find nothing.
    /// The terrain under a point of the screen.
    Vector3 GetHitTerrianPos(Vector3 pos);
    /// The first walkable ground on the way from the screen's point `targetPos` to the world's point `srcPos`, and
    /// on beyond it.
    Vector3 GetNearnestAvailablePos(Vector3 srcPos, Vector3 targetPos);
    /// Whether the last of those two was a `GetHitTerrianPos` that hit.
    bool IsCanReach() const { return m_isCanReach; }

    /// Its share of the memory report, which is nothing.
    void PrintObjectLog() const {}

private:
    static void BuildDispatcher();
    void ToggleLuaTestPanel();

    static inline Handle<UIWidget> SceneEventDispatcher;

    bool m_isCanReach = false;
    bool showLuaTestPanel = false;
};

}  // namespace vyr
