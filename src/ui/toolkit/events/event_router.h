#pragma once

#include <vector>

#include "platform/engine/input/input.h"
#include "platform/engine/object/value.h"
#include "ui/toolkit/events/ui_touch.h"

namespace vyr {

class UICamera;

/// Turns the frame's input into the events that `UICamera` lists. Its state outlives any one camera, so a touch goes
/// on when another takes over.
class EventRouter {
public:
    static EventRouter& Get();

    void Update(const UICamera& settings);
    void Select(SceneObject* object);

    const UITouch& CurrentTouch() const { return mCurrent; }
    bool HasCurrentTouch() const { return mHasTouched; }
    SceneObject* Selected() const;
    SceneObject* Hovered() const;

private:
    void UpdateTouches(const UICamera& settings);
    void Press(UITouch& touch, const UICamera& settings);
    void Move(UITouch& touch, Vector2 position, const UICamera& settings);
    void DragOver(UITouch& touch, SceneObject* under);
    void Release(UITouch& touch);
    void Click(const UITouch& touch);

    void UpdateMouse();
    void Hover(const UITouch& mouse);
    void UpdateKeys();

    /// Hides the tooltip, and begins the wait for that of `object`.
    void AwaitTooltip(SceneObject* object);
    void UpdateTooltip(const UICamera& settings);

    /// Sends an event that `touch` caused.
    void Notify(const UITouch& touch, SceneObject* object, std::string_view event, const Value& argument = {});

    std::vector<UITouch> mTouches;
    UITouch mCurrent;
    bool mHasTouched = false;
    Handle<SceneObject> mSelected;

    Vector2 mPointer;
    /// Whether the pointer is a mouse: one that has moved without touching.
    bool mHovers = false;
    Handle<SceneObject> mHovered;

    Handle<SceneObject> mLastClicked;
    float mLastClickTime = 0;

    Handle<SceneObject> mTooltipObject;
    float mTooltipSince = 0;
    bool mTooltipShown = false;
};

}  // namespace vyr
