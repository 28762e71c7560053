/*
 * Registers the touch joystick, its event data, its nested enumerations and its controller for
 * Lua. Many values of the joystick are reachable twice: a capitalised property writes through the
 * setter, with whatever that does besides storing, while the lower-case field of the same value
 * goes straight to the member. The enumerations are written out as names whose positions are their
 * numbers, so they must be kept in step with the C++ ones.
 */
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/glue.h"
#include "ui/framework/glue/glue.h"
#include "ui/framework/input/joystick/joy_stick_controller.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

namespace vyr {
namespace {

using Stick = TouchJoystick;
using Kind = Stick::MessageName;

/// The getter of a property whose setter alone is more than its field.
template <auto kField>
auto Read(Stick& stick) {
    // The return type is a plain auto, so the script gets a copy of the value; a change has to
    // come back through the setter.
    return stick.*kField;
}

/// One that counts from 0.
void DeclareEnumeration(lua::State& lua, std::string_view name, std::initializer_list<std::string_view> values) {
    // The position gives the number: in JoystickAnchor, None is 0, UpperLeft is 1 and LowerRight
    // is 9. A name put in the middle shifts all that follow it, so the order must be that of the
    // C++ enumeration.
    auto enumeration = lua.Library(name);
    for (int number = 0; const std::string_view value : values) enumeration.Constant(value, number++);
}

void DeclareNestedTypes(lua::State& lua) {
    // The module bears the name of the class, so that the enumerations are found under
    // TouchJoystick, as the nested types are in C++. It must be closed again by the EndModule
    // below.
    lua.BeginModule("TouchJoystick");
    DeclareEnumeration(lua, "JoystickAnchor",
                       {"None", "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                        "LowerLeft", "LowerCenter", "LowerRight"});
    DeclareEnumeration(
        lua, "DynamicArea",
        {"FullScreen", "Left", "Right", "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"});
    DeclareEnumeration(lua, "InteractionType", {"Direct", "Include", "EventNotification", "DirectAndEvent"});
    DeclareEnumeration(lua, "Broadcast", {"SendMessage", "SendMessageUpwards", "BroadcastMessage"});
    DeclareEnumeration(lua, "PropertiesInfluenced", {"Rotate", "RotateLocal", "Translate", "TranslateLocal", "Scale"});
    DeclareEnumeration(lua, "AxisInfluenced", {"X", "Y", "Z", "XYZ"});
    // Here the names come from NameOf, so there is no second list to maintain, unlike for the
    // enumerations above.
    auto kinds = lua.Library("MessageName");
    // The end is included, and the loop counts up from 0 without gaps. On_JoystickDoubleTap must
    // therefore remain the last kind: one declared after it would not reach the scripts.
    for (int kind = 0; kind <= static_cast<int>(Kind::On_JoystickDoubleTap); ++kind) {
        kinds.Constant(Stick::NameOf(static_cast<Kind>(kind)), kind);
    }
    lua.EndModule();
}

}  // namespace

void TouchJoystickWrap(lua::State& lua) {
    // Handlers given to Subscribe receive one of these, so its fields must be registered for a
    // script to read them.
    lua.Class<MovingJoystick>("MovingJoystick")
        .Field("joystickName", &MovingJoystick::joystickName)
        .Field("joystickAxis", &MovingJoystick::joystickAxis)
        .Field("joystickValue", &MovingJoystick::joystickValue)
        .Field("joystick", &MovingJoystick::joystick);

    auto type = lua.Class<Stick>("TouchJoystick");
    // The settings have different types, so the lambda is generic and registers each with its own.
    // A setting that ForEachSetting gains appears in Lua without a change here.
    Stick::ForEachSetting([&](const char* name, auto member) { type.Field(name, member); });
    // Each kind has its own list of handlers. A script must keep what Subscribe returns, and pass
    // it to Unsubscribe with the same kind, for the handler to be removed. JoystickAxis and
    // JoystickValue further down have no setter and so are read-only as properties.
    type.Function("Subscribe(kind, handler)",
                  [](Kind kind, std::function<void(const MovingJoystick&)> handler) {
                      return Stick::On(kind).Add(std::move(handler));
                  })
        .Function("Unsubscribe(kind, id)", [](Kind kind, Subscription id) { Stick::On(kind).Remove(id); })
        .StaticField("joystickLoadTexture", &Stick::joystickLoadTexture)
        .Method("SetJoyStickSprite(joystick, joystickBg)", &Stick::SetJoyStickSprite)
        .Method("SetTexturePath(areaTexPath, touchTexPath)", &Stick::SetTexturePath)
        .Method("SetAreaTextureRect(x, y, width, height)", &Stick::SetAreaTextureRect)
        .Method("SetTouchTextureRect(x, y, width, height)", &Stick::SetTouchTextureRect)
        .Property("JoystickAxis", &Read<&Stick::joystickAxis>)
        .Property("JoystickValue", &Read<&Stick::joystickValue>)
        .Property("JoystickTouch", &Stick::JoystickTouch, &Stick::SetJoystickTouch)
        .Property("DynamicJoystick", &Read<&Stick::dynamicJoystick>, &Stick::SetDynamicJoystick)
        .Property("JoyAnchor", &Read<&Stick::joyAnchor>, &Stick::SetJoyAnchor)
        .Property("JoystickPositionOffset", &Read<&Stick::joystickPositionOffset>, &Stick::SetJoystickPositionOffset)
        .Property("ZoneRadius", &Read<&Stick::zoneRadius>, &Stick::SetZoneRadius)
        .Property("TouchSize", &Read<&Stick::touchSize>, &Stick::SetTouchSize)
        .Property("RestrictArea", &Read<&Stick::restrictArea>, &Stick::SetRestrictArea)
        .Property("Interaction", &Read<&Stick::interaction>, &Stick::SetInteraction)
        .Property("XAxisTransform", &Read<&Stick::xAxisTransform>, &Stick::SetXAxisTransform)
        .Property("YAxisTransform", &Read<&Stick::yAxisTransform>, &Stick::SetYAxisTransform)
        .Property("XTI", &Read<&Stick::xTI>, &Stick::SetXTI)
        .Property("YTI", &Read<&Stick::yTI>, &Stick::SetYTI)
        .Property("ThresholdX", &Read<&Stick::thresholdX>, &Stick::SetThresholdX)
        .Property("ThresholdY", &Read<&Stick::thresholdY>, &Stick::SetThresholdY)
        .Property("StabSpeedX", &Read<&Stick::stabSpeedX>, &Stick::SetStabSpeedX)
        .Property("StabSpeedY", &Read<&Stick::stabSpeedY>, &Stick::SetStabSpeedY)
        .Property("Smoothing", &Read<&Stick::smoothing>, &Stick::SetSmoothing)
        .Property("Inertia", &Read<&Stick::inertia>, &Stick::SetInertia)
        .Field("joystickTouch", &Stick::joystickTouch)
        .Field("joystickAxis", &Stick::joystickAxis)
        .Field("joystickValue", &Stick::joystickValue)
        .Field("joystickIndex", &Stick::joystickIndex)
        .Field("virtualJoystick", &Stick::virtualJoystick)
        .Field("sendEnd", &Stick::sendEnd)
        .Field("move", &Stick::move)
        .Field("anchorPosition", &Stick::anchorPosition)
        .Field("joystickCenter", &Stick::joystickCenter)
        .Field("touchSizeCoef", &Stick::touchSizeCoef)
        .Field("startXLocalAngle", &Stick::startXLocalAngle)
        .Field("startYLocalAngle", &Stick::startYLocalAngle)
        .Field("touchSprite", &Stick::touchSprite)
        .Field("areaSprite", &Stick::areaSprite)
        .Field("originPos", &Stick::originPos)
        .Field("dis", &Stick::dis)
        .Field("ratio", &Stick::ratio);
    DeclareNestedTypes(lua);
}

void JoyStickControllerWrap(lua::State& lua) {
    // Init and GetInstance are called on the class itself, the Bind methods on the instance.
    lua.Class<JoyStickController>("JoyStickController")
        .Function("Init", &JoyStickController::Init)
        .Function("GetInstance", &JoyStickController::GetInstance)
        .Method("BindMoveStartEvent(moveStart)", &JoyStickController::BindMoveStartEvent)
        .Method("BindMoveEvent(move)", &JoyStickController::BindMoveEvent)
        .Method("BindMoveEndEvent(moveEnd)", &JoyStickController::BindMoveEndEvent)
        .Method("BindMoveTouchUp(touchUp)", &JoyStickController::BindMoveTouchUp)
        .Method("BindMoveTouchStart(touchStart)", &JoyStickController::BindMoveTouchStart);
}

}  // namespace vyr
