// From a finger to the axis and the events. Settings and placement are in "touch_joystick_settings.cpp".

#include "ui/framework/input/joystick/touch_joystick.h"

#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/field_codec.h"
#include "platform/engine/render/display/screen.h"
#include "platform/packages/gestures/touch_gestures.h"
#include "platform/packages/gestures/virtual_screen.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

namespace vyr {
namespace {

/// The thumb's radius at which its picture moves by a unit for each virtual pixel.
constexpr float kPictureTouchSize = 30;
/// The squared offset at which a thumb that glides back has arrived.
constexpr float kRestingOffset = 0.0001f;
// A floor for the divisor in `UpdateAxis`, where a centred thumb would otherwise divide by zero.
constexpr float kLeastOffset = 0.1f;

// A name's position is the value of its `MessageName`, so the two orders must change together.
constexpr std::array<std::string_view, 7> kMessageNames = {
    "On_JoystickMoveStart", "On_JoystickTouchStart", "On_JoystickTouchUp",  "On_JoystickMove",
    "On_JoystickMoveEnd",   "On_JoystickTap",        "On_JoystickDoubleTap"};

size_t IndexOf(TouchJoystick::MessageName kind) {
    const auto index = static_cast<size_t>(kind);
    // A negative kind turns into a huge index and is refused as well.
    if (index >= kMessageNames.size()) throw Error("There is no joystick event of kind {0}", kind);
    return index;
}

// Screen pixels per virtual pixel. Dividing a screen position by this gives a virtual one.
Vector2 ScreenRatios() {
    return {VirtualScreen::XRatio(), VirtualScreen::YRatio()};
}

}  // namespace

// One event per kind serves all joysticks; a listener tells them apart by the `joystick` in the
// record.
Event<const MovingJoystick&>& TouchJoystick::On(MessageName kind) {
    return Immortal<std::array<Event<const MovingJoystick&>, kMessageNames.size()>>()[IndexOf(kind)];
}

std::string_view TouchJoystick::NameOf(MessageName kind) {
    return kMessageNames[IndexOf(kind)];
}

void TouchJoystick::OnEnable() {
    const auto listen = [this](GestureKind kind, void (TouchJoystick::*handler)(const Gesture&)) {
        // The slot is the gesture's kind, which lets `OnDisable` recover the kind from the index.
        mSubscriptions.at(static_cast<size_t>(kind)) =
            TouchGestures::On(kind).Add([self = Handle(this), handler](const Gesture& gesture) {
                // An earlier listener may have switched it off.
                if (self && self->IsRunning()) ((*self).*handler)(gesture);
            });
    };
    listen(GestureKind::TouchStart, &TouchJoystick::OnTouchStart);
    listen(GestureKind::TouchDown, &TouchJoystick::OnTouchDown);
    listen(GestureKind::SimpleTap, &TouchJoystick::OnSimpleTap);
    listen(GestureKind::DoubleTap, &TouchJoystick::OnDoubleTap);
    listen(GestureKind::TouchUp, &TouchJoystick::OnTouchUp);
}

void TouchJoystick::OnDisable() {
    for (size_t kind = 0; kind < mSubscriptions.size(); ++kind) {
        TouchGestures::On(static_cast<GestureKind>(kind)).Remove(mSubscriptions[kind]);
    }
    LetGo();  // It would not hear of the finger's lifting.
}

void TouchJoystick::OnStart() {
    if (!dynamicJoystick) SetJoystickPositionOffset(joystickPositionOffset);
    virtualJoystick = !dynamicJoystick;
    // Shortens the thumb's reach: with a zone of 100 and a thumb of 30, its centre may go 70 out.
    touchSizeCoef = restrictArea ? touchSize : 0;
    startXLocalAngle = XDrive().LocalAngle();
    startYLocalAngle = YDrive().LocalAngle();
    // A thumb of radius 60 gives 0.5, so its picture moves half a unit for each virtual pixel.
    ratio = touchSize > 0 ? kPictureTouchSize / touchSize : 1;
}

// A reserved area matters only to a dynamic stick, which could otherwise appear there.
bool TouchJoystick::Heeds(const Gesture& gesture) const {
    return isActivated && !(dynamicJoystick && gesture.isOverReservedArea);
}

bool TouchJoystick::IsHeldBy(const Gesture& gesture) const {
    return Heeds(gesture) && gesture.fingerIndex == joystickIndex;
}

// A fixed stick takes a finger that lands in its zone. A dynamic one, unless already out, moves
// its centre to a finger that lands in its area.
void TouchJoystick::OnTouchStart(const Gesture& gesture) {
    if (!Heeds(gesture)) return;
    if (!dynamicJoystick) {
        if (!IsInZone(gesture.position)) return;
        joystickIndex = gesture.fingerIndex;
        Raise(MessageName::On_JoystickTouchStart);
    } else if (!virtualJoystick && IsInArea(gesture.position)) {
        const Vector2 place = gesture.position / ScreenRatios();
        virtualJoystick = true;
        // Gestures measure y upwards and the stick downwards: on a virtual screen 640 high, a
        // touch at 100 gives 540.
        joystickCenter = {place.x, VirtualScreen::Height() - place.y};
        SetJoyAnchor(JoystickAnchor::None);
        joystickIndex = gesture.fingerIndex;
    }
}

void TouchJoystick::OnTouchDown(const Gesture& gesture) {
    if (!IsHeldBy(gesture)) return;
    // Leaving the zone counts as lifting the finger, event included. The real lift then no longer
    // matches `joystickIndex` and is ignored.
    if (resetFingerExit && !IsInZone(gesture.position)) return OnTouchUp(gesture);
    // The flags act as 0 or 1, so a disabled axis is gone before the length is limited and takes
    // nothing from the other's reach.
    joystickTouch = (gesture.position - ScreenCenter()) / ScreenRatios() * Vector2(enableXaxis, enableYaxis);
    const float reach = zoneRadius - touchSizeCoef;
    // Shortens the offset but keeps its direction: with a reach of 100, (120, 160) becomes (60,
    // 80).
    if (Length(joystickTouch) > reach) joystickTouch = Normalized(joystickTouch) * reach;
}

void TouchJoystick::OnTouchUp(const Gesture& gesture) {
    // Wherever and whenever the finger lifts: a stick that missed it would stay deflected for good.
    if (gesture.fingerIndex != joystickIndex) return;
    // Done before the event, so listeners find the stick free. The axis is still the last one, as
    // only `UpdateAxis` changes it.
    LetGo();
    if (isActivated) Raise(MessageName::On_JoystickTouchUp);
}

void TouchJoystick::OnSimpleTap(const Gesture& gesture) {
    if (IsHeldBy(gesture)) Raise(MessageName::On_JoystickTap);
}

void TouchJoystick::OnDoubleTap(const Gesture& gesture) {
    if (IsHeldBy(gesture)) Raise(MessageName::On_JoystickDoubleTap);
}

// Leaves `joystickTouch` alone, so that `UpdateAxis` can let the thumb glide back from there. A
// dynamic stick becomes free to appear elsewhere.
void TouchJoystick::LetGo() {
    joystickIndex = kNoFinger;
    if (dynamicJoystick) virtualJoystick = false;
}

void TouchJoystick::OnFixedUpdate() {
    if (useFixedUpdate) Step();
}

void TouchJoystick::OnUpdate() {
    // A dynamic stick needs no new place, since its next finger sets one.
    if (!dynamicJoystick && mScreenSize != Screen::Size()) PlaceAnchor();
    MoveThumb();
    if (!useFixedUpdate) Step();
}

void TouchJoystick::MoveThumb() {
    // A disabled stick passes here until its thumb has been sent home once, and after that does
    // nothing.
    if (!enable && dis == Vector3()) return;
    dis = enable ? Vector3(joystickTouch * ratio, 0) : Vector3();
    if (!touchSprite) return;
    Transform& thumb = touchSprite->GetTransform();
    if (thumb.LocalPosition() != originPos + dis) thumb.SetLocalPosition(originPos + dis);
}

// Runs once per update or fixed update. The axis is compared before and after `UpdateAxis` to find
// where a movement begins and ends.
void TouchJoystick::Step() {
    if (!enable || !isActivated) return;
    const bool was_deflected = joystickAxis != Vector2();
    // Stabilises only while no finger holds the stick or its axis was at rest, so it does not work
    // against an active push.
    if (joystickIndex == kNoFinger || !was_deflected) XDrive().Stabilise(), YDrive().Stabilise();
    if (!dynamicJoystick) joystickCenter = joystickPositionOffset;
    UpdateAxis();

    const bool does_both = interaction == InteractionType::DirectAndEvent;
    const bool drives = does_both || interaction == InteractionType::Direct;
    const bool notifies = does_both || interaction == InteractionType::EventNotification;
    const bool is_deflected = joystickAxis != Vector2();
    if (is_deflected && !was_deflected && notifies) Raise(MessageName::On_JoystickMoveStart);
    // Gravity acts in every step, whether or not the stick is deflected.
    XDrive().Fall(), YDrive().Fall();
    if (is_deflected) {
        // Arms the end event. The first step at rest raises it and sets the flag, so later steps
        // at rest stay silent.
        sendEnd = false;
        if (drives) XDrive().Drive(joystickValue.x), YDrive().Drive(joystickValue.y);
        if (notifies) Raise(MessageName::On_JoystickMove);
    } else if (!std::exchange(sendEnd, true)) {
        Raise(MessageName::On_JoystickMoveEnd);
    }
}

void TouchJoystick::UpdateAxis() {
    if (joystickIndex == kNoFinger) {
        const bool glides = enableSmoothing && LengthSquared(joystickTouch) > kRestingOffset;
        // With a smoothing of 2 and a frame of 0.02 s, each step takes off 4 percent. That alone
        // would never reach zero, hence the snap once the offset is about 0.01.
        joystickTouch = glides ? joystickTouch - joystickTouch * smoothing * Time::DeltaTime() : Vector2();
    }
    const float offset = std::max(Length(joystickTouch), kLeastOffset);
    // The way from the edge of the dead zone to the thumb's limit. With a zone of 100 and a dead
    // zone of 20 it is 80, so a finger 60 out gives a deflection of 0.5.
    const float travel = zoneRadius - deadZone - (restrictArea ? touchSize : 0);
    // A dead zone that fills the whole reach gives no deflection, rather than a division by zero
    // or a negative one.
    const float deflection = travel > 0 ? std::max(offset - deadZone, 0.0f) / travel : 0;
    // Dividing by `offset` leaves the direction, and `deflection` becomes the length: (60, 0) at
    // 0.5 gives (0.5, 0).
    joystickAxis = joystickTouch * (deflection / offset) * Vector2(inverseXAxis ? -1 : 1, inverseYAxis ? -1 : 1);

    const Vector2 target = speed * joystickAxis;
    // With an inertia of 100 and a target of 10, the value goes from 0 to 0.1 and then 0.199. It
    // counts steps, not time, and can trail behind an axis already at zero.
    joystickValue = enableInertia ? joystickValue + (target - joystickValue) / inertia : target;
}

// The record is a member that each event overwrites, so a listener that wants to keep it must copy
// it.
void TouchJoystick::Raise(MessageName kind) {
    if (!IsAlive()) return;  // An earlier event may have destroyed it.
    move.joystickName = Name();
    move.joystickAxis = joystickAxis;
    move.joystickValue = joystickValue;
    move.joystick = this;
    // Broadcasting replaces the shared events, so `JoyStickController` hears nothing from such a
    // stick.
    if (!useBroadcast) return On(kind)(move);
    if (!receiverObject) return YLog::LogError("Joystick : {0} : you must setup receiver sceneobject", Name());

    const Value record = FieldCodec<MovingJoystick>::Encode(move);
    switch (messageMode) {
        case Broadcast::SendMessage: receiverObject->SendMessage(NameOf(kind), record); break;
        case Broadcast::SendMessageUpwards: receiverObject->SendMessageToAncestors(NameOf(kind), record); break;
        case Broadcast::BroadcastMessage: receiverObject->SendMessageToDescendants(NameOf(kind), record); break;
    }
}

}  // namespace vyr
