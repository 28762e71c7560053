/*
 * Answers questions about the device by asking whichever part knows: the engine for the model and
 * folders, `PlatformSDK` for the channel, `ResService` for resource versions, and
 * `PlatformMsgHandler` for the log upload. The methods here keep no state of their own, apart from
 * the one remembered answer in `IsIos512M`.
 */
#include "online/platform/vdevice.h"

#include "client/core/quality/hardware_quality.h"
#include "foundation/common/util.h"
#include "online/platform/platform_msg_handler.h"
#include "online/platform/platform_sdk.h"
#include "online/update/res_service.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/engine/system/system_info.h"

namespace vyr {

std::string VDevice::GetPlatForm() const {
    return std::string(Application::kPlatformWord);
}

std::string VDevice::getDeviceModel() const {
    return SystemInfo::Current().device_model;
}

HostText VDevice::getChannelId() const {
    constexpr int kChannelIdKey = 3;
    // The answer is the call's own return value, so no script callback is named and 0 is passed.
    return PlatformSDK::Instance().CallPlatformFunc(kChannelIdKey, "", 0);
}

int VDevice::GetUsedMemory() const {
    return ToInt(getNativeHeapAllocateSize());
}

bool VDevice::IsIos512M() const {
    // The lambda runs on the first call only, so `systemMemorySize` must be filled in by then: an
    // answer taken too early would stay. A size of 512 passes the test, 513 does not.
    static const bool kAnswer = [this] {
        if (GetPlatForm() != "ios" || HardWareQuality::systemMemorySize > 512) return false;
        YLog::Log("Device is iOS 512M ,platform = {0}, systemMemorySize = {1}", GetPlatForm(),
                  HardWareQuality::systemMemorySize);
        return true;
    }();
    return kAnswer;
}

std::string VDevice::getCachePath() const {
    return Application::CacheFolder() + "/";
}

std::string VDevice::getWriteablePath(const std::string& url) const {
    return Util::GetWritablePath(url);
}

bool VDevice::IsFileExist(const std::string& fileName) const {
    return FileExists(fileName);
}

bool VDevice::CreateDictionary(const std::string& file) const {
    const std::string path = Util::GetWritablePath(file);
    try {
        // Thrown inside the `try`, so that a refused path ends like a failed one: logged, with
        // false returned.
        if (!file.empty() && !StaysInside(file)) throw Error("The path leaves the writable folder");
        // Only what stands before the last slash is made: "a/b/c.txt" gives the folder "a/b" under
        // the writable one.
        MakeFolders(path.substr(0, path.rfind('/')));
        return true;
    } catch (const Error& failure) {
        YLog::Log("CreateDirectory error   file[{0}]    error[{1}]", path, failure.what());
        return false;
    }
}

int VDevice::GetLocalResVersion() const {
    return ResService::Instance().GetGlobalVersion();
}

int VDevice::GetResLevel() const {
    return ResService::Instance().GetLocalLevel();
}

void VDevice::OpenBowser(const std::string& url) const {
    YLog::Log("OpenBowser begin");
    Engine3DHelper::OpenBowser(url);
}

void VDevice::UpdateLibrary(const std::string& fileName) const {
    YLog::Log("UpdatePhoto begin");
    Engine3DHelper::UpdateLibrary(fileName);
}

void VDevice::PostUploadLog(const std::string& platUserName) const {
    PlatformMsgHandler* handler = PlatformMsgHandler::GetInstance();
    // Nothing is remembered in this case, so a later call can still upload once the handler
    // exists.
    if (!handler) return YLog::Log("upload log ===> there is no PlatformMsgHandler");
    handler->StartPostUpload(platUserName);
}

}  // namespace vyr
