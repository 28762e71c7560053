#include "foundation/glue/singleton_glue.h"
#include "online/glue/glue.h"
#include "online/platform/platform_sdk.h"
#include "online/platform/vdevice.h"

namespace vyr {

void PlatformSDKWrap(lua::State& lua) {
    lua.Class<PlatformSDK>("PlatformSDK")
        .Base("Singleton_PlatformSDK")
        .Method("Free", &PlatformSDK::Free)
        .Method("SetPauseCallback(callback)", &PlatformSDK::SetPauseCallback)
        .Method("SetRebackCallback(callback)", &PlatformSDK::SetRebackCallback)
        .Method("OpenLogin(callback)", &PlatformSDK::OpenLogin)
        .Method("OpenYYBLogin(type, callback)", &PlatformSDK::OpenYYBLogin)
        .Method(
            "OpenPay(chargeId, amount, price, pid, sid, rid, platformUserId, platformUserName, serverName, moneyName, "
            "exchange, roleName, extra, ext1, ext2, ext3)",
            &PlatformSDK::OpenPay)
        .Method(
            "setUserInfo(pid, sid, rid, platformUserId, platformUserName, serverName, roleName, roleLevel, extraInfo)",
            &PlatformSDK::setUserInfo)
        .Method("SendStatistic(type, msg)", &PlatformSDK::SendStatistic)
        .Method("OpenUserPanel", &PlatformSDK::OpenUserPanel)
        .Method("Logout(username)", &PlatformSDK::Logout)
        .Method("getStaticMsg(type)", &PlatformSDK::getStaticMsg)
        .Method("GetPlatForm", &PlatformSDK::GetPlatForm)
        .Method("ShowLoadCircle(isShow)", &PlatformSDK::ShowLoadCircle)
        .Method("nativeLoginCallback(message)", &PlatformSDK::nativeLoginCallback)
        .Method("GetUserIPAddress", &PlatformSDK::GetUserIPAddress)
        .Method("CallPlatformFunc(key, data, luaCallback)", &PlatformSDK::CallPlatformFunc)
        .Method("ReStartResourceUpdate", &PlatformSDK::ReStartResourceUpdate)
        .Method("SubmitTlogExtendsInfo(rid, roleName, roleLevel, vipLevel, type, ext1, ext2, ext3, ext4, ext5)",
                &PlatformSDK::SubmitTlogExtendsInfo);
}

void VDeviceWrap(lua::State& lua) {
    lua.Class<VDevice>("VDevice")
        .Base("Singleton_VDevice")
        .Method("getTargetPlatform", &VDevice::getTargetPlatform)
        .Method("getDeviceId", &VDevice::getDeviceId)
        .Method("getSingleDeviceId", &VDevice::getSingleDeviceId)
        .Method("GetUsedMemory", &VDevice::GetUsedMemory)
        .Method("getNativeHeapAllocateSize", &VDevice::getNativeHeapAllocateSize)
        .Method("getNativeHeapSize", &VDevice::getNativeHeapSize)
        .Method("getNativeHeapFreeSize", &VDevice::getNativeHeapFreeSize)
        .Method("isWifiConnected", &VDevice::isWifiConnected)
        .Method("is2GConnected", &VDevice::is2GConnected)
        .Method("is3GConnected", &VDevice::is3GConnected)
        .Method("is4GConnected", &VDevice::is4GConnected)
        .Method("jumpToLink(url)", &VDevice::jumpToLink)
        .Method("getMacAddress", &VDevice::getMacAddress)
        .Method("getSdkVersion", &VDevice::getSdkVersion)
        .Method("getDeviceSystemInfo", &VDevice::getDeviceSystemInfo)
        .Method("getDeviceModel", &VDevice::getDeviceModel)
        .Method("getScreenSize", &VDevice::getScreenSize)
        .Method("getScreenPhysicsSize", &VDevice::getScreenPhysicsSize)
        .Method("getScreenInches", &VDevice::getScreenInches)
        .Method("getDPI", &VDevice::getDPI)
        .Method("getCachePath", &VDevice::getCachePath)
        .Method("getWriteablePath(url)", &VDevice::getWriteablePath)
        .Method("IsFileExist(fileName)", &VDevice::IsFileExist)
        .Method("GetPlatForm", &VDevice::GetPlatForm)
        .Method("GetPackageName", &VDevice::GetPackageName)
        .Method("GetLocalResVersion", &VDevice::GetLocalResVersion)
        .Method("GetResLevel", &VDevice::GetResLevel)
        .Method("GetManufacturer", &VDevice::GetManufacturer)
        .Method("CopyToClipBoard(text)", &VDevice::CopyToClipBoard)
        .Method("GetTextFormClipBoard", &VDevice::GetTextFormClipBoard)
        .Method("GetBatteryLevel", &VDevice::GetBatteryLevel)
        .Method("PostUploadLog(platUserName)", &VDevice::PostUploadLog)
        .Method("OpenBowser(url)", &VDevice::OpenBowser)
        .Method("UpdateLibrary(fileName)", &VDevice::UpdateLibrary)
        .Method("IsIos512M", &VDevice::IsIos512M)
        .Method("CreateDictionary(file)", &VDevice::CreateDictionary)
        .Field("NeedHollinLog", &VDevice::NeedHollinLog);
}

void Singleton_PlatformSDKWrap(lua::State& lua) {
    SingletonWrap<PlatformSDK>(lua, "Singleton_PlatformSDK");
}

void Singleton_VDeviceWrap(lua::State& lua) {
    SingletonWrap<VDevice>(lua, "Singleton_VDevice");
}

}  // namespace vyr
