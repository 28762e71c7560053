#pragma once

#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vyr {

/// A progress bar that follows touches on the colliders of its own object, its two widgets and its thumb, as they are
/// when it starts. Without any it only shows its value.
class UISlider : public UIProgressBar {
    VYR_CLASS(UISlider, UIProgressBar);

public:
    Event<> onDragFinished;

protected:
    /// The value that puts the thumb at `place`.
    virtual float ValueAt(float place) const { return place; }
    /// Whether a press at `place` takes hold of the moving part, which then does not jump under the finger.
    virtual bool Grabs(const SceneObject& pressed, float place) const;

private:
    void OnStart() override;
    void Listen(SceneObject& part);
    void Press(const SceneObject& part, bool is_pressed);
    void FollowTouch();

    float mGrabOffset = 0;
};

}  // namespace vyr
