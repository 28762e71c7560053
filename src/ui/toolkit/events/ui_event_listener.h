#pragma once

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/engine/input/key_code.h"
#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

/// Hands the events of its object (see `UICamera`) to a delegate and then to a script function. Both get the object
/// first. All but the three events of a drag itself need an enabled collider on the object.
class UIEventListener final : public Component {
    VYR_CLASS(UIEventListener, Component);

public:
    /// The listener on `go`, added when missing.
    static UIEventListener* Get(SceneObject& go);

    /// Free for the owner's use.
    lua::Value parameter;

    Event<SceneObject*> onSubmit;
    Event<SceneObject*> onClick;
    Event<SceneObject*> onDoubleClick;
    Event<SceneObject*, bool> onHover;
    Event<SceneObject*, bool> onPress;
    Event<SceneObject*, bool> onSelect;
    Event<SceneObject*, float> onScroll;
    Event<SceneObject*> onDragStart;
    Event<SceneObject*, Vector2> onDrag;
    Event<SceneObject*> onDragOver;
    Event<SceneObject*> onDragOut;
    Event<SceneObject*> onDragEnd;
    Event<SceneObject*, SceneObject*> onDrop;
    Event<SceneObject*, KeyCode> onKey;
    Event<SceneObject*, bool> onTooltip;

    // Disposed with the listener.
    lua::Function on_submit;
    lua::Function on_click;
    lua::Function on_doubleClick;
    lua::Function on_hover;
    lua::Function on_press;
    lua::Function on_select;
    lua::Function on_scroll;
    lua::Function on_dragStart;
    lua::Function on_drag;
    lua::Function on_dragOver;
    lua::Function on_dragOut;
    lua::Function on_dragEnd;
    lua::Function on_drop;
    lua::Function on_key;
    lua::Function on_tooltip;

private:
    template <class... Args>
    void Tell(const Event<SceneObject*, Args...>& delegate, const lua::Function& script, Args... args);
    template <class... Args>
    void TellIfTouchable(const Event<SceneObject*, Args...>& delegate, const lua::Function& script, Args... args);

    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool is_over);
    void OnPress(bool is_pressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDragStart();
    void OnDrag(Vector2 delta);
    void OnDragOver();
    void OnDragOut();
    void OnDragEnd();
    void OnDrop(SceneObject* dropped);
    void OnKey(KeyCode key);
    void OnTooltip(bool show);
    void OnDestroy() override;
};

}  // namespace vyr
