/*
 * Hands out widgets built in advance and refills the pools in small steps, which spreads the cost
 * of creation over many frames. Widgets are taken from the front, while Update appends new ones at
 * the back.
 */
#include "ui/framework/windows/widget_pools.h"

#include "platform/engine/frame/time.h"
#include "ui/toolkit/controls/ex_ui_button.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

/// Start-up has enough to do.
constexpr int kQuietFrames = 60;
constexpr int kFramesBetweenChecks = 15;
constexpr int kWidgetsPerFrame = 3;

template <class Widget>
Widget* Take(std::deque<Handle<Widget>>& pool) {
    while (!pool.empty()) {
        Widget* widget = pool.front();
        pool.pop_front();
        // A widget may have been destroyed while it waited in the pool. Its handle then reads null
        // and is dropped.
        if (!widget) continue;
        widget->GetSceneObject().SetActive(true);
        return widget;
    }
    return nullptr;
}

/// Whether the pool was short.
template <class Widget, class Create>
bool Grow(std::deque<Handle<Widget>>& pool, int size, Create create) {
    // Adds three at a time and never trims: with a size of 20, an empty pool grows 3, 6 and so on
    // to 18, then 21, and stops.
    if (std::ssize(pool) >= size) return false;
    for (int i = 0; i < kWidgetsPerFrame; ++i) pool.emplace_back(create())->GetSceneObject().SetActive(false);
    return true;
}

}  // namespace

ExUIButton* WidgetPools::TakeButton() {
    return Take(mUIButtonPool);
}

UIExFrameASprite* WidgetPools::TakeSprite() {
    return Take(mSpritePool);
}

UILabel* WidgetPools::TakeLabel() {
    return Take(mLabelPool);
}

void WidgetPools::Update(int size, SceneObject& parent) {
    const int frame = Time::FrameCount();
    // The first frame to pass is 75, above 60 and a multiple of 15. A refill under way skips this
    // test.
    if (!mRefilling && (frame <= kQuietFrames || frame % kFramesBetweenChecks != 0)) return;
    mRefilling = Grow(mUIButtonPool, size, [&] { return ExUIButton::Create(&parent); });
    // `|=` still calls Grow when the flag is already true, so one full pool or one short pool does
    // not hold up the others.
    mRefilling |= Grow(mSpritePool, size, [&] { return UIExFrameASprite::Create("sprite", &parent); });
    mRefilling |= Grow(mLabelPool, size, [&] { return UILabel::Create(&parent); });
}

}  // namespace vyr
