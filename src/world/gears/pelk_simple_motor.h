#pragma once

#include <functional>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Moves its object at a constant speed, to a target or for good, and turns it.
class PelkSimpleMotor final : public Component {
    VYR_CLASS(PelkSimpleMotor, Component);

public:
    using MoveEndCallBack = std::function<void()>;

    /// In units a second; 1 at first.
    void SetSpeed(float _speed) { speed = _speed; }
    /// To a point of the world, in the direction in which it lies now. It takes precedence over a continuous move.
    void SetMoveTarget(Vector3 v);
    /// For good, along the object's own axes.
    void SetMoveSpeed(Vector3 theDirectionToMove);
    /// In degrees a second about the object's own axes.
    void SetRotateSpeed(float theRotationSpeedx, float theRotationSpeedy, float theRotationSpeedz);
    void StopMoveTo() { isMovingToTarget = false; }
    void StopMove() { isMove = false; }
    void StopRotate() { isRotating = false; }

    /// Called on each arrival. It may set the next target.
    MoveEndCallBack onMoveEnd;

private:
    void OnUpdate() override;
    void StepToTarget(float step);

    float speed = 1;
    float rotationSpeedx = 0, rotationSpeedy = 0, rotationSpeedz = 0;
    Vector3 targetToMoveTo;
    Vector3 directionToMove;
    bool isMovingToTarget = false;
    bool isRotating = false;
    bool isMove = false;
};

}  // namespace vyr
