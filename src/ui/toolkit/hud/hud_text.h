#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

class AnimationCurve;
class UIWidget;

/// Moves, turns, scales and fades its object along curves, in real time: damage numbers and the like.
class HUDText final : public Component {
    VYR_CLASS(HUDText, Component);

public:
    /// The panel pass steps all of them.
    static constexpr bool kUpdatedByOwner = true;

    /// Over the seconds since the start. Null leaves that value as it is.
    using Curve = std::shared_ptr<AnimationCurve>;

    /// Starts from the pose that `obj` has now. Offsets add to that pose; the scale and the alpha replace it.
    /// `cal` is called once the curves have been applied at or past `duration`.
    static HUDText* begin(SceneObject& obj, float duration, Curve xOffsetCur, Curve yOffsetCur, Curve zOffsetCur,
                          Curve scaleCur, Curve xRotationCur, Curve yRotationCur, Curve zRotationCur, Curve alphaCur,
                          lua::Function cal);
    /// Advances each running animator, unless it has been advanced in this frame.
    static void UpdateHudText();

    /// Plays it again from the position, scale and alpha that it began with.
    void Restart();
    /// Leaves the object as it is, and calls nothing.
    void stop() { stoped = true; }

    // Free for scripts.
    std::string animationName;
    float animationStartTime = 0;

private:
    void CacheAttr(bool force);
    void Apply(float tm);
    void OnEnable() override;
    void OnStart() override { CacheAttr(false); }
    void OnUpdate() override;
    void OnDisable() override;

    lua::Function luaCallBack;
    Curve xoffsetCurveList, yoffsetCurveList, zoffsetCurveList;
    Curve xrotCurveList, yrotCurveList, zrotCurveList;
    Curve alphaCurveList, scaleCurveList;
    float duration = 3;
    double startTime = 0;
    double lastCurveTime = 0;

    Handle<UIWidget> widget;
    Vector3 oriPos, oriScale{1}, oriRot;
    float oriAlpha = 1;
    // An axis without a curve keeps what an earlier animation left here.
    Vector3 offset, rotOffset;

    int frame = -1;
    bool cached = false;
    bool callBack = false;  ///< The end function has been called.
    bool stoped = false;
};

}  // namespace vyr
