/*
 * Registers the trigger handlers by message name, since they override no method of Component.
 */
#include "ui/toolkit/core/ui_compo_helper.h"

#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(UICompoHelper) {
    type.Message("OnTriggerEnter", &UICompoHelper::OnTriggerEnter)
        .Message("OnTriggerStay", &UICompoHelper::OnTriggerStay);
}

}  // namespace vyr
