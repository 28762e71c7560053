/*
 * Exposes the quality tiers, the device's facts and the frame-rate module to scripts. A script can
 * construct a `QualityInfo`, fill its fields and hand it to a tier, then choose the tier by
 * number. The tier getters return references to the shared records, not copies, so a write through
 * one changes the record that C++ code reads.
 */
#include "client/core/glue/glue.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/quality/smooth_module.h"
#include "foundation/glue/singleton_glue.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

using Tier = HardWareQuality::QualityLevelType;
using QualityInfo = HardWareQuality::QualityInfo;

// The tier is a template argument because the property getter is passed as a function that takes
// none. The record is looked up on each call, so the getter follows a record that a setter has
// replaced.
template <Tier tier>
QualityInfo& InfoOf() {
    return HardWareQuality::GetTierInfo(tier);
}

}  // namespace

void HardWareQualityWrap(lua::State& lua) {
    // Assigning `mHighQuality` runs the same setter as `SetHighQualityInfo`, so either way the
    // whole record is replaced, not its fields one by one. Neither applies the new values: the
    // camera and the collection threshold take them when `SetPlayerQualityLevel` runs next, while
    // getters such as `GetTargetFrameRate` see them at once if that tier is in force. The device
    // fields hold empty strings and zeros until `Init` has run.
    lua.Library("HardWareQuality")
        .Function("Init", &HardWareQuality::Init)
        .Function("PrintDeviceInfo", &HardWareQuality::PrintDeviceInfo)
        .Function("GetDeviceHareWareInfo", &HardWareQuality::GetDeviceHareWareInfo)
        .Function("SetFirstQualityLevel(level)", &HardWareQuality::SetFirstQualityLevel)
        .Function("SetPlayerQualityLevel(level)", &HardWareQuality::SetPlayerQualityLevel)
        .Function("GetFirstQualityLevel", &HardWareQuality::GetFirstQualityLevel)
        .Function("GetPlayerQualityLevel", &HardWareQuality::GetPlayerQualityLevel)
        .Function("SetCameraQuality", &HardWareQuality::SetCameraQuality)
        .Function("SetHighQualityInfo(info)", &HardWareQuality::SetHighQualityInfo)
        .Function("SetMediumQualityInfo(info)", &HardWareQuality::SetMediumQualityInfo)
        .Function("SetLowQualityInfo(info)", &HardWareQuality::SetLowQualityInfo)
        .Function("GetQualityInfo", &HardWareQuality::GetQualityInfo)
        .Function("GetParticleBalanceCount", &HardWareQuality::GetParticleBalanceCount)
        .Function("GetTargetFrameRate", &HardWareQuality::GetTargetFrameRate)
        .Function("GetGCWeightThreshold", &HardWareQuality::GetGCWeightThreshold)
        .Function("GetParseSceneMatCntPerFrame", &HardWareQuality::GetParseSceneMatCntPerFrame)
        .StaticProperty("mHighQuality", &InfoOf<Tier::High>, &HardWareQuality::SetHighQualityInfo)
        .StaticProperty("mMediumQuality", &InfoOf<Tier::Medium>, &HardWareQuality::SetMediumQualityInfo)
        .StaticProperty("mLowQuality", &InfoOf<Tier::Low>, &HardWareQuality::SetLowQualityInfo)
        .StaticField("deviceModel", &HardWareQuality::deviceModel)
        .StaticField("processorType", &HardWareQuality::processorType)
        .StaticField("processorCount", &HardWareQuality::processorCount)
        .StaticField("cpuCores", &HardWareQuality::cpuCores)
        .StaticField("processorFreq", &HardWareQuality::processorFreq)
        .StaticField("systemMemorySize", &HardWareQuality::systemMemorySize)
        .StaticField("graphicsDeviceName", &HardWareQuality::graphicsDeviceName)
        .StaticField("graphicsDeviceVersion", &HardWareQuality::graphicsDeviceVersion)
        .StaticField("graphicsMemorySize", &HardWareQuality::graphicsMemorySize)
        .StaticField("graphicsPixelFillrate", &HardWareQuality::graphicsPixelFillrate);
}

void HardWareQuality_QualityInfoWrap(lua::State& lua) {
    // A new record starts with the defaults of the C++ struct, such as a far plane of 120 and 30
    // frames per second, so a script need only set what differs. A member added to the struct
    // stays out of the scripts' reach until it gets a line here. `mParticleBalanceCount` is 16
    // bits wide and holds at most 32767.
    lua.Class<QualityInfo>("QualityInfo")
        .Constructor<>()
        .Field("mCameraClipFar", &QualityInfo::mCameraClipFar)
        .Field("mTerrainLayerCullDistance", &QualityInfo::mTerrainLayerCullDistance)
        .Field("mObjectLayerClipDistance", &QualityInfo::mObjectLayerClipDistance)
        .Field("mMonsterLayerCullDistance", &QualityInfo::mMonsterLayerCullDistance)
        .Field("mNPCLayerCullDistance", &QualityInfo::mNPCLayerCullDistance)
        .Field("mStaticEffectLayerCullDistance", &QualityInfo::mStaticEffectLayerCullDistance)
        .Field("mTargetFrameRate", &QualityInfo::mTargetFrameRate)
        .Field("mParticleBalanceCount", &QualityInfo::mParticleBalanceCount)
        .Field("mFxUpdateFrequency", &QualityInfo::mFxUpdateFrequency)
        .Field("mFxTemplateLiveTime", &QualityInfo::mFxTemplateLiveTime)
        .Field("mUpdateFrequency", &QualityInfo::mUpdateFrequency)
        .Field("mWornTime", &QualityInfo::mWornTime)
        .Field("mSceneEffectAoiRadis", &QualityInfo::mSceneEffectAoiRadis)
        .Field("mSceneEffectCount", &QualityInfo::mSceneEffectCount)
        .Field("mPlayerCount", &QualityInfo::mPlayerCount)
        .Field("mPlayerWingCount", &QualityInfo::mPlayerWingCount)
        .Field("mMemoryVailRatio", &QualityInfo::mMemoryVailRatio)
        .Field("mMemoryBaselineRatio", &QualityInfo::mMemoryBaselineRatio)
        .Field("mGCWeightThreshold", &QualityInfo::mGCWeightThreshold);
}

void SmoothModuleWrap(lua::State& lua) {
    // Scripts reach the shared module as `GetInstance`, although the C++ function is called
    // `Instance`.
    lua.Class<SmoothModule>("SmoothModule")
        .Base("Singleton_SmoothModule")
        .Constructor<>()
        .Function("GetInstance", &SmoothModule::Instance)
        .Method("SetSmoothFpsConfig(highMediumDivide, mediumLowDivide)", &SmoothModule::SetSmoothFpsConfig)
        .Method("GetSmoothLevel", &SmoothModule::GetSmoothLevel)
        .Method("GetLastAveFps", &SmoothModule::GetLastAveFps);
}

void Singleton_SmoothModuleWrap(lua::State& lua) {
    // Has to be the same name that `SmoothModuleWrap` gives as its base.
    SingletonWrap<SmoothModule>(lua, "Singleton_SmoothModule");
}

}  // namespace vyr
