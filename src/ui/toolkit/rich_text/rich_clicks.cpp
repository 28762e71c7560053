/*
 * Connects touches on a child to a callback, either directly or through a press animation. In the
 * second case the press and drag handlers share one `PressScale`, and the click is called from the
 * tween's finish rather than from the touch itself. `MakeUnclickable` clears the handlers and puts
 * the scale back to 1, so that the child can be used again.
 */
#include "ui/toolkit/rich_text/rich_clicks.h"

#include "ui/toolkit/controls/ex_ui_button.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/rich_text/ui_rich_node.h"
#include "ui/toolkit/scrolling/ui_drag_scroll_view.h"
#include "ui/toolkit/tweens/tweens.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

/// Shrinks a child under the finger, and clicks when it has sprung back. A new press before then loses that click.
class PressScale : public std::enable_shared_from_this<PressScale> {
public:
    PressScale(TweenScale& tween, std::function<void()> on_click) : mTween(&tween), mOnClick(std::move(on_click)) {}

    void Press() {
        Excuted = false;
        Pressed = true;
        ExUIButton::PlayPress(*mTween);
    }

    void Release() {
        // Drops the callback of an earlier release, so that its click cannot fire along with this
        // one.
        mTween->onfinishedCallBack.Clear();
        // False after a drag has begun: the child still springs back, but does not click.
        if (std::exchange(Pressed, false)) {
            // The callback shares ownership, so this object lives until the tween has finished
            // even if the listener's handlers are cleared. That needs it to be made by
            // `make_shared`. It is set before the tween is played back, so that no finish is
            // missed.
            mTween->onfinishedCallBack = [self = shared_from_this()](bool forward) {
                // Only a finish in the backward direction clicks, and only once for each press.
                if (!forward && !std::exchange(self->Excuted, true)) self->mOnClick();
            };
        }
        ExUIButton::PlayRelease(*mTween);
    }

    void CancelClick() { Pressed = false; }

private:
    Handle<TweenScale> mTween;
    std::function<void()> mOnClick;
    bool Pressed = false;
    bool Excuted = false;
};

}  // namespace

void MakeClickable(SceneObject& child, const UIRichNode& node, std::function<void()> on_click) {
    VelaTools::AddWidgetCollider(&child);
    if (node.canScroll) child.GetOrAddComponent<UIDragScrollView>()->SetEnabled(true);
    UIEventListener& listener = *UIEventListener::Get(child);
    listener.SetEnabled(true);
    if (!node.scale) {
        listener.onClick = [on_click = std::move(on_click)](SceneObject*) { on_click(); };
        return;
    }

    TweenScale& tween = *child.GetOrAddComponent<TweenScale>();
    tween.SetEnabled(false);
    const auto press = std::make_shared<PressScale>(tween, std::move(on_click));
    listener.onPress = [press](SceneObject*, bool down) { down ? press->Press() : press->Release(); };
    listener.onDragStart = [press](SceneObject*) { press->CancelClick(); };
}

void MakeUnclickable(SceneObject& child) {
    if (auto* listener = child.GetComponent<UIEventListener>()) {
        listener->SetEnabled(false);
        listener->onClick.Clear();
        listener->onPress.Clear();
        listener->onDragStart.Clear();
    }
    if (auto* drag = child.GetComponent<UIDragScrollView>()) drag->SetEnabled(false);
    if (auto* tween = child.GetComponent<TweenScale>()) {
        tween->SetEnabled(false);
        tween->onfinishedCallBack.Clear();
        // It may have been stopped in the middle of a press.
        tween->SetTweenFactor(0);
        tween->SetValue(Vector3(1));
    }
}

}  // namespace vyr
