#pragma once

#include <string>

#include "platform/engine/physics/character_controller.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/framework/input/joystick/axis_drive.h"

namespace vyr {

/// What content and scripts set on a `TouchJoystick`. Writing one of these has no side effect.
struct JoystickSettings {
    enum class JoystickAnchor {
        None,
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class DynamicArea { FullScreen, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
    /// `Include` neither drives nor raises move events: scripts read the value themselves.
    enum class InteractionType { Direct, Include, EventNotification, DirectAndEvent };
    enum class Broadcast { SendMessage, SendMessageUpwards, BroadcastMessage };

    bool enable = true;       ///< Off: it takes fingers but gives no axis, and the thumb rests.
    bool isActivated = true;  ///< Off: it takes no fingers either.
    bool useFixedUpdate = false;

    // Where it is, in pixels of the virtual screen with y downwards.
    bool dynamicJoystick = false;  ///< It appears where a finger lands in `area`.
    DynamicArea area = DynamicArea::FullScreen;
    JoystickAnchor joyAnchor = JoystickAnchor::LowerLeft;
    Vector2 joystickPositionOffset;
    float zoneRadius = 100;
    float touchSize = 30;  ///< The thumb's radius.
    float deadZone = 20;
    bool restrictArea = false;     ///< Keeps the whole thumb inside the zone.
    bool resetFingerExit = false;  ///< A finger that leaves the zone lets go.

    // From the finger to the value.
    Vector2 speed;  ///< The value at full deflection.
    bool enableXaxis = true;
    bool enableYaxis = true;
    bool inverseXAxis = false;
    bool inverseYAxis = false;
    bool enableSmoothing = false;  ///< The thumb glides back after its release.
    Vector2 smoothing{2, 2};
    bool enableInertia = false;  ///< The value goes 1 / `inertia` of the way in each update.
    Vector2 inertia{100, 100};

    // Who hears of it.
    InteractionType interaction = InteractionType::EventNotification;
    bool useBroadcast = false;  ///< Events go to `receiverObject` as messages instead.
    Broadcast messageMode = Broadcast::SendMessage;
    Handle<SceneObject> receiverObject;

    // What the x axis drives directly; see `AxisDrive`.
    Handle<Transform> xAxisTransform;
    Handle<CharacterController> xAxisCharacterController;
    float xAxisGravity = 0;
    PropertiesInfluenced xTI = PropertiesInfluenced::Rotate;
    AxisInfluenced xAI = AxisInfluenced::X;
    bool enableXClamp = false;
    float clampXMax = 0;
    float clampXMin = 0;
    bool enableXAutoStab = false;
    float thresholdX = 0.01f;
    float stabSpeedX = 20;

    // What the y axis drives directly; see `AxisDrive`.
    Handle<Transform> yAxisTransform;
    Handle<CharacterController> yAxisCharacterController;
    float yAxisGravity = 0;
    PropertiesInfluenced yTI = PropertiesInfluenced::Rotate;
    AxisInfluenced yAI = AxisInfluenced::X;
    bool enableYClamp = false;
    float clampYMax = 0;
    float clampYMin = 0;
    bool enableYAutoStab = false;
    float thresholdY = 0.01f;
    float stabSpeedY = 20;

    // Kept for the scripts: the stick draws nothing itself.
    bool isShow = false;
    bool isOperate = false;
    bool showDebugRadius = false;
    bool isUseGuiLayout = true;
    bool showZone = true;
    bool showTouch = true;
    bool showDeadZone = false;
    bool showProperties = false;
    bool showInteraction = false;
    bool showAppearance = false;
    bool showPosition = false;
    int guiDepth = 0;
    Ref<Texture> areaTexture;
    Ref<Texture> touchTexture;
    Ref<Texture> deadTexture;
    Color areaColor = kWhite;
    Color scilentColor{1, 1, 1, 0.5f};
    Color noActiveColor{1, 1, 1, 0.2f};
    Color touchColor = kWhite;
    std::string areaTexturePath = "textures/joy_stick_bg.png";
    std::string touchTexturePath = "textures/joy_stick.png";
    Rect areaTextureRect;
    Rect touchTextureRect;
    bool isAreaRect = false;
    bool isTouchRect = false;

    /// Calls `visit` with the name of each and a pointer to it.
    static void ForEachSetting(auto&& visit) {
        using Self = JoystickSettings;
        visit("enable", &Self::enable);
        visit("isActivated", &Self::isActivated);
        visit("useFixedUpdate", &Self::useFixedUpdate);
        visit("dynamicJoystick", &Self::dynamicJoystick);
        visit("area", &Self::area);
        visit("joyAnchor", &Self::joyAnchor);
        visit("joystickPositionOffset", &Self::joystickPositionOffset);
        visit("zoneRadius", &Self::zoneRadius);
        visit("touchSize", &Self::touchSize);
        visit("deadZone", &Self::deadZone);
        visit("restrictArea", &Self::restrictArea);
        visit("resetFingerExit", &Self::resetFingerExit);
        visit("speed", &Self::speed);
        visit("enableXaxis", &Self::enableXaxis);
        visit("enableYaxis", &Self::enableYaxis);
        visit("inverseXAxis", &Self::inverseXAxis);
        visit("inverseYAxis", &Self::inverseYAxis);
        visit("enableSmoothing", &Self::enableSmoothing);
        visit("smoothing", &Self::smoothing);
        visit("enableInertia", &Self::enableInertia);
        visit("inertia", &Self::inertia);
        visit("interaction", &Self::interaction);
        visit("useBroadcast", &Self::useBroadcast);
        visit("messageMode", &Self::messageMode);
        visit("receiverObject", &Self::receiverObject);
        visit("xAxisTransform", &Self::xAxisTransform);
        visit("xAxisCharacterController", &Self::xAxisCharacterController);
        visit("xAxisGravity", &Self::xAxisGravity);
        visit("xTI", &Self::xTI);
        visit("xAI", &Self::xAI);
        visit("enableXClamp", &Self::enableXClamp);
        visit("clampXMax", &Self::clampXMax);
        visit("clampXMin", &Self::clampXMin);
        visit("enableXAutoStab", &Self::enableXAutoStab);
        visit("thresholdX", &Self::thresholdX);
        visit("stabSpeedX", &Self::stabSpeedX);
        visit("yAxisTransform", &Self::yAxisTransform);
        visit("yAxisCharacterController", &Self::yAxisCharacterController);
        visit("yAxisGravity", &Self::yAxisGravity);
        visit("yTI", &Self::yTI);
        visit("yAI", &Self::yAI);
        visit("enableYClamp", &Self::enableYClamp);
        visit("clampYMax", &Self::clampYMax);
        visit("clampYMin", &Self::clampYMin);
        visit("enableYAutoStab", &Self::enableYAutoStab);
        visit("thresholdY", &Self::thresholdY);
        visit("stabSpeedY", &Self::stabSpeedY);
        visit("isShow", &Self::isShow);
        visit("isOperate", &Self::isOperate);
        visit("showDebugRadius", &Self::showDebugRadius);
        visit("isUseGuiLayout", &Self::isUseGuiLayout);
        visit("showZone", &Self::showZone);
        visit("showTouch", &Self::showTouch);
        visit("showDeadZone", &Self::showDeadZone);
        visit("showProperties", &Self::showProperties);
        visit("showInteraction", &Self::showInteraction);
        visit("showAppearance", &Self::showAppearance);
        visit("showPosition", &Self::showPosition);
        visit("guiDepth", &Self::guiDepth);
        visit("areaTexture", &Self::areaTexture);
        visit("touchTexture", &Self::touchTexture);
        visit("deadTexture", &Self::deadTexture);
        visit("areaColor", &Self::areaColor);
        visit("scilentColor", &Self::scilentColor);
        visit("noActiveColor", &Self::noActiveColor);
        visit("touchColor", &Self::touchColor);
        visit("areaTexturePath", &Self::areaTexturePath);
        visit("touchTexturePath", &Self::touchTexturePath);
        visit("areaTextureRect", &Self::areaTextureRect);
        visit("touchTextureRect", &Self::touchTextureRect);
        visit("isAreaRect", &Self::isAreaRect);
        visit("isTouchRect", &Self::isTouchRect);
    }
};

}  // namespace vyr
