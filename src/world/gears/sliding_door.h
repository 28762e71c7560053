#pragma once

#include <map>

#include "world/gears/gear_parent.h"

// A door set is a group node above its leaves, and trigger nodes that each drive the first leaf below their parent.

namespace vyr {

class PelkSimpleMotor;
class SlidingDoorGroupGear;

/// A leaf. A line of the walk mask is blocked from when it has closed until it begins to open.
class SlidingDoor final : public GearParent {
    VYR_CLASS(SlidingDoor, GearParent);

public:
    /// Where the open leaf stands in the world.
    void SetTarget(Vector3 position) { target = position; }
    // The ends of the line; x and y are cells.
    void SetStartPos(Vector3 cell) { door_start_pos = cell; }
    void SetEndPos(Vector3 cell) { door_end_pos = cell; }

    // Either may interrupt the other. Before its start a leaf stays where it is.
    void MoveOpen();
    void MoveClose();

private:
    Names GetNeedSaveVector3Prop() const override { return {"target", "door_end_pos", "door_start_pos"}; }
    void OnStart() override;
    void OnTriggerEnter(Collider* other);
    void OnMoveEndCallBack();
    void BlockLine(bool blocked) const;

    Vector3 target;
    Vector3 door_start_pos;
    Vector3 door_end_pos;
    Handle<SlidingDoorGroupGear> group;
    // In units a second; at least 1.
    float goSpeed = 2;
    float comeSpeed = 1.5f;
    Vector3 originalPosition;
    Handle<PelkSimpleMotor> motor;
    bool close_gear_flag = false;
};

/// Opens a leaf while the main role is inside.
class SlidingDoorGear final : public GearParent {
    VYR_CLASS(SlidingDoorGear, GearParent);

public:
    void MoveDoorBegin() { autoProcess = false; }

    /// True while the main role is outside.
    bool autoProcess = false;

private:
    void OnStart() override;
    void OnTriggerEnter(Collider* other);
    void OnTriggerExit(Collider* other);

    Handle<SlidingDoor> door;
};

/// Keeps its leaves from running through each other.
class SlidingDoorGroupGear final : public GearParent {
    VYR_CLASS(SlidingDoorGroupGear, GearParent);

public:
    enum class SlidingDoorState { MovingOpen = 0, MovingClose = 1 };

    /// When one is opening and the other closing, the opening one turns back.
    void DoorCollide(SlidingDoor& door1, SlidingDoor& door2);
    void SetDoorOpen(SlidingDoor& door) { doorStates[&door] = SlidingDoorState::MovingOpen; }
    void SetDoorClose(SlidingDoor& door) { doorStates[&door] = SlidingDoorState::MovingClose; }

private:
    void OnStart() override;

    std::map<Handle<SlidingDoor>, SlidingDoorState> doorStates;
};

}  // namespace vyr
