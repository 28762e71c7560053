/*
 * Passes engine events on to the registered script functions and, for visibility, to the client's
 * own delegates afterwards. The visibility handlers act when the reported state differs from
 * `mIsVisible`, so a repeated report does nothing.
 */
#include "foundation/scene/compo_helper.h"

#include "foundation/foundation_hooks.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"

namespace vyr {
namespace {

constexpr int kLowestSmoothLevel = 2;

}  // namespace

VYR_DESCRIBE(CompoHelper) {
    type.Message("OnTriggerEnter", &CompoHelper::OnTriggerEnter)
        .Message("OnTriggerStay", &CompoHelper::OnTriggerStay)
        .Message("OnTriggerExit", &CompoHelper::OnTriggerExit);
}

void CompoHelper::OnBecameVisible() {
    if (mIsVisible) return;
    mOnVisible();
    const bool stays_hidden = FoundationHooks::Get().smooth_level() == kLowestSmoothLevel;
    // The script functions have just run and may have destroyed this component, so it is checked
    // before its object is used.
    if (IsAlive()) (stays_hidden ? OnBecameInvisibleDelete : OnBecameVisibleDelete)(&GetSceneObject());
    mIsVisible = true;
}

void CompoHelper::OnBecameInvisible() {
    if (!mIsVisible) return;
    mOnInvisible();
    if (IsAlive()) OnBecameInvisibleDelete(&GetSceneObject());
    mIsVisible = false;
}

void CompoHelper::OnDestroy() {
    mOnDestroy();
    // The list is emptied before the release starts, so a second pass would find nothing to
    // dispose of again.
    for (lua::Function& function : std::exchange(luaCallBackList, {})) function.Dispose();
}

void CompoHelper::OnTriggerEnter(Collider* other) {
    if (other) mOnTriggerEnter(&other->GetSceneObject());
}

void CompoHelper::OnTriggerStay(Collider* other) {
    if (other) mOnTriggerStay(&other->GetSceneObject());
}

void CompoHelper::OnTriggerExit(Collider* other) {
    if (other) mOnTriggerExit(&other->GetSceneObject());
}

}  // namespace vyr
