/*
 * Gathers the device's facts, holds one tuning record for each tier and applies the chosen tier to
 * the engine. A level is clamped and stored, then its record is pushed out in turn to the engine's
 * preset, the main camera and the collection threshold. Records are replaced whole through shared
 * pointers. Values that were pushed out do not follow later edits of a record; they change when
 * the tier or the camera's quality is set again.
 */
#include "client/core/quality/hardware_quality.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/core/config/common_const.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/log/ylog.h"
#include "platform/base/immortal.h"
#include "platform/base/text.h"
#include "platform/engine/render/display/quality_settings.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/system/system_info.h"
#include "platform/host/engine3d_helper.h"

namespace vyr {
namespace {

using Tier = HardWareQuality::QualityLevelType;
using QualityInfo = HardWareQuality::QualityInfo;

// Each tier begins with a default record, so `GetTierInfo` has something to dereference before the
// scripts supply their own.
struct TierRecords {
    std::shared_ptr<QualityInfo> mLowQuality = std::make_shared<QualityInfo>();
    std::shared_ptr<QualityInfo> mMediumQuality = std::make_shared<QualityInfo>();
    std::shared_ptr<QualityInfo> mHighQuality = std::make_shared<QualityInfo>();
};

// Returns the pointer itself by reference, so that the setters can replace the record through it.
// Any value but `High` and `Medium` ends at the low record.
std::shared_ptr<QualityInfo>& RecordOf(Tier tier) {
    TierRecords& records = Immortal<TierRecords>();
    return tier == Tier::High     ? records.mHighQuality
           : tier == Tier::Medium ? records.mMediumQuality
                                  : records.mLowQuality;
}

Tier ClampToTier(int32_t level) {
    // Clamping comes before the cast, so the result is one of the three tiers: -1 becomes `Low`
    // and 9 becomes `High`.
    return static_cast<Tier>(std::clamp(level, static_cast<int32_t>(Tier::Low), static_cast<int32_t>(Tier::High)));
}

// Built from the static facts on each call, so the lines show empty names and zeros until `Init`
// has run.
std::array<std::string, 4> DeviceLines() {
    using Q = HardWareQuality;
    return {
        Format("This Device's cpuName = {0}, devcieModel = {1}", Q::processorType, Q::deviceModel),
        Format("processorCount = {0}, cpuCores = {1}, processorFreq = {2:F2}(MHz)", Q::processorCount, Q::cpuCores,
               Q::processorFreq),
        Format("graphicsDeviceName = {0}, graphicsDeviceVersion = {1}, graphicsPixelFillrate = {2}",
               Q::graphicsDeviceName, Q::graphicsDeviceVersion, Q::graphicsPixelFillrate),
        Format("systemMemorySize = {0}, graphicsMemorySize = {1}", Q::systemMemorySize, Q::graphicsMemorySize),
    };
}

}  // namespace

std::string_view ToText(Tier tier) {
    return tier == Tier::High ? "High" : tier == Tier::Medium ? "Medium" : "Low";
}

// Can be run again: it overwrites each fact except `graphicsPixelFillrate`, which it leaves alone.
void HardWareQuality::Init() {
    const SystemInfo& system = SystemInfo::Current();
    deviceModel = system.device_model;
    processorType = system.processor_type;
    processorCount = system.processor_count;
    cpuCores = Engine3DHelper::getNumberOfCPUCores();
    processorFreq = Engine3DHelper::getCPUMaxFreqKHz() / 1024.0;
    systemMemorySize = system.system_memory_mb;
    graphicsDeviceName = system.graphics_device_name;
    graphicsDeviceVersion = system.graphics_device_version;
    graphicsMemorySize = system.graphics_memory_mb;
}

void HardWareQuality::PrintDeviceInfo() {
    for (const std::string& line : DeviceLines()) YLog::Log(line);
}

std::string HardWareQuality::GetDeviceHareWareInfo() {
    return Join(DeviceLines(), "\n");
}

// Stores and logs the level; nothing in the engine changes until `SetPlayerQualityLevel` is
// called.
void HardWareQuality::SetFirstQualityLevel(int32_t level) {
    mFirstQualityLevel = ClampToTier(level);
    YLog::Log("---------FirstQualityLevel: {0} -level ---------------", mFirstQualityLevel);
}

void HardWareQuality::SetPlayerQualityLevel(int32_t level) {
    // Stored before the steps below, because `SetCameraQuality` and `GetGCWeightThreshold` find
    // their record through this member. Set later, they would apply the previous tier's values.
    mPlayerQualityLevel = ClampToTier(level);
    YLog::Log("---------PlayerQualityLevel: {0} -level ---------------", mPlayerQualityLevel);
    // A failure skips the steps after it and is logged as a warning, but the new level stays in
    // force.
    try {
        QualitySettings::SetLevel(static_cast<int>(mPlayerQualityLevel));
        SetCameraQuality();
        MemoryPolicy::SetGCWeightThreshold(GetGCWeightThreshold());
    } catch (const std::exception& failure) {
        YLog::LogWarning(failure.what());
    }
}

void HardWareQuality::SetCameraQuality() {
    Camera* camera = Camera::Main();
    // Having no camera is not an error, and a level change goes on to its next step. A camera that
    // appears later gets these distances when this runs again.
    if (!camera) return;
    const QualityInfo& info = GetQualityInfo();
    camera->SetFarClipPlane(info.mCameraClipFar);

    const std::pair<int, float> culled_layers[] = {{CommonConst::TerrainLayer, info.mTerrainLayerCullDistance},
                                                   {CommonConst::EffectLayer, info.mStaticEffectLayerCullDistance},
                                                   {CommonConst::MonsterLayer, info.mMonsterLayerCullDistance},
                                                   {CommonConst::NpcLayer, info.mNPCLayerCullDistance},
                                                   {CommonConst::ItemLayer, info.mObjectLayerClipDistance}};
    // Starts from the camera's present distances, so layers that are not listed above keep theirs.
    std::vector<float> distances = camera->LayerCullDistances();
    for (const auto& [layer, distance] : culled_layers) {
        // The layer number is used as an index, so a negative one has to be skipped.
        if (layer >= 0) distances[layer] = distance;
    }
    camera->SetLayerCullDistances(distances);
}

void HardWareQuality::SetHighQualityInfo(QualityInfo& info) {
    // The tier becomes a co-owner of the caller's record, and the old record goes away with its
    // last owner.
    RecordOf(Tier::High) = Share(&info);
}

void HardWareQuality::SetMediumQualityInfo(QualityInfo& info) {
    RecordOf(Tier::Medium) = Share(&info);
}

void HardWareQuality::SetLowQualityInfo(QualityInfo& info) {
    RecordOf(Tier::Low) = Share(&info);
}

QualityInfo& HardWareQuality::GetTierInfo(Tier tier) {
    // The reference owns nothing. Fetch it again after a setter has run, since the old record may
    // be gone by then.
    return *RecordOf(tier);
}

}  // namespace vyr
