// A joystick's settings and its place on the screen. What it does with fingers is in "touch_joystick.cpp".

#include <glm/common.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/packages/gestures/virtual_screen.h"
#include "ui/framework/input/joystick/touch_joystick.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

namespace vyr {
namespace {

// Gives null for a null transform. Otherwise it looks for the controller on the transform's own
// scene object.
CharacterController* ControllerOf(const Transform* transform) {
    return transform ? transform->GetSceneObject().GetComponent<CharacterController>() : nullptr;
}

}  // namespace

TouchJoystick::TextureLoader& TouchJoystick::joystickLoadTexture = Immortal<TextureLoader>();

// The shared settings are registered through `ForEachSetting`, so only the stick's own three
// fields are named here.
VYR_DESCRIBE(TouchJoystick) {
    ForEachSetting([&](const char* name, auto member) { type.Field(name, member); });
    type.Field("touchSprite", &TouchJoystick::touchSprite)
        .Field("areaSprite", &TouchJoystick::areaSprite)
        .Field("originPos", &TouchJoystick::originPos);
}

// A null `joystick` clears the handle but keeps the `originPos` of the earlier picture.
void TouchJoystick::SetJoyStickSprite(UIExFrameASprite* joystick, UIExFrameASprite* joystickBg) {
    touchSprite = joystick;
    areaSprite = joystickBg;
    if (joystick) originPos = joystick->GetTransform().LocalPosition();
}

void TouchJoystick::SetTexturePath(const std::string& areaTexPath, const std::string& touchTexPath) {
    areaTexturePath = areaTexPath;
    touchTexturePath = touchTexPath;
}

void TouchJoystick::SetAreaTextureRect(float x, float y, float width, float height) {
    areaTextureRect = {x, y, width, height};
    isAreaRect = true;
}

void TouchJoystick::SetTouchTextureRect(float x, float y, float width, float height) {
    touchTextureRect = {x, y, width, height};
    isTouchRect = true;
}

// Takes the touch in radii of the zone, as `JoystickTouch` gives it, and stores virtual pixels.
// With a radius of 100, (2, -0.5) becomes (100, -50). Each axis is clamped by itself, so (1, 1)
// stays a corner and lies outside the circle.
void TouchJoystick::SetJoystickTouch(Vector2 touch) {
    joystickTouch = Vector2(Clamp(touch.x, -1.0f, 1.0f), Clamp(touch.y, -1.0f, 1.0f)) * zoneRadius;
}

// Drops the finger that held the stick. A fixed stick has to be in place at once, so it also gets
// `virtualJoystick` and its centre from the offset. Turning dynamic leaves those two as they are.
void TouchJoystick::SetDynamicJoystick(bool dynamic) {
    if (!GetSceneObject().IsDormant()) return;
    joystickIndex = kNoFinger;
    dynamicJoystick = dynamic;
    if (dynamic) return;
    virtualJoystick = true;
    joystickCenter = joystickPositionOffset;
}

void TouchJoystick::SetJoyAnchor(JoystickAnchor anchor) {
    joyAnchor = anchor;
    PlaceAnchor();
}

void TouchJoystick::SetJoystickPositionOffset(Vector2 offset) {
    joystickCenter = joystickPositionOffset = offset;
    PlaceAnchor();
}

void TouchJoystick::SetZoneRadius(float radius) {
    zoneRadius = radius;
    PlaceAnchor();
}

// A thumb that must stay inside the zone gets at most half its radius: with a radius of 100, a
// size of 70 becomes 50. The call to `SetRestrictArea` with the unchanged flag then renews
// `touchSizeCoef` and the anchor, which both depend on the size.
void TouchJoystick::SetTouchSize(float size) {
    touchSize = restrictArea ? std::min(size, zoneRadius / 2) : size;
    SetRestrictArea(restrictArea);
}

void TouchJoystick::SetRestrictArea(bool restrict) {
    restrictArea = restrict;
    touchSizeCoef = restrict ? touchSize : 0;
    PlaceAnchor();
}

// This only ever switches the broadcast off. Going back to another type leaves it off until
// `useBroadcast` is set again.
void TouchJoystick::SetInteraction(InteractionType type) {
    interaction = type;
    if (type == InteractionType::Direct || type == InteractionType::Include) useBroadcast = false;
}

// Gravity goes back to 0 with the transform, so a transform set later does not inherit the old
// value.
void TouchJoystick::SetXAxisTransform(Transform* transform) {
    xAxisTransform = transform;
    xAxisCharacterController = ControllerOf(transform);
    if (!transform) xAxisGravity = 0;
}

void TouchJoystick::SetYAxisTransform(Transform* transform) {
    yAxisTransform = transform;
    yAxisCharacterController = ControllerOf(transform);
    if (!transform) yAxisGravity = 0;
}

// Going back to `RotateLocal` does not restore the clamp or the stabilisation; they have to be
// switched on again.
void TouchJoystick::SetXTI(PropertiesInfluenced influence) {
    xTI = influence;
    if (influence != PropertiesInfluenced::RotateLocal) enableXClamp = enableXAutoStab = false;
}

void TouchJoystick::SetYTI(PropertiesInfluenced influence) {
    yTI = influence;
    if (influence != PropertiesInfluenced::RotateLocal) enableYClamp = enableYAutoStab = false;
}

void TouchJoystick::SetSmoothing(Vector2 value) {
    smoothing = glm::max(value, 0.0f);
}

// Each axis is checked by itself, and zero or less becomes 1: (0, 5) gives (1, 5).
void TouchJoystick::SetInertia(Vector2 value) {
    inertia = {value.x > 0 ? value.x : 1, value.y > 0 ? value.y : 1};
}

// The values are matched by position, so their order has to follow that of `AxisDrive`. The
// maximum of the clamp comes before the minimum.
AxisDrive TouchJoystick::XDrive() const {
    return {xAxisTransform,
            xAxisCharacterController,
            xAxisGravity,
            xTI,
            xAI,
            enableXClamp,
            clampXMax,
            clampXMin,
            enableXAutoStab,
            thresholdX,
            stabSpeedX,
            startXLocalAngle};
}

AxisDrive TouchJoystick::YDrive() const {
    return {yAxisTransform,
            yAxisCharacterController,
            yAxisGravity,
            yTI,
            yAI,
            enableYClamp,
            clampYMax,
            clampYMin,
            enableYAutoStab,
            thresholdY,
            stabSpeedY,
            startYLocalAngle};
}

// Works out `anchorPosition` in virtual pixels, with y downwards from the top. The screen size is
// noted before the early return, so it is up to date for every kind of anchor. An anchor outside
// the range from `UpperLeft` to `LowerRight` gets no computed place.
void TouchJoystick::PlaceAnchor() {
    mScreenSize = Screen::Size();
    if (joyAnchor == JoystickAnchor::None) anchorPosition = {};
    if (joyAnchor < JoystickAnchor::UpperLeft || joyAnchor > JoystickAnchor::LowerRight) return;

    // An unrestricted thumb can reach beyond the zone's edge, so its size is added to keep it on
    // the screen.
    const float margin = zoneRadius + (restrictArea ? 0 : touchSize);
    // With a margin of 120 and a length of 1280, the thirds 0, 1 and 2 give 120, 640 and 1160.
    const auto along = [margin](int third, float length) {
        return std::array{margin, length / 2, length - margin}[third];
    };
    // Layouts rely on the lower left corner being measured on the real screen.
    const float height = joyAnchor == JoystickAnchor::LowerLeft ? mScreenSize.y : VirtualScreen::Height();
    // The anchors have to be declared row by row from the top, three to a row. Place 5, for
    // example, is column 2 and row 1: the right edge at half height.
    const int place = static_cast<int>(joyAnchor) - static_cast<int>(JoystickAnchor::UpperLeft);
    anchorPosition = {along(place % 3, VirtualScreen::Width()), along(place / 3, height)};
}

// The anchor and the centre count y downwards and screen points count it upwards, so y is flipped
// before it is scaled.
Vector2 TouchJoystick::ScreenCenter() const {
    const Vector2 center = anchorPosition + joystickCenter;
    return {center.x * VirtualScreen::XRatio(), (VirtualScreen::Height() - center.y) * VirtualScreen::YRatio()};
}

// The radius is scaled by the horizontal ratio alone, so the zone is a circle in real pixels too.
// A point exactly on its edge is outside.
bool TouchJoystick::IsInZone(Vector2 screen_point) const {
    return Distance(screen_point, ScreenCenter()) < zoneRadius * VirtualScreen::XRatio();
}

// Both comparisons are strict, so a point exactly on a middle line belongs to neither half, and
// only `FullScreen` accepts it.
bool TouchJoystick::IsInArea(Vector2 screen_point) const {
    const Vector2 from_middle = screen_point - Vector2(Screen::Width() / 2, Screen::Height() / 2);
    const bool left = from_middle.x<0, right = from_middle.x> 0;
    const bool bottom = from_middle.y<0, top = from_middle.y> 0;
    switch (area) {
        case DynamicArea::FullScreen: return true;
        case DynamicArea::Left: return left;
        case DynamicArea::Right: return right;
        case DynamicArea::Top: return top;
        case DynamicArea::Bottom: return bottom;
        case DynamicArea::TopLeft: return top && left;
        case DynamicArea::TopRight: return top && right;
        case DynamicArea::BottomLeft: return bottom && left;
        case DynamicArea::BottomRight: return bottom && right;
    }
    return false;
}

}  // namespace vyr
