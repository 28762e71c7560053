/*
 * Moves an object frame by frame, towards a point or along a direction, and can turn it at the
 * same time. The setters store the motion and raise a flag; OnUpdate scales the speeds by the
 * frame time, and an arrival lowers the target flag and calls the owner back.
 */
#include "world/gears/pelk_simple_motor.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(PelkSimpleMotor) {
    // Before the lifts, so that they carry their passengers in the frame in which they moved.
    type.TickOrder(-1)
        .Field("speed", &PelkSimpleMotor::speed)
        .Field("rotationSpeedx", &PelkSimpleMotor::rotationSpeedx)
        .Field("rotationSpeedy", &PelkSimpleMotor::rotationSpeedy)
        .Field("rotationSpeedz", &PelkSimpleMotor::rotationSpeedz)
        .Field("targetToMoveTo", &PelkSimpleMotor::targetToMoveTo)
        .Field("directionToMove", &PelkSimpleMotor::directionToMove)
        .Field("isMovingToTarget", &PelkSimpleMotor::isMovingToTarget)
        .Field("isRotating", &PelkSimpleMotor::isRotating)
        .Field("isMove", &PelkSimpleMotor::isMove);
}

void PelkSimpleMotor::SetMoveTarget(Vector3 v) {
    targetToMoveTo = v;
    // Fixed here and not renewed on each step. If the target is the current position, the first
    // step already counts as an arrival and does not use the direction.
    directionToMove = Normalized(v - GetTransform().Position());
    isMovingToTarget = true;
}

void PelkSimpleMotor::SetMoveSpeed(Vector3 theDirectionToMove) {
    directionToMove = Normalized(theDirectionToMove);
    isMove = true;
}

void PelkSimpleMotor::SetRotateSpeed(float theRotationSpeedx, float theRotationSpeedy, float theRotationSpeedz) {
    rotationSpeedx = theRotationSpeedx;
    rotationSpeedy = theRotationSpeedy;
    rotationSpeedz = theRotationSpeedz;
    isRotating = true;
}

void PelkSimpleMotor::OnUpdate() {
    const float time = Time::DeltaTime();
    if (isMovingToTarget) {
        StepToTarget(speed * time);
    } else if (isMove) {
        GetTransform().Translate(directionToMove * (speed * time));
    }
    if (isRotating) GetTransform().Rotate(Vector3(rotationSpeedx, rotationSpeedy, rotationSpeedz) * time);
}

void PelkSimpleMotor::StepToTarget(float step) {
    Transform& transform = GetTransform();
    // With 0.3 left and a step of 0.5 the object is put exactly on the target instead of passing
    // it.
    if (Distance(transform.Position(), targetToMoveTo) > step) {
        return transform.Translate(directionToMove * step, Space::World);
    }
    transform.SetPosition(targetToMoveTo);
    isMovingToTarget = false;
    // The flag is already down, so a target set by the callback stays in force. The callback is
    // copied because it may replace onMoveEnd while it runs.
    if (const MoveEndCallBack on_end = onMoveEnd) on_end();
}

}  // namespace vyr
