/*
 * Publishes floating text and polygon charts to Lua. Most entries bind straight to C++; two
 * adapters reshape the arguments, one filling in curves that the short form of `begin` leaves out
 * and one gathering loose points into a vector.
 */
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/hud/hud_text.h"
#include "ui/toolkit/hud/ui_polygon.h"

namespace vyr {
namespace {

// Takes whatever follows the name and the parent as corner points, in the order given. With none,
// an empty vector is passed on. A bad point throws before any polygon is created.
UIPolygon* CreatePolygon(const std::string& name, SceneObject* parent, lua::Args args) {
    std::vector<Vector2> points;
    for (const lua::Value& arg : args) {
        const auto point = arg.As<Vector2>();
        // Counts from one, as Lua does: if the third point is bad, two are stored already and the
        // message names point 3.
        if (!point) throw Error("point {0} is no Vector2", points.size() + 1);
        points.push_back(*point);
    }
    return UIPolygon::Create(name, parent, points);
}

}  // namespace

void HUDTextWrap(lua::State& lua) {
    using Curve = HUDText::Curve;
    lua.Class<HUDText>("HUDText")
        .Function("begin(obj, duration, x, y, scale, alpha, cal)",
                  [](SceneObject& obj, float duration, Curve x, Curve y, Curve scale, Curve alpha, lua::Function cal) {
                      // The short form has seven arguments and the full one eleven. The empty
                      // curves stand for the z offset and the three rotations, so their positions
                      // must follow the order of the full form.
                      return HUDText::begin(obj, duration, x, y, {}, scale, {}, {}, {}, alpha, cal);
                  })
        .Function(
            "begin(obj, duration, xOffsetCur, yOffsetCur, zOffsetCur, scaleCur, xRotationCur, yRotationCur, "
            "zRotationCur, alphaCur, cal)",
            &HUDText::begin)
        .Function("UpdateHudText", &HUDText::UpdateHudText)
        .Method("Restart", &HUDText::Restart)
        .Method("stop", &HUDText::stop)
        .Field("animationName", &HUDText::animationName)
        .Field("animationStartTime", &HUDText::animationStartTime);
}

void UIPolygonWrap(lua::State& lua) {
    lua.Class<UIPolygon>("UIPolygon")
        .Function("Create(name, parent, args)", &CreatePolygon)
        .Method("SetRes(atlasName, spriteName)", &UIPolygon::SetRes)
        .Field("ResLoadCallback", &UIPolygon::ResLoadCallback);
}

}  // namespace vyr
