#pragma once

namespace vyr::lua {
class State;
}

namespace vyr {

// The game connection.
void ProtocalWrap(lua::State& lua);
void NetManagerWrap(lua::State& lua);
void Singleton_NetManagerWrap(lua::State& lua);

// HTTP.
void HttpManagerWrap(lua::State& lua);
void UploadFileWrap(lua::State& lua);

// The platform.
void PlatformSDKWrap(lua::State& lua);
void VDeviceWrap(lua::State& lua);
void Singleton_PlatformSDKWrap(lua::State& lua);
void Singleton_VDeviceWrap(lua::State& lua);

// The phone's services.
void NoticePushWrap(lua::State& lua);
void IflytekVoiceHelperWrap(lua::State& lua);
void WXVoiceHelperWrap(lua::State& lua);
void SoundRecorderWrap(lua::State& lua);
void LocationServiceWrap(lua::State& lua);
void ImagePickerWrap(lua::State& lua);
void MiPushHelperWrap(lua::State& lua);
void JPushHelperWrap(lua::State& lua);
void ReYunTrackHelperWrap(lua::State& lua);
void GoogleAdsWrap(lua::State& lua);
void Singleton_IflytekVoiceHelperWrap(lua::State& lua);
void Singleton_WXVoiceHelperWrap(lua::State& lua);
void Singleton_SoundRecorderWrap(lua::State& lua);
void Singleton_LocationServiceWrap(lua::State& lua);
void Singleton_ImagePickerWrap(lua::State& lua);
void Singleton_MiPushHelperWrap(lua::State& lua);
void Singleton_JPushHelperWrap(lua::State& lua);
void Singleton_ReYunTrackHelperWrap(lua::State& lua);
void Singleton_GoogleAdsWrap(lua::State& lua);

// Level packs.
void LevelPackManagerWrap(lua::State& lua);
void LevelZipManagerWrap(lua::State& lua);
void Singleton_LevelPackManagerWrap(lua::State& lua);
void Singleton_LevelZipManagerWrap(lua::State& lua);

}  // namespace vyr
