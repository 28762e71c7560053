/*
 * Turns touches on the bar's parts into values. OnStart hooks press and drag listeners to the
 * parts, Press decides whether the touch holds the moving part and keeps its offset, and
 * FollowTouch sends the touched place plus that offset through ValueAt to SetValue.
 */
#include "ui/toolkit/controls/ui_slider.h"

#include <algorithm>

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/events/ui_event_listener.h"

namespace vyr {

VYR_DESCRIBE(UISlider) {}

void UISlider::OnStart() {
    std::vector<SceneObject*> parts;
    for (const Component* part :
         std::initializer_list<Component*>{this, ForegroundWidget(), BackgroundWidget(), Thumb()}) {
        SceneObject* object = part ? &part->GetSceneObject() : nullptr;
        // Two roles can share one object; listening to it twice would handle each press and drag
        // twice.
        if (!object || !object->GetComponent<Collider>() || std::ranges::count(parts, object)) continue;
        parts.push_back(object);
        Listen(*object);
    }
}

void UISlider::Listen(SceneObject& part) {
    UIEventListener* listener = UIEventListener::Get(part);
    // The listener sits on the part's object and may outlive this slider, so the callback holds a
    // Handle and checks it first.
    listener->onPress.Add([self = Handle(this)](SceneObject* pressed, bool is_pressed) {
        if (self && self->IsRunning()) self->Press(*pressed, is_pressed);
    });
    listener->onDrag.Add([self = Handle(this)](SceneObject*, Vector2) {
        if (self && self->IsRunning()) self->FollowTouch();
    });
}

bool UISlider::Grabs(const SceneObject& pressed, float) const {
    return &pressed.GetTransform() == Thumb();
}

void UISlider::Press(const SceneObject& part, bool is_pressed) {
    if (!is_pressed) return onDragFinished();
    const std::optional<float> place = TouchedPlace();
    const bool grabs = place && Grabs(part, *place);
    // With the thumb at 0.5 and the touch at 0.53 the offset is -0.03, which later drags add
    // again. A press elsewhere clears it and moves the thumb at once.
    mGrabOffset = grabs ? ThumbPlace() - *place : 0;
    if (!grabs) FollowTouch();
}

void UISlider::FollowTouch() {
    if (const std::optional<float> place = TouchedPlace()) SetValue(ValueAt(*place + mGrabOffset));
}

}  // namespace vyr
