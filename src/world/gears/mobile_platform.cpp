/*
 * Carries the main role between two points and keeps the walk mask in step with the lift. A
 * trigger on a child node turns collider messages into boarding, staying and leaving calls on its
 * parent's platform. The lift that reacts to boarding starts its motor from the stay call, shifts
 * its passengers by the distance moved each frame, and finishes the leg in the motor's arrival
 * callback. The direction flag picks the target, the open edges and the door positions, and turns
 * over on arrival.
 */
#include "world/gears/mobile_platform.h"

#include <algorithm>

#include "actors/model/model_data.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/ylog.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/scene_object.h"
#include "world/gears/pelk_simple_motor.h"
#include "world/navigation/map_instance.h"

namespace vyr {

VYR_DESCRIBE(MobilePlatform) {
    type.Field("startPoint", &MobilePlatform::startPoint)
        .Field("endPoint", &MobilePlatform::endPoint)
        .Field("blockPoint1", &MobilePlatform::blockPoint1)
        .Field("blockPoint2", &MobilePlatform::blockPoint2)
        .Field("blockPoint3", &MobilePlatform::blockPoint3)
        .Field("blockPoint4", &MobilePlatform::blockPoint4)
        .Field("is_open_line_1", &MobilePlatform::is_open_line_1)
        .Field("is_open_line_2", &MobilePlatform::is_open_line_2)
        .Field("is_open_line_3", &MobilePlatform::is_open_line_3)
        .Field("is_open_line_4", &MobilePlatform::is_open_line_4)
        .Field("range", &MobilePlatform::range);
}

GearParent::Names MobilePlatform::GetNeedSaveIntProp() const {
    return {"is_open_line_1", "is_open_line_2", "is_open_line_3", "is_open_line_4"};
}

GearParent::Names MobilePlatform::GetNeedSaveVector3Prop() const {
    return {"startPoint", "endPoint", "blockPoint1", "blockPoint2", "blockPoint3", "blockPoint4"};
}

void MobilePlatform::Report(int id, LiftState state) {
    LuaScriptMgr::Instance().CallLuaFunction("SetLiftState", id, state);
}

void MobilePlatform::Assemble() {
    SceneObject& object = GetSceneObject();
    for (MobilePlatformDoor* door : object.GetComponentsInChildren<MobilePlatformDoor>()) doors.emplace_back(door);
    gear = object.GetComponentInChildren<MobilePlatformGear>();
    motor = object.AddComponent<PelkSimpleMotor>();
}

// Must run once for each lift, because the points are changed in place: placed at (10, 0, 5), an
// endPoint of (0, 8, 0) becomes (10, 8, 5), and a second run would shift it again. The direction
// is set before SetBlock, which reads it.
void MobilePlatform::PostInit() {
    triggleEnable = isMoving = isEndMove = false;
    pathDiretion = true;
    startPoint += GetTransform().Position();
    endPoint += GetTransform().Position();
    Assemble();
    // The motor keeps this callback, so it holds a handle and does nothing once the lift is gone.
    motor->onMoveEnd = [self = Handle(this)] {
        if (self) self->EndMove();
    };
    SetBlock(false);
}

void MobilePlatform::SetBlock(bool is_move) const {
    SetBlockLine(is_open_line_1, blockPoint1, blockPoint2, is_move);
    SetBlockLine(is_open_line_2, blockPoint2, blockPoint3, is_move);
    SetBlockLine(is_open_line_3, blockPoint3, blockPoint4, is_move);
    SetBlockLine(is_open_line_4, blockPoint4, blockPoint1, is_move);
}

void MobilePlatform::SetBlockLine(int is_open_line, Vector2 block_point_start, Vector2 block_point_end,
                                  bool is_move) const {
    // A moving lift blocks every edge. At rest, an edge with 1 is blocked at the start, where
    // pathDiretion is true and 1 != 0, and open at the far end. A value other than 0 or 1 keeps
    // the edge blocked.
    const bool blocked = is_move || is_open_line != (pathDiretion ? 0 : 1);
    MapInstance::Instance().SetBlock(block_point_start, block_point_end, blocked);
}

void MobilePlatform::PlaceDoors() const {
    for (MobilePlatformDoor* door : doors) {
        if (door) pathDiretion ? door->ChangeBeginGo() : door->ChangeBeginBack();
    }
}

void MobilePlatform::BeginMove() {
    if (!motor) return YLog::LogWarning("MobilePlatform: motor is null !!");
    isMoving = true;
    // Taken before the motor's first step, so that the first carry covers this leg alone.
    lastPosition = GetTransform().Position();
    SetBlock(true);
    motor->SetMoveTarget(pathDiretion ? endPoint : startPoint);
}

void MobilePlatform::OnUpdate() {
    CarryPassengers();
}

void MobilePlatform::CarryPassengers() {
    if (!gear || !isMoving) return;
    const Vector3 position = GetTransform().Position();
    // The exchange stores the new position and gives back the old one. From y 2 to 2.5 the
    // passengers move by 0.5, and another call before the next step moves them by 0.
    gear->OnPlatformMove(position - std::exchange(lastPosition, position));
}

// Called by the motor. The carry comes first because it does nothing once isMoving is false. The
// flip comes before the edges, the report and the doors, which read the new direction: true now
// means that the lift is back at its start.
void MobilePlatform::EndMove() {
    CarryPassengers();  // Over the leg's last step.
    isMoving = false;
    isEndMove = true;
    pathDiretion = !pathDiretion;
    SetBlock(false);
    Report(ID, pathDiretion ? LiftState::AtStart : LiftState::AtEnd);
    PlaceDoors();
}

VYR_DESCRIBE(MobilePlatformBaseOnAvatar) {}

void MobilePlatformBaseOnAvatar::OnStart() {
    gearType = "MobilePlatformBaseOnAvatar";
    ID = 0;
    enableMove = false;
    PostInit();
    Report(ID, LiftState::AtStart);
}

// Boarding clears the isEndMove that a finished leg has left set, so that the next stay can start
// a leg. Boarding again halfway keeps the target, since the direction has not turned over.
void MobilePlatformBaseOnAvatar::OnPassengerEnter() {
    SetStart(true);
    PlaceDoors();
}

void MobilePlatformBaseOnAvatar::OnPassengerStay() {
    // Stay messages repeat, so CheckBeginMove holds them back: isMoving during the leg, and
    // isEndMove after it until the role boards again.
    if (CheckBeginMove()) BeginMove();
}

void MobilePlatformBaseOnAvatar::SetStart(bool isStart) {
    enableMove = isStart;
    isMoving = isEndMove = false;
}

VYR_DESCRIBE(MobilePlatformBaseOnTime) {
    type.Field("waitTime", &MobilePlatformBaseOnTime::waitTime);
}

void MobilePlatformBaseOnTime::OnStart() {
    gearType = "MobliPlatformBaseOnTime";
    // Without PostInit the direction stays false, so WaitForPassenger puts the doors at beginBack.
    Assemble();
    defaultWaitTime = static_cast<uint32_t>(waitTime);
}

VYR_DESCRIBE(MobilePlatformDoor) {
    type.Field("beginGo", &MobilePlatformDoor::beginGo)
        .Field("beginBack", &MobilePlatformDoor::beginBack)
        .Field("moving", &MobilePlatformDoor::moving);
}

void MobilePlatformDoor::OnStart() {
    gearType = "MobilePlatformDoor";
    ID = 0;
}

void MobilePlatformDoor::ChangeBeginGo() {
    GetTransform().SetLocalPosition(beginGo);
}

void MobilePlatformDoor::ChangeBeginBack() {
    GetTransform().SetLocalPosition(beginBack);
}

void MobilePlatformDoor::ChangeMoving() {
    GetTransform().SetLocalPosition(moving);
}

VYR_DESCRIBE(MobilePlatformGear) {
    type.Message("OnTriggerEnter", &MobilePlatformGear::OnTriggerEnter)
        .Message("OnTriggerStay", &MobilePlatformGear::OnTriggerStay)
        .Message("OnTriggerExit", &MobilePlatformGear::OnTriggerExit);
}

void MobilePlatformGear::OnStart() {
    gearType = "MobilePlatformGear";
    ID = 0;
    triggleEnable = true;
    if (const SceneObject* parent = ParentNode()) platform = parent->GetComponent<MobilePlatform>();
}

void MobilePlatformGear::OnTriggerEnter(Collider* other) {
    const ModelData* role = triggleEnable ? MainRoleOf(other) : nullptr;
    // A role with several colliders counts once, by the first that enters.
    if (!role || std::ranges::any_of(avatars, [&](Collider* aboard) { return MainRoleOf(aboard) == role; })) return;
    avatars.emplace_back(other);
    MobilePlatform::Report(ID, MobilePlatform::LiftState::Boarded);
    if (platform) platform->OnPassengerEnter();
}

void MobilePlatformGear::OnTriggerStay(Collider* other) {
    if (triggleEnable && platform && MainRoleOf(other)) platform->OnPassengerStay();
}

void MobilePlatformGear::OnTriggerExit(Collider* other) {
    // The exit of a collider that was not counted erases nothing and is not passed on.
    if (triggleEnable && std::erase(avatars, other) > 0 && platform) platform->OnPassengerExit();
}

void MobilePlatformGear::OnPlatformMove(Vector3 distance) {
    // Handles that have become null go first; the others are asked again whether they belong to
    // the main role.
    std::erase(avatars, nullptr);
    for (Collider* aboard : avatars) {
        if (ModelData* role = MainRoleOf(aboard)) role->SetPositionByDistance(distance);
    }
}

}  // namespace vyr
