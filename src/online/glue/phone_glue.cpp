#include "foundation/glue/singleton_glue.h"
#include "online/glue/glue.h"
#include "online/phone/image_picker.h"
#include "online/phone/location_service.h"
#include "online/phone/marketing.h"
#include "online/phone/push_helpers.h"
#include "online/phone/sound_recorder.h"
#include "online/phone/voice_helpers.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/component.h"

namespace vyr {

void IflytekVoiceHelperWrap(lua::State& lua) {
    lua.Class<IflytekVoiceHelper>("IflytekVoiceHelper")
        .Base("Singleton_IflytekVoiceHelper")
        .Method("VoiceStart(onFinish, onVolume)", &IflytekVoiceHelper::VoiceStart)
        .Method("VoiceStop", &IflytekVoiceHelper::VoiceStop)
        .Method("VoiceCancel", &IflytekVoiceHelper::VoiceCancel)
        .Method("VoiceSetPath", &IflytekVoiceHelper::VoiceSetPath);
}

void WXVoiceHelperWrap(lua::State& lua) {
    lua.Class<WXVoiceHelper>("WXVoiceHelper")
        .Base("Singleton_WXVoiceHelper")
        .Method("VoiceStart(onFinish, onVolume)", &WXVoiceHelper::VoiceStart)
        .Method("VoiceStop", &WXVoiceHelper::VoiceStop)
        .Method("VoiceCancel", &WXVoiceHelper::VoiceCancel)
        .Method("setWXKey(key)", &WXVoiceHelper::setWXKey)
        .Method("GetVoiceFinishHandler", &WXVoiceHelper::GetVoiceFinishHandler)
        .Method("GetVolumeChangeHandler", &WXVoiceHelper::GetVolumeChangeHandler)
        .Method("OnVoiceFinish(result, succeeded)", &WXVoiceHelper::OnVoiceFinish)
        .Method("OnVolumeChange(volume)", &WXVoiceHelper::OnVolumeChange)
        .StaticField("m_voice_finish_handler", &WXVoiceHelper::GetHandlers().m_voice_finish_handler)
        .StaticField("m_volume_change_handler", &WXVoiceHelper::GetHandlers().m_volume_change_handler);
}

void SoundRecorderWrap(lua::State& lua) {
    lua.Class<SoundRecorder>("SoundRecorder")
        .Base("Singleton_SoundRecorder")
        .Method("StartRecord(onFinish, onVolume)", &SoundRecorder::StartRecord)
        .Method("StopRecord", &SoundRecorder::StopRecord)
        .Method("PlayRecord(recordPath)", &SoundRecorder::PlayRecord)
        .Method("EndRecord", &SoundRecorder::EndRecord)
        .Method("RemoveRecord(record)", &SoundRecorder::RemoveRecord)
        .Method("MoveRecord(srcRecord, dstRecord)", &SoundRecorder::MoveRecord)
        .Method("nativeOnRecordFinish(sResult)", &SoundRecorder::nativeOnRecordFinish)
        .Method("nativeOnVolumeChanged(sVolume)", &SoundRecorder::nativeOnVolumeChanged)
        .StaticField("m_record_finish_handler", &SoundRecorder::GetHandlers().m_record_finish_handler)
        .StaticField("m_volume_change_handler", &SoundRecorder::GetHandlers().m_volume_change_handler);
}

void LocationServiceWrap(lua::State& lua) {
    lua.Class<LocationService>("LocationService")
        .Base("Singleton_LocationService")
        .Function("GetInstance", &LocationService::GetInstance)
        .Method("isLocatingPermitted", &LocationService::isLocatingPermitted)
        .Method("isLocatingDenied", &LocationService::isLocatingDenied)
        .Method("startUpdatingLocation", &LocationService::startUpdatingLocation)
        .Method("stopUpdatingLocation", &LocationService::stopUpdatingLocation)
        .Method("getGPSLatitude", &LocationService::getGPSLatitude)
        .Method("getGPSLongitude", &LocationService::getGPSLongitude)
        .Method("getGPSLocation", &LocationService::getGPSLocation)
        .Method("calcGPSDistance(pa, pb)", &LocationService::calcGPSDistance)
        .Method("SetCallBack(callback)", &LocationService::SetCallBack)
        .Method("UnsetCallBack(callback)", &LocationService::UnsetCallBack)
        .Method("update", &LocationService::update)
        .Method("_update", &LocationService::_update);
}

void ImagePickerWrap(lua::State& lua) {
    lua.Class<ImagePicker>("ImagePicker")
        .Base("Singleton_ImagePicker")
        .Method("OpenPhotoLibrary(callback)", &ImagePicker::OpenPhotoLibrary)
        .Method("OpenCamera(callback)", &ImagePicker::OpenCamera)
        .Method("OnPickFinish(fileName)", &ImagePicker::OnPickFinish)
        .Method("ResizeJpegImage(srcFile, destFile, width, height, quality)", &ImagePicker::ResizeJpegImage)
        .Method("ReadFileByPath(fileName)", &ImagePicker::ReadFileByPath)
        .Method("ReadFileByWWW(fileName, widget)", &ImagePicker::ReadFileByWWW)
        .Method("getTempPath", &ImagePicker::getTempPath)
        .Method("Free", &ImagePicker::Free);
}

void MiPushHelperWrap(lua::State& lua) {
    lua.Class<MiPushHelper>("MiPushHelper")
        .Base("Singleton_MiPushHelper")
        .Method("InitMiPush", &MiPushHelper::InitMiPush)
        .Method("CloseMiPush", &MiPushHelper::CloseMiPush)
        .Method("PauseMiPush", &MiPushHelper::PauseMiPush)
        .Method("ResumeMiPush", &MiPushHelper::ResumeMiPush)
        .Method("SetMiPushAlias(alias)", &MiPushHelper::SetMiPushAlias)
        .Method("UnSetMiPushAlias(alias)", &MiPushHelper::UnSetMiPushAlias)
        .Method("SetMiPushUserAccount(userAccount)", &MiPushHelper::SetMiPushUserAccount)
        .Method("UnSetMiPushUserAccount(userAccount)", &MiPushHelper::UnSetMiPushUserAccount)
        .Method("GetMiPushRegID", &MiPushHelper::GetMiPushRegID)
        .Method("Free", &MiPushHelper::Free);
}

void JPushHelperWrap(lua::State& lua) {
    lua.Class<JPushHelper>("JPushHelper")
        .Base("Singleton_JPushHelper")
        .Method("InitJpush", &JPushHelper::InitJpush)
        .Method("StopJpush", &JPushHelper::StopJpush)
        .Method("ResumeJpush", &JPushHelper::ResumeJpush)
        .Method("GetJpushRegistationID", &JPushHelper::GetJpushRegistationID)
        .Method("SetJpushTag(tag)", &JPushHelper::SetJpushTag)
        .Method("SetJpushAlias(alias)", &JPushHelper::SetJpushAlias)
        .Method("SetJpushPushTime(mDays, mStartTime, mEndTime)", &JPushHelper::SetJpushPushTime)
        .Method("Free", &JPushHelper::Free);
}

void NoticePushWrap(lua::State& lua) {
    lua.Class<NoticePush>("NoticePush")
        .Constructor<>()
        .Method("scheduleNotification(id, delayMinutes, title, content, periodMinutes)",
                &NoticePush::scheduleNotification)
        .Method("unscheduleNotification(idx)", &NoticePush::unscheduleNotification)
        .Method("unscheduleAllNotifications", &NoticePush::unscheduleAllNotifications)
        .Method("readyForNotificationService", &NoticePush::readyForNotificationService);
}

void ReYunTrackHelperWrap(lua::State& lua) {
    lua.Class<ReYunTrackHelper>("ReYunTrackHelper")
        .Base("Singleton_ReYunTrackHelper")
        .Method("InitReYunTrack", &ReYunTrackHelper::InitReYunTrack);
}

void GoogleAdsWrap(lua::State& lua) {
    lua.Class<GoogleAds>("GoogleAds").Base("Singleton_GoogleAds").Method("OpenGoogleAds", &GoogleAds::OpenGoogleAds);
}

void Singleton_IflytekVoiceHelperWrap(lua::State& lua) {
    SingletonWrap<IflytekVoiceHelper>(lua, "Singleton_IflytekVoiceHelper");
}

void Singleton_WXVoiceHelperWrap(lua::State& lua) {
    SingletonWrap<WXVoiceHelper>(lua, "Singleton_WXVoiceHelper");
}

void Singleton_SoundRecorderWrap(lua::State& lua) {
    SingletonWrap<SoundRecorder>(lua, "Singleton_SoundRecorder");
}

void Singleton_LocationServiceWrap(lua::State& lua) {
    SingletonWrap<LocationService>(lua, "Singleton_LocationService");
}

void Singleton_ImagePickerWrap(lua::State& lua) {
    SingletonWrap<ImagePicker>(lua, "Singleton_ImagePicker");
}

void Singleton_MiPushHelperWrap(lua::State& lua) {
    SingletonWrap<MiPushHelper>(lua, "Singleton_MiPushHelper");
}

void Singleton_JPushHelperWrap(lua::State& lua) {
    SingletonWrap<JPushHelper>(lua, "Singleton_JPushHelper");
}

void Singleton_ReYunTrackHelperWrap(lua::State& lua) {
    SingletonWrap<ReYunTrackHelper>(lua, "Singleton_ReYunTrackHelper");
}

void Singleton_GoogleAdsWrap(lua::State& lua) {
    SingletonWrap<GoogleAds>(lua, "Singleton_GoogleAds");
}

}  // namespace vyr
