/*
 * Opens a door leaf when the main role enters a trigger and closes it on exit. The trigger calls
 * the leaf, the leaf drives its own motor and notes its direction with the group above it, and the
 * motor's arrival callback blocks the walk mask again after a closing. When two leaves touch, the
 * group compares their noted directions and may turn the opening one back.
 */
#include "world/gears/sliding_door.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/scene_object.h"
#include "world/gears/pelk_simple_motor.h"
#include "world/navigation/map_instance.h"

namespace vyr {

VYR_DESCRIBE(SlidingDoor) {
    type.Field("target", &SlidingDoor::target)
        .Field("door_start_pos", &SlidingDoor::door_start_pos)
        .Field("door_end_pos", &SlidingDoor::door_end_pos)
        .Field("goSpeed", &SlidingDoor::goSpeed)
        .Field("comeSpeed", &SlidingDoor::comeSpeed)
        .Message("OnTriggerEnter", &SlidingDoor::OnTriggerEnter);
}

void SlidingDoor::OnStart() {
    gearType = "SlidingDoor";
    ID = 0;
    triggleEnable = true;
    originalPosition = GetTransform().Position();
    group = GetSceneObject().GetComponentInParents<SlidingDoorGroupGear>();
    motor = GetSceneObject().AddComponent<PelkSimpleMotor>();
    motor->onMoveEnd = [self = Handle(this)] {
        if (self) self->OnMoveEndCallBack();
    };
    // A record may give a lower speed: 0.5 becomes 1, and a leaf given 0 still arrives.
    goSpeed = std::max(goSpeed, 1.0f);
    comeSpeed = std::max(comeSpeed, 1.0f);
    // A leaf starts closed, so its line is blocked from the outset.
    BlockLine(true);
}

void SlidingDoor::MoveOpen() {
    if (!motor) return;
    BlockLine(false);
    close_gear_flag = false;
    motor->SetSpeed(goSpeed);
    motor->SetMoveTarget(target);
    if (group) group->SetDoorOpen(*this);
}

void SlidingDoor::MoveClose() {
    if (!motor) return;
    close_gear_flag = true;
    motor->SetSpeed(comeSpeed);
    motor->SetMoveTarget(originalPosition);
    if (group) group->SetDoorClose(*this);
}

void SlidingDoor::OnMoveEndCallBack() {
    // Arrivals in both directions come here. The flag holds the latest order, so a leaf that was
    // sent open again while closing does not block its line.
    if (close_gear_flag) BlockLine(true);
}

void SlidingDoor::OnTriggerEnter(Collider* other) {
    auto* leaf = other ? other->GetSceneObject().GetComponent<SlidingDoor>() : nullptr;
    if (leaf && group) group->DoorCollide(*this, *leaf);
}

void SlidingDoor::BlockLine(bool blocked) const {
    MapInstance::Instance().SetBlock(Vector2(door_start_pos), Vector2(door_end_pos), blocked);
}

VYR_DESCRIBE(SlidingDoorGear) {
    type.Message("OnTriggerEnter", &SlidingDoorGear::OnTriggerEnter)
        .Message("OnTriggerExit", &SlidingDoorGear::OnTriggerExit);
}

void SlidingDoorGear::OnStart() {
    gearType = "SlidingDoorGear";
    ID = 0;
    autoProcess = triggleEnable = true;
    if (const SceneObject* parent = ParentNode()) door = parent->GetComponentInChildren<SlidingDoor>();
}

void SlidingDoorGear::OnTriggerEnter(Collider* other) {
    if (!triggleEnable || !MainRoleOf(other)) return;
    if (door) door->MoveOpen();
    autoProcess = false;
}

void SlidingDoorGear::OnTriggerExit(Collider* other) {
    // triggleEnable is not asked here, so a leaf opened before the trigger was switched off still
    // closes.
    if (!MainRoleOf(other)) return;
    if (door) door->MoveClose();
    autoProcess = true;
}

VYR_DESCRIBE(SlidingDoorGroupGear) {}

void SlidingDoorGroupGear::OnStart() {
    gearType = "SlidingDoorGroupGear";
    triggleEnable = true;
    doorStates.clear();
    for (SlidingDoor* door : GetSceneObject().GetComponentsInChildren<SlidingDoor>()) SetDoorClose(*door);
}

void SlidingDoorGroupGear::DoorCollide(SlidingDoor& door1, SlidingDoor& door2) {
    const auto first = doorStates.find(&door1), second = doorStates.find(&door2);
    // Leaves that are not listed, or that have the same direction, are left alone. If both leaves
    // report the contact, the second report finds both closing and stops here.
    if (first == doorStates.end() || second == doorStates.end() || first->second == second->second) return;
    // The directions differ, so if door1 is not the opening one, door2 is.
    SlidingDoor& opening = first->second == SlidingDoorState::MovingOpen ? door1 : door2;
    opening.MoveClose();
    SetDoorClose(opening);
}

}  // namespace vyr
