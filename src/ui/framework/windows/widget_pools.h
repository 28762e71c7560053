#pragma once

#include <deque>

#include "platform/engine/scene/scene_object.h"

namespace vyr {

class ExUIButton;
class UIExFrameASprite;
class UILabel;

/// Widgets that are made ahead of need, a few in each frame. None ever comes back.
class WidgetPools {
public:
    // The oldest, activated. Null when there is none.
    ExUIButton* TakeButton();
    UIExFrameASprite* TakeSprite();
    UILabel* TakeLabel();

    /// Once a frame: now and then it starts to fill each pool to `size`, with inactive children of `parent`.
    void Update(int size, SceneObject& parent);

private:
    std::deque<Handle<ExUIButton>> mUIButtonPool;
    std::deque<Handle<UIExFrameASprite>> mSpritePool;
    std::deque<Handle<UILabel>> mLabelPool;
    bool mRefilling = false;
};

}  // namespace vyr
