#include "foundation/glue/singleton_glue.h"
#include "online/glue/glue.h"
#include "online/platform/platform_sdk.h"
#include "online/platform/vdevice.h"

namespace vyr {

void PlatformSDKWrap(lua::State& lua) {
    lua.Class<PlatformSDK>("PlatformSDK")
        .Base("Singleton_PlatformSDK")
        .Method("Free", &PlatformSDK::Free)
        .Method("SetPauseCallback", &PlatformSDK::SetPauseCallback)
        .Method("SetRebackCallback", &PlatformSDK::SetRebackCallback)
        .Method("OpenLogin", &PlatformSDK::OpenLogin)
        .Method("OpenYYBLogin", &PlatformSDK::OpenYYBLogin)
        .Method("OpenPay", &PlatformSDK::OpenPay)
        .Method("setUserInfo", &PlatformSDK::setUserInfo)
        .Method("SendStatistic", &PlatformSDK::SendStatistic)
        .Method("OpenUserPanel", &PlatformSDK::OpenUserPanel)
        .Method("Logout", &PlatformSDK::Logout)
        .Method("getStaticMsg", &PlatformSDK::getStaticMsg)
        .Method("GetPlatForm", &PlatformSDK::GetPlatForm)
        .Method("ShowLoadCircle", &PlatformSDK::ShowLoadCircle)
        .Method("nativeLoginCallback", &PlatformSDK::nativeLoginCallback)
        .Method("GetUserIPAddress", &PlatformSDK::GetUserIPAddress)
        .Method("CallPlatformFunc", &PlatformSDK::CallPlatformFunc)
        .Method("ReStartResourceUpdate", &PlatformSDK::ReStartResourceUpdate)
        .Method("SubmitTlogExtendsInfo", &PlatformSDK::SubmitTlogExtendsInfo);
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
        .Method("jumpToLink", &VDevice::jumpToLink)
        .Method("getMacAddress", &VDevice::getMacAddress)
        .Method("getSdkVersion", &VDevice::getSdkVersion)
        .Method("getDeviceSystemInfo", &VDevice::getDeviceSystemInfo)
        .Method("getDeviceModel", &VDevice::getDeviceModel)
        .Method("getScreenSize", &VDevice::getScreenSize)
        .Method("getScreenPhysicsSize", &VDevice::getScreenPhysicsSize)
        .Method("getScreenInches", &VDevice::getScreenInches)
        .Method("getDPI", &VDevice::getDPI)
        .Method("getCachePath", &VDevice::getCachePath)
        .Method("getWriteablePath", &VDevice::getWriteablePath)
        .Method("IsFileExist", &VDevice::IsFileExist)
        .Method("GetPlatForm", &VDevice::GetPlatForm)
        .Method("GetPackageName", &VDevice::GetPackageName)
        .Method("GetLocalResVersion", &VDevice::GetLocalResVersion)
        .Method("GetResLevel", &VDevice::GetResLevel)
        .Method("GetManufacturer", &VDevice::GetManufacturer)
        .Method("CopyToClipBoard", &VDevice::CopyToClipBoard)
        .Method("GetTextFormClipBoard", &VDevice::GetTextFormClipBoard)
        .Method("GetBatteryLevel", &VDevice::GetBatteryLevel)
        .Method("PostUploadLog", &VDevice::PostUploadLog)
        .Method("OpenBowser", &VDevice::OpenBowser)
        .Method("UpdateLibrary", &VDevice::UpdateLibrary)
        .Method("IsIos512M", &VDevice::IsIos512M)
        .Method("CreateDictionary", &VDevice::CreateDictionary)
        .Field("NeedHollinLog", &VDevice::NeedHollinLog);
}

void Singleton_PlatformSDKWrap(lua::State& lua) {
    SingletonWrap<PlatformSDK>(lua, "Singleton_PlatformSDK");
}

void Singleton_VDeviceWrap(lua::State& lua) {
    SingletonWrap<VDevice>(lua, "Singleton_VDevice");
}

}  // namespace vyr
