/*
 * Relays a component's life cycle and trigger messages to delegates assigned from outside, so that
 * other code can react to an object without a component type of its own.
 */
#pragma once

#include "foundation/common/void_delegate.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Forwards its object's start, updates, trigger contacts and destruction to callbacks.
class UICompoHelper final : public Component {
    VYR_CLASS(UICompoHelper, Component);

public:
    voidDelegate updateCall;
    voidDelegate triggerEnterCall;
    voidDelegate triggerStayCall;
    voidDelegate OnStartCall;
    voidDelegate OnDestroyCall;

private:
    // Runs once at the start, so a delegate assigned later misses it.
    void OnStart() override { OnStartCall(); }
    void OnUpdate() override { updateCall(); }
    void OnDestroy() override { OnDestroyCall(); }
    void OnTriggerEnter() { triggerEnterCall(); }
    void OnTriggerStay() { triggerStayCall(); }
};

}  // namespace vyr
