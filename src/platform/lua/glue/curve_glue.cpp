/*
 * Lets scripts build, evaluate and edit animation curves and their keyframes. Keyframes are plain
 * values with writable fields, whereas curves are changed through methods that translate between
 * Lua's counting from 1 and the engine's counting from 0. AnimationCurveWrap ends by registering
 * the playback types as well.
 */
#include "platform/engine/animation/animation_curve.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {

void KeyframeWrap(lua::State& lua) {
    lua.Class<Keyframe>("Keyframe")
        .Constructor([] { return Keyframe(); })
        .Constructor(
            [](float time, float value, std::optional<float> in_tangent, std::optional<float> out_tangent) {
                // Missing tangents become 0: `Keyframe(0.5, 2, 3)` gives an inTangent of 3 and an
                // outTangent of 0. The initializer is positional, so its order must follow the
                // order of the struct's members.
                return Keyframe{time, value, in_tangent.value_or(0), out_tangent.value_or(0)};
            },
            "time, value, inTangent, outTangent")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

// A key's index is its place in `keys`, so it counts from 1; 0 stands for a key that could not be added.
void AnimationCurveWrap(lua::State& lua) {
    using Curve = AnimationCurve;
    // Indices are lowered by 1 on the way in and raised by 1 on the way out. A script's key 3
    // reaches the engine as 2; a key added at engine index 0 is reported as 1, and an engine
    // answer of -1 comes out as 0. A new method that takes or returns an index must do the same.
    lua.Class<Curve>("AnimationCurve")
        .Constructor<>()
        .Constructor<std::vector<Keyframe>>("keys")
        .Function("Linear(startTime, startValue, endTime, endValue)",
                  [](float start_time, float start_value, float end_time, float end_value) {
                      // `Linear` returns a curve by value; it is placed in a shared object so that
                      // the curve outlives this call.
                      return std::make_shared<Curve>(Curve::Linear(start_time, start_value, end_time, end_value));
                  })
        .Function("EaseInOut(startTime, startValue, endTime, endValue)",
                  [](float start_time, float start_value, float end_time, float end_value) {
                      return std::make_shared<Curve>(Curve::EaseInOut(start_time, start_value, end_time, end_value));
                  })
        .Method("Evaluate(time)", &Curve::Evaluate)
        .Method("AddKey(key)", [](Curve& curve, const Keyframe& key) { return curve.AddKey(key) + 1; })
        .Method("AddKey(time, value)",
                [](Curve& curve, float time, float value) { return curve.AddKey(time, value) + 1; })
        .Method("MoveKey(index, key)",
                [](Curve& curve, uint16_t index, Keyframe key) { return curve.MoveKey(index - 1, key) + 1; })
        .Method("RemoveKey(index)", [](Curve& curve, uint16_t index) { curve.RemoveKey(index - 1); })
        .Method("SmoothTangents(index)", [](Curve& curve, uint16_t index) { curve.SmoothTangents(index - 1); })
        .Property("keys", &Curve::Keys, &Curve::SetKeys)
        .Property("length", [](const Curve& curve) { return curve.Keys().size(); })
        .Property("preWrapMode", &Curve::PreWrapMode, &Curve::SetPreWrapMode)
        .Property("postWrapMode", &Curve::PostWrapMode, &Curve::SetPostWrapMode);

    // The values for `preWrapMode` and `postWrapMode`.
    lua.Library("WrapMode")
        .Constant("Default", WrapMode::Default)
        .Constant("Once", WrapMode::Once)
        .Constant("Loop", WrapMode::Loop)
        .Constant("PingPong", WrapMode::PingPong)
        .Constant("ClampForever", WrapMode::ClampForever);

    // PlaybackWrap has no number in the glue list, so its types depend on this call.
    PlaybackWrap(lua);
}

}  // namespace vyr
