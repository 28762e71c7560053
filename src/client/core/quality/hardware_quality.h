#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/base/shared_object.h"

namespace vyr {

/// The device's facts and the three quality tiers. The scripts fill the tiers' records and choose the tier; services
/// read the record in force at the moment of use.
class HardWareQuality {
public:
    enum class QualityLevelType { Low, Medium, High };

    /// The tuning of one tier. Times are in seconds.
    struct QualityInfo : SharedObject {
        float mCameraClipFar = 120;
        float mTerrainLayerCullDistance = 45;
        float mObjectLayerClipDistance = 35;
        float mMonsterLayerCullDistance = 35;
        float mNPCLayerCullDistance = 35;
        float mStaticEffectLayerCullDistance = 30;
        int32_t mTargetFrameRate = 30;
        int16_t mParticleBalanceCount = 60;
        float mFxUpdateFrequency = 60;         ///< Between passes over the effect templates.
        float mFxTemplateLiveTime = 120;       ///< Of an effect template that nothing uses.
        float mUpdateFrequency = 20;           ///< Between passes over the object cache.
        float mWornTime = 180;                 ///< Idle time after which the object cache shrinks an entry.
        Vector2 mSceneEffectAoiRadis{70, 80};  ///< The enter and leave radii of scene effects.
        int32_t mSceneEffectCount = 20;
        int32_t mPlayerCount = 20;
        int32_t mPlayerWingCount = 20;
        float mMemoryVailRatio = 0.2f;  ///< The UI atlas cache's share of the available memory.
        float mMemoryBaselineRatio = -1;
        int32_t mGCWeightThreshold = 100;
    };

    // The device's facts. Sizes are in megabytes.
    static inline std::string deviceModel;
    static inline std::string processorType;
    static inline int32_t processorCount = 0;
    static inline int32_t cpuCores = 0;
    static inline double processorFreq = 0;
    static inline int32_t systemMemorySize = 0;
    static inline std::string graphicsDeviceName;
    static inline std::string graphicsDeviceVersion;
    static inline int32_t graphicsMemorySize = 0;
    /// No graphics driver tells it.
    static inline int32_t graphicsPixelFillrate = 0;

    /// Reads the device's facts.
    static void Init();
    static void PrintDeviceInfo();
    static std::string GetDeviceHareWareInfo();

    // Levels are clamped to the three tiers.
    /// The tier that suits the device. The frame-rate watchdog moves at most one step below it.
    static void SetFirstQualityLevel(int32_t level);
    /// Puts a tier in force: the engine's preset, the main camera and the memory policy follow.
    static void SetPlayerQualityLevel(int32_t level);
    static QualityLevelType GetFirstQualityLevel() { return mFirstQualityLevel; }
    static QualityLevelType GetPlayerQualityLevel() { return mPlayerQualityLevel; }
    /// Gives the main camera, if there is one, the distances of the tier in force.
    static void SetCameraQuality();

    // The record, which a `shared_ptr` must own, is shared with the caller, not copied.
    static void SetHighQualityInfo(QualityInfo& info);
    static void SetMediumQualityInfo(QualityInfo& info);
    static void SetLowQualityInfo(QualityInfo& info);
    static QualityInfo& GetTierInfo(QualityLevelType tier);
    /// The record of the tier in force.
    static QualityInfo& GetQualityInfo() { return GetTierInfo(mPlayerQualityLevel); }

    static int16_t GetParticleBalanceCount() { return GetQualityInfo().mParticleBalanceCount; }
    static int32_t GetTargetFrameRate() { return GetQualityInfo().mTargetFrameRate; }
    static int32_t GetGCWeightThreshold() { return GetQualityInfo().mGCWeightThreshold; }
    static int32_t GetParseSceneMatCntPerFrame() { return mPlayerQualityLevel == QualityLevelType::Low ? 1 : 2; }

private:
    static inline QualityLevelType mPlayerQualityLevel = QualityLevelType::Low;
    static inline QualityLevelType mFirstQualityLevel = QualityLevelType::Low;
};

std::string_view ToText(HardWareQuality::QualityLevelType tier);

}  // namespace vyr
