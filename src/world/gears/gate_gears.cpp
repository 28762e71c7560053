/*
 * Gives three kinds of gear their starting state and describes the fields that content may fill.
 */
#include "world/gears/gate_gears.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(GearControlTrigger) {
    type.Field("clientEventID", &GearControlTrigger::clientEventID)
        .Field("isTriggerRepeat", &GearControlTrigger::isTriggerRepeat);
}

// Replaces the base's `OnStart` without calling it, so `triggleEnable` stays as it was.
void GearControlTrigger::OnStart() {
    hasTrigger = false;
    ID = 0;
    gearType = "GearEventTrigger";
}

VYR_DESCRIBE(AutoGateDoor) {
    type.Field("coordinate", &AutoGateDoor::coordinate)
        .Field("doorOpened", &AutoGateDoor::doorOpened)
        .Field("doorClosed", &AutoGateDoor::doorClosed)
        .Field("closeDelayTime", &AutoGateDoor::closeDelayTime);
}

void AutoGateDoor::OnStart() {
    closingID = ~uint32_t{0};
    gearType = "AutoGateDoor";
}

VYR_DESCRIBE(AutoGateGear) {}

void AutoGateGear::OnStart() {
    gearType = "AutoGateGear";
    // The search starts at the parent, so doors beside this gear are found too. A gear at the root
    // gets none.
    if (const SceneObject* parent = ParentNode()) {
        for (AutoGateDoor* door : parent->GetComponentsInChildren<AutoGateDoor>()) doors.emplace_back(door);
    }
    triggleEnable = true;
}

}  // namespace vyr
