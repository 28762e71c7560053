/*
 * Keeps the list of enabled highlighters and works out the colour that each shows at the moment,
 * which the renderer reads while it draws.
 */
#include "platform/packages/outline/highlighter.h"

#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

struct RunningHighlighters : std::vector<Highlighter*> {};

}  // namespace

VYR_DESCRIBE(Highlighter) {}

const std::vector<Highlighter*>& Highlighter::All() {
    return Immortal<RunningHighlighters>();
}

void Highlighter::StartFlashing(Color from, Color to, float frequency) {
    mFlashing = Flashing{from, to, frequency, Time::GameTime()};
}

void Highlighter::Remove() {
    DestroyNow(this);
}

std::optional<Color> Highlighter::CurrentColor() const {
    if (mOnce || mOnceShown) return mOnce ? mOnce : mOnceShown;
    if (!mFlashing) return mConstant;
    const float cycles = (Time::GameTime() - mFlashing->began) * mFlashing->frequency;
    // The cosine gives `from` at 0 cycles, `to` at 0.5 and `from` again at 1.
    return Lerp(mFlashing->from, mFlashing->to, (1 - std::cos(2 * kPi * cycles)) / 2);
}

void Highlighter::OnEnable() {
    Immortal<RunningHighlighters>().push_back(this);
}

void Highlighter::OnLateUpdate() {
    // The colour stays visible through `mOnceShown` until the next late update, which clears it
    // unless `ShowOnce` was called in between.
    mOnceShown = std::exchange(mOnce, {});
}

void Highlighter::OnDisable() {
    std::erase(Immortal<RunningHighlighters>(), this);
}

}  // namespace vyr
