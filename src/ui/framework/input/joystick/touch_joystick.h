#pragma once

#include <array>
#include <functional>

#include "platform/base/event.h"
#include "ui/framework/input/joystick/joystick_settings.h"

namespace vyr {

class Texture2D;
class TouchJoystick;
class UIExFrameASprite;
struct Gesture;

/// What a joystick's events carry. A message carries it as a record.
struct MovingJoystick {
    std::string joystickName;
    Vector2 joystickAxis;
    Vector2 joystickValue;
    Handle<TouchJoystick> joystick;

    void VisitFields(auto&& visit) {
        visit("joystickName", joystickName), visit("joystickAxis", joystickAxis);
        visit("joystickValue", joystickValue), visit("joystick", joystick);
    }
};

/// The on-screen movement stick: turns one finger's offset from its centre into an axis, a value and events, and moves
/// the picture of its thumb. It reads gestures, so it sees touches on windows too.
///
/// Fields: those of `JoystickSettings`, "touchSprite", "areaSprite" and "originPos".
class TouchJoystick final : public Component, public JoystickSettings {
    VYR_CLASS(TouchJoystick, Component);

public:
    enum class MessageName {
        On_JoystickMoveStart,
        On_JoystickTouchStart,  ///< Only from a fixed stick.
        On_JoystickTouchUp,
        On_JoystickMove,  ///< In every update while it is deflected.
        On_JoystickMoveEnd,
        On_JoystickTap,
        On_JoystickDoubleTap,
    };
    using TextureLoader = std::function<Ref<Texture2D>(const std::string& path)>;

    static constexpr int kNoFinger = -1;

    /// All sticks raise the same events. Throws `Error` for a number that is no kind.
    static Event<const MovingJoystick&>& On(MessageName kind);
    static std::string_view NameOf(MessageName kind);
    /// For scripts; the UI resource manager sets it.
    static TextureLoader& joystickLoadTexture;

    /// The finger's offset from the centre within the zone, in virtual pixels with y upwards.
    Vector2 joystickTouch;
    /// The deflection beyond the dead zone, up to a length of 1.
    Vector2 joystickAxis;
    /// The axis times `speed`, after inertia.
    Vector2 joystickValue;
    int joystickIndex = kNoFinger;
    /// Whether a stick is in place, as a fixed one always is.
    bool virtualJoystick = true;
    bool sendEnd = true;
    MovingJoystick move;

    Vector2 anchorPosition;
    /// From the anchor's position.
    Vector2 joystickCenter;
    /// By how much the thumb stays short of the zone's edge.
    float touchSizeCoef = 0;
    float startXLocalAngle = 0;
    float startYLocalAngle = 0;

    Handle<UIExFrameASprite> touchSprite;
    Handle<UIExFrameASprite> areaSprite;
    /// Where the thumb's picture rests.
    Vector3 originPos;
    /// How far it is from there.
    Vector3 dis;
    /// Its units for each virtual pixel.
    float ratio = 0;

    /// The thumb's picture rests where it is now.
    void SetJoyStickSprite(UIExFrameASprite* joystick, UIExFrameASprite* joystickBg);
    void SetTexturePath(const std::string& areaTexPath, const std::string& touchTexPath);
    void SetAreaTextureRect(float x, float y, float width, float height);
    void SetTouchTextureRect(float x, float y, float width, float height);

    /// In radii of the zone.
    Vector2 JoystickTouch() const { return joystickTouch / zoneRadius; }
    void SetJoystickTouch(Vector2 touch);
    /// Only changes a template: a stick in the game stays as it is.
    void SetDynamicJoystick(bool dynamic);

    // These also put the anchor in its new place.
    void SetJoyAnchor(JoystickAnchor anchor);
    void SetJoystickPositionOffset(Vector2 offset);
    void SetZoneRadius(float radius);
    void SetTouchSize(float size);
    void SetRestrictArea(bool restrict);

    /// One that raises no move events switches the broadcast off.
    void SetInteraction(InteractionType type);
    // These take the transform's character controller too.
    void SetXAxisTransform(Transform* transform);
    void SetYAxisTransform(Transform* transform);
    // Any but `RotateLocal` switches the axis's clamp and stabilisation off.
    void SetXTI(PropertiesInfluenced influence);
    void SetYTI(PropertiesInfluenced influence);
    void SetThresholdX(float threshold) { thresholdX = std::abs(threshold); }
    void SetThresholdY(float threshold) { thresholdY = std::abs(threshold); }
    void SetStabSpeedX(float value) { stabSpeedX = std::abs(value); }
    void SetStabSpeedY(float value) { stabSpeedY = std::abs(value); }
    void SetSmoothing(Vector2 value);
    void SetInertia(Vector2 value);

private:
    AxisDrive XDrive() const;
    AxisDrive YDrive() const;
    void PlaceAnchor();
    /// In real pixels.
    Vector2 ScreenCenter() const;
    bool IsInZone(Vector2 screen_point) const;
    bool IsInArea(Vector2 screen_point) const;

    bool Heeds(const Gesture& gesture) const;
    bool IsHeldBy(const Gesture& gesture) const;
    void OnTouchStart(const Gesture& gesture);
    void OnTouchDown(const Gesture& gesture);
    void OnTouchUp(const Gesture& gesture);
    void OnSimpleTap(const Gesture& gesture);
    void OnDoubleTap(const Gesture& gesture);
    void LetGo();

    void MoveThumb();
    void Step();
    void UpdateAxis();
    void Raise(MessageName kind);

    void OnEnable() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDisable() override;

    /// By kind of gesture.
    std::array<Subscription, 5> mSubscriptions{};
    Vector2 mScreenSize;  ///< What the anchor was placed for.
};

}  // namespace vyr
