#pragma once

#include <optional>
#include <string>

#include "foundation/common/singleton.h"
#include "platform/host/engine3d_helper.h"

namespace vyr {

enum class Platform { WINDOWS = 0, ANDROID = 3, IPHONE = 4, IPAD = 5, UNKNOW = 6 };

/// Where scripts and client ask about the device. A failure of the host reaches the caller as an `Error`.
/// Main thread only.
class VDevice : public Singleton<VDevice> {
public:
    /// Set at the game's first start, so that its steps are reported.
    bool NeedHollinLog = false;

    // Identity. The platform is the same on every machine, since resource paths depend on it.
    Platform getTargetPlatform() const { return Platform::ANDROID; }
    std::string GetPlatForm() const;
    std::string getDeviceSystemInfo() const { return Engine3DHelper::getDeviceSystemInfo(); }
    std::string getDeviceModel() const;
    HostText getDeviceId() const { return Engine3DHelper::getDeviceId(); }
    HostText getSingleDeviceId() const { return Engine3DHelper::getSingleDeviceId(); }
    HostText getMacAddress() const { return Engine3DHelper::getMacAddress(); }
    HostText getSdkVersion() const { return Engine3DHelper::getSdkVersion(); }
    HostText GetManufacturer() const { return Engine3DHelper::getManufacturer(); }
    HostText GetPackageName() const { return Engine3DHelper::getPackageName(); }
    HostText getChannelId() const;
    int GetBatteryLevel() const { return Engine3DHelper::getBatteryLevel(); }

    // Memory, in megabytes.
    int GetUsedMemory() const;
    float getNativeHeapAllocateSize() const { return Engine3DHelper::getNativeHeapAllocateSize(); }
    float getNativeHeapSize() const { return Engine3DHelper::getNativeHeapSize(); }
    float getNativeHeapFreeSize() const { return Engine3DHelper::getNativeHeapFreeSize(); }
    /// The first answer holds for the whole run.
    bool IsIos512M() const;

    // Network.
    bool isWifiConnected() const { return Engine3DHelper::isWifiConnected(); }
    bool is2GConnected() const { return Engine3DHelper::is2GConnected(); }
    bool is3GConnected() const { return Engine3DHelper::is3GConnected(); }
    bool is4GConnected() const { return Engine3DHelper::is4GConnected(); }

    // Screen.
    Vector2 getScreenSize() const { return Engine3DHelper::getScreenSize(); }
    Vector2 getScreenPhysicsSize() const { return Engine3DHelper::getScreenPhysicsSize(); }
    double getScreenInches() const { return Engine3DHelper::getScreenInches(); }
    int getDPI() const { return Engine3DHelper::getDPI(); }

    // Files and resources.
    /// Ends with "/".
    std::string getCachePath() const;
    std::string getWriteablePath(const std::string& url) const;
    bool IsFileExist(const std::string& fileName) const;
    /// Makes the folder that will hold `file`, a path under the writable folder. A failure is logged.
    bool CreateDictionary(const std::string& file) const;
    int GetLocalResVersion() const;
    int GetResLevel() const;

    // Services.
    void jumpToLink(const std::string& url) const { Engine3DHelper::jumpToLink(url); }
    void OpenBowser(const std::string& url) const;
    void CopyToClipBoard(const std::string& text) const { Engine3DHelper::copyToClipBoard(text); }
    HostText GetTextFormClipBoard() const { return Engine3DHelper::getTextFormClipBoard(); }
    /// Hands a picture file to the device's photo library.
    void UpdateLibrary(const std::string& fileName) const;
    /// Uploads the previous run's log, once in a run.
    void PostUploadLog(const std::string& platUserName) const;
};

/// What a platform's own native library would answer. This platform has none.
struct PlatformInterface {
    static int GetUsedMemory() { return 0; }
};

}  // namespace vyr
