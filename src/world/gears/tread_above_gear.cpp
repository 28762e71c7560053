/*
 * Calls one script function when the main role enters a trigger box and another when it leaves.
 * GearsManager puts the box and the plate on an object and hands over the functions, which the
 * plate keeps for its collider messages.
 */
#include "world/gears/tread_above_gear.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(TreadAboveGear) {
    type.Field("is_repetition", &TreadAboveGear::is_repetition)
        .Message("OnTriggerEnter", &TreadAboveGear::OnTriggerEnter)
        .Message("OnTriggerExit", &TreadAboveGear::OnTriggerExit);
}

void TreadAboveGear::SetCallBack(lua::Function start_callback, lua::Function end_callback) {
    onTreadStart = std::move(start_callback);
    onTreadEnd = std::move(end_callback);
}

void TreadAboveGear::OnStart() {
    triggleEnable = true;
    gearType = "TreadAboveGear";
}

void TreadAboveGear::OnTriggerEnter(Collider* other) {
    if (triggleEnable && MainRoleOf(other)) onTreadStart();
}

void TreadAboveGear::OnTriggerExit(Collider* other) {
    if (!MainRoleOf(other)) return;
    // Set on the way out, not on entry: without repetition the first exit ends the entries, while
    // later exits do not ask the flag.
    triggleEnable = is_repetition;
    onTreadEnd();
}

void GearsManager::CreateTreadAboveGear(SceneObject& go, bool is_repetion, lua::Function start_callback,
                                        lua::Function end_callback) {
    // An existing box is reused and reshaped, so a second call does not stack another on the
    // object.
    auto* area = go.GetOrAddComponent<BoxCollider>();
    area->SetCenter({});
    area->SetSize({0.5f, 0.5f, 1});
    area->SetTrigger(true);

    auto* plate = go.GetOrAddComponent<TreadAboveGear>();
    plate->SetRepetion(is_repetion);
    plate->SetCallBack(std::move(start_callback), std::move(end_callback));
}

}  // namespace vyr
