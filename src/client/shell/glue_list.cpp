/*
 * Turns a list of numbered rows into the fixed table of glue functions that the Lua loader is
 * given. The work happens at compile time: the rows are checked for rising positions, then each is
 * copied to the slot one below its position. Positions that no row names keep a default entry, so
 * the table has its full length whatever the gaps. GlueList then hands out a view of that table
 * without copying it.
 */
#include "client/shell/glue_list.h"

#include <algorithm>
#include <array>

#include "actors/glue/glue.h"
#include "assets/glue/glue.h"
#include "client/core/glue/glue.h"
#include "foundation/glue/glue.h"
#include "fx/glue/glue.h"
#include "online/glue/glue.h"
#include "platform/lua/glue/glue.h"
#include "platform/packages/glue/glue.h"
#include "ui/framework/glue/glue.h"
#include "ui/toolkit/glue/glue.h"
#include "world/glue/glue.h"

namespace vyr {
namespace {

// One class, or one joined group, to register. The position is written out instead of being taken
// from the order of the rows, so a row can be left out without moving those behind it. The gaps
// are 27-28, 33-34, 41-75 and 82: 170 rows fill a table of 210.
struct Row {
    /// From 1. It decides in which frame the class is registered.
    size_t position;
    // Called with the Lua state, like WholeUtilWrap below. It has to be a constant expression,
    // since the table is built by the compiler.
    LuaBinder::LuaBindDelegate glue;
    // May be omitted, as in {1, ProtocalWrap}. Rows from 179 on do name one, either the engine's
    // module or the outer name of a nested class, such as UIRect for UIRect_AnchorPointWrap.
    std::string_view module = {};
};

// A position holds a single function, so the two that share position 88 are joined here and run in
// this order. Giving the second a row of its own would need another position.
void WholeUtilWrap(lua::State& lua) {
    UtilWrap(lua);
    UtilScriptPathsWrap(lua);
}

// clang-format off
constexpr Row kRows[] = {
    {1, ProtocalWrap},
    {2, StaticCommondWrap},
    {3, UIEventListenerWrap},
    {4, ObjectCommonWrap},
    {5, EventDelegateWrap},
    {6, TouchGesturesWrap},
    {7, TouchJoystickWrap},
    {8, JoyStickControllerWrap},
    {9, UploadFileWrap},
    {10, UIRectWrap},
    {11, UIWidgetWrap},
    {12, UILabelWrap},
    {13, UIBasicSpriteWrap},
    {14, UISpriteWrap},
    {15, UIRootWrap},
    {16, UIFontWrap},
    {17, VelaToolsWrap},
    {18, UIButtonWrap},
    {19, UIPanelWrap},
    {20, UICameraWrap},
    {21, UIInputWrap},
    {22, UIAnchorWrap},
    {23, UIGridWrap},
    {24, UIProgressBarWrap},
    {25, UISliderWrap},
    {26, UIScrollBarWrap},
    // 27-28: kinds of widget that the toolkit does not have
    {29, UITextureWrap},
    {30, UIPolygonWrap},
    {31, UIDrawCallWrap},
    {32, VelaTextWrap},
    {35, UITweenerWrap},
    {36, TweenPositionWrap},
    {37, TweenScaleWrap},
    {38, TweenRotationWrap},
    {39, TweenAlphaWrap},
    {40, TweenColorWrap},
    // 41-75: kinds of widget that the toolkit does not have
    {76, UIScrollViewWrap},
    {77, UIDragScrollViewWrap},
    {78, SpringPanelWrap},
    {79, UIRichlabelWrap},
    {80, ExUIButtonWrap},
    {81, UIExFrameASpriteWrap},
    {83, UIHelperWrap},
    {84, UIDepthHelperWrap},
    {85, UIFadeInOutPanelWrap},
    {86, HUDTextWrap},
    {87, BlurScreenWrap},
    {88, WholeUtilWrap},
    {89, LuaHelperWrap},
    {90, NetManagerWrap},
    {91, YLogWrap},
    {92, GameUIManagerWrap},
    {93, UIResourceManagerWrap},
    {94, VDeviceWrap},
    {95, ModelDataWrap},
    {96, ModelDataManagerWrap},
    {97, FxStickModeWrap},
    {98, HardWareQualityWrap},
    {99, ModelRotateHelpWrap},
    {100, CompoHelperWrap},
    {101, HttpManagerWrap},
    {102, AttachFxBuildInfoWrap},
    {103, AttachedFXWrap},
    {104, CSceneFxManagerWrap},
    {105, FxManagerWrap},
    {106, SceneFxWrap},
    {107, VisualPropertyInfoWrap},
    {108, TerrainHelperWrap},
    {109, PoolManagerWrap},
    {110, ShaderManagerWrap},
    {111, GlobalWindManagerWrap},
    {112, RainManageWrap},
    {113, CharacterShadowWrap},
    {114, SyncResLoaderWrap},
    {115, InputEventManagerWrap},
    {116, AvatarManagerWrap},
    {117, MyAvatarWrap},
    {118, ImageEffectManagerWrap},
    {119, MapInstanceWrap},
    {120, AoiWrap},
    {121, SceneShotcutWrap},
    {122, NoticePushWrap},
    {123, JPushHelperWrap},
    {124, ReYunTrackHelperWrap},
    {125, GoogleAdsWrap},
    {126, MiPushHelperWrap},
    {127, ImagePickerWrap},
    {128, LocationServiceWrap},
    {129, WXVoiceHelperWrap},
    {130, SoundRecorderWrap},
    {131, IflytekVoiceHelperWrap},
    {132, UIFollowTargetWrap},
    {133, SmoothModuleWrap},
    {134, StatHelperWrap},
    {135, PlatformSDKWrap},
    {136, UIScrollViewContentWrap},
    {137, GearsManagerWrap},
    {138, LevelZipManagerWrap},
    {139, LevelPackManagerWrap},
    {140, UILoadPanelWrap},
    {141, soundManagerWrap},
    {142, CamerapathControllerWrap},
    {143, CameraPathWrap},
    {144, CameraPathAnimatorWrap},
    {145, CameraFacingBillboardWrap},
    {146, UIAtlasWrap},
    {147, AsyncResLoaderWrap},
    {148, AStarPointWrap},
    {149, ModelEffectManagerWrap},
    {150, ModelTransparentEffectWrap},
    {151, Singleton_NetManagerWrap},
    {152, Singleton_VDeviceWrap},
    {153, Singleton_ModelDataManagerWrap},
    {154, Singleton_CSceneFxManagerWrap},
    {155, Singleton_FxManagerWrap},
    {156, Singleton_ShaderManagerWrap},
    {157, Singleton_InputEventManagerWrap},
    {158, Singleton_AvatarManagerWrap},
    {159, Singleton_MapInstanceWrap},
    {160, Singleton_AoiWrap},
    {161, Singleton_SceneShotcutWrap},
    {162, Singleton_JPushHelperWrap},
    {163, Singleton_ReYunTrackHelperWrap},
    {164, Singleton_GoogleAdsWrap},
    {165, Singleton_MiPushHelperWrap},
    {166, Singleton_ImagePickerWrap},
    {167, Singleton_LocationServiceWrap},
    {168, Singleton_WXVoiceHelperWrap},
    {169, Singleton_SoundRecorderWrap},
    {170, Singleton_IflytekVoiceHelperWrap},
    {171, Singleton_CookieManagerSpace_CookieManagerWrap},
    {172, Singleton_SmoothModuleWrap},
    {173, Singleton_PlatformSDKWrap},
    {174, Singleton_GearsManagerWrap},
    {175, Singleton_LevelZipManagerWrap},
    {176, Singleton_LevelPackManagerWrap},
    {177, Singleton_soundManagerWrap},
    {178, Singleton_ModelEffectManagerWrap},
    {179, SceneObjectWrap, kEngineModule},
    {180, TimeWrap, kEngineModule},
    {181, SystemInfoWrap, kEngineModule},
    {182, ComponentWrap, kEngineModule},
    {183, ObjectWrap, kEngineModule},
    {184, TransformWrap, kEngineModule},
    {185, ResourcesWrap, kEngineModule},
    {186, TextAssetWrap, kEngineModule},
    {187, ScenesWrap, kEngineModule},
    {188, ApplicationWrap, kEngineModule},
    {189, KeyframeWrap, kEngineModule},
    {190, AnimationCurveWrap, kEngineModule},
    {191, RenderSettingsWrap, kEngineModule},
    {192, LightWrap, kEngineModule},
    {193, PhysicsWrap, kEngineModule},
    {194, RigidBodyWrap, kEngineModule},
    {195, CameraWrap, kEngineModule},
    {196, FontWrap, kEngineModule},
    {197, ScreenWrap, kEngineModule},
    {198, ShaderWrap, kEngineModule},
    {199, MaterialWrap, kEngineModule},
    {200, ColliderWrap, kEngineModule},
    {201, BoxColliderWrap, kEngineModule},
    {202, TextureBaseWrap, kEngineModule},
    {203, Texture2DWrap, kEngineModule},
    {204, Matrix4x4Wrap, kEngineModule},
    {205, CookieManagerSpace_CookieManagerWrap, "CookieManagerSpace"},
    {206, StatManager_PerformanceModuleWrap, "StatManager"},
    {207, UIRect_AnchorPointWrap, "UIRect"},
    {208, ModelData_AnimCBObjectWrap, "ModelData"},
    {209, HardWareQuality_QualityInfoWrap, "HardWareQuality"},
    {210, FxManager_EffectMatDependInfoWrap, "FxManager"},
};
// clang-format on

static_assert(std::ranges::adjacent_find(kRows, std::ranges::greater_equal(), &Row::position) == std::end(kRows),
              "positions must rise");

// Expands the rows into one entry for each position. The check above rejects equal positions as
// well as falling ones; without it, a second row with the same number would silently overwrite the
// first in this loop. A class added at the end needs position 211, and kGlueListLength must then
// be raised to match.
constexpr auto kEntries = [] {
    // Slots that the loop does not reach keep what Entry's own default initializers give them. A
    // constexpr result may hold no uninitialized value, so a member added to Entry needs a default
    // too.
    std::array<LuaBinder::Entry, kGlueListLength> entries;
    // Positions count from 1 and indexes from 0: {29, UITextureWrap} goes to index 28, while
    // indexes 26 and 27 stay default. The checked access matters here, because an index out of
    // range stops the compilation. Position 211 would ask for index 210, and position 0 would wrap
    // round to the largest size_t.
    for (const Row& row : kRows) entries.at(row.position - 1) = {row.glue, row.module};
    return entries;
}();

}  // namespace

// The view is of static data, so it stays valid for the whole run and nobody has to free it. Its
// length is 210 with the gaps included, so whoever walks it also meets the default entries. Both
// vClientProxy and UITestMain pass it to LuaLoader::Init.
std::span<const LuaBinder::Entry> GlueList() {
    return kEntries;
}

}  // namespace vyr
