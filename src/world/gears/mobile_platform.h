#pragma once

#include "world/gears/gear_parent.h"

// A lift is a platform node with a passenger trigger and any number of doors below it.

namespace vyr {

class MobilePlatformDoor;
class MobilePlatformGear;
class PelkSimpleMotor;

/// What all lifts share. This class itself never moves.
///
/// Its four edges are lines of the walk mask. Each is open only while the lift rests at the end that its
/// `is_open_line` names: 0 for the start, 1 for the far end. Scripts hear of it through "SetLiftState".
class MobilePlatform : public GearParent {
    VYR_CLASS(MobilePlatform, GearParent);

public:
    /// The second argument of "SetLiftState".
    enum class LiftState { Destroyed = -1, Boarded = 0, AtEnd = 1, AtStart = 2 };
    static void Report(int id, LiftState state);

    virtual void OnPassengerEnter() {}
    virtual void OnPassengerExit() {}
    virtual void OnPassengerStay() {}
    virtual void WaitForPassenger() {}

    void BeginMove();

protected:
    Names GetNeedSaveFloatProp() const override { return {"range"}; }
    Names GetNeedSaveIntProp() const override;
    Names GetNeedSaveVector3Prop() const override;
    void OnStart() override { gearType = "MobilePlatform"; }
    void OnUpdate() override;
    void OnDestroy() override { Report(ID, LiftState::Destroyed); }

    /// Makes the lift ready to leave its start.
    void PostInit();
    /// Finds the doors and the trigger, and adds the motor.
    void Assemble();
    /// Puts the doors where they belong for the next leg.
    void PlaceDoors() const;

    bool isMoving = false;
    /// A leg has ended, and the passenger has not boarded anew.
    bool isEndMove = false;

private:
    void SetBlock(bool is_move) const;
    void SetBlockLine(int is_open_line, Vector2 block_point_start, Vector2 block_point_end, bool is_move) const;
    void CarryPassengers();
    void EndMove();

    std::vector<Handle<MobilePlatformDoor>> doors;
    Handle<MobilePlatformGear> gear;
    Handle<PelkSimpleMotor> motor;
    /// Whether the next leg goes to the far end.
    bool pathDiretion = false;
    Vector3 lastPosition;
    // Offsets from where the lift was placed, until its start makes them points of the world.
    Vector3 startPoint, endPoint;
    // The corners; x and y are cells.
    Vector3 blockPoint1, blockPoint2, blockPoint3, blockPoint4;
    int is_open_line_1 = 0, is_open_line_2 = 0, is_open_line_3 = 0, is_open_line_4 = 0;
    float range = 0;
};

/// A lift that travels to its other end each time that the main role boards it.
class MobilePlatformBaseOnAvatar final : public MobilePlatform {
    VYR_CLASS(MobilePlatformBaseOnAvatar, MobilePlatform);

public:
    void OnPassengerEnter() override;
    void OnPassengerExit() override { SetStart(false); }
    void OnPassengerStay() override;
    void SetStart(bool isStart);
    bool CheckBeginMove() const { return enableMove && !isMoving && !isEndMove; }

private:
    void OnStart() override;

    bool enableMove = false;
};

/// It blocks nothing and never moves.
class MobilePlatformBaseOnTime final : public MobilePlatform {
    VYR_CLASS(MobilePlatformBaseOnTime, MobilePlatform);

public:
    void WaitForPassenger() override { PlaceDoors(); }

    int waitTime = 0;
    uint32_t defaultWaitTime = 0;

private:
    void OnStart() override;
};

/// A part of a lift that has a local position for each leg.
class MobilePlatformDoor final : public GearParent {
    VYR_CLASS(MobilePlatformDoor, GearParent);

public:
    void ChangeBeginGo();
    void ChangeBeginBack();
    void ChangeMoving();

private:
    Names GetNeedSaveVector3Prop() const override { return {"beginGo", "beginBack", "moving"}; }
    void OnStart() override;

    Vector3 beginGo;
    Vector3 beginBack{0, 100, 0};
    Vector3 moving;
};

/// The passenger trigger of the lift on its parent node.
class MobilePlatformGear final : public GearParent {
    VYR_CLASS(MobilePlatformGear, GearParent);

public:
    /// Moves those on board.
    void OnPlatformMove(Vector3 distance);

private:
    void OnStart() override;
    void OnTriggerEnter(Collider* other);
    void OnTriggerStay(Collider* other);
    void OnTriggerExit(Collider* other);

    Handle<MobilePlatform> platform;
    /// By their colliders, since a model that dies on board is reused for another entity.
    std::vector<Handle<Collider>> avatars;
};

}  // namespace vyr
