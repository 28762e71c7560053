#include "online/phone/push_helpers.h"

#include "foundation/log/ylog.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

std::string RegistrationId(std::string_view method) {
    return HostChannel::Call<HostText>(method).value_or("Not Found");
}

}  // namespace

void MiPushHelper::InitMiPush() {
    YLog::Log("mipush init");
    HostChannel::Call("MiPush_Init");
}

void MiPushHelper::CloseMiPush() {
    YLog::Log("mipush close");
    HostChannel::Call("MiPush_Close");
}

void MiPushHelper::PauseMiPush() {
    YLog::Log("mipush pause");
    HostChannel::Call("MiPush_Pause");
}

void MiPushHelper::ResumeMiPush() {
    YLog::Log("mipush resume");
    HostChannel::Call("MiPush_Resume");
}

void MiPushHelper::SetMiPushAlias(const std::string& alias) {
    HostChannel::Call("MiPush_SetAlias", alias);
}

void MiPushHelper::UnSetMiPushAlias(const std::string& alias) {
    HostChannel::Call("MiPush_UnSetAlias", alias);
}

void MiPushHelper::SetMiPushUserAccount(const std::string& userAccount) {
    HostChannel::Call("MiPush_SetUserAccount", userAccount);
}

void MiPushHelper::UnSetMiPushUserAccount(const std::string& userAccount) {
    HostChannel::Call("MiPush_UnSetUserAccount", userAccount);
}

std::string MiPushHelper::GetMiPushRegID() const {
    return RegistrationId("MiPush_GetRegID");
}

void JPushHelper::InitJpush() {
    YLog::Log("jpush init");
    HostChannel::Call("Jpush_Init");
}

void JPushHelper::StopJpush() {
    HostChannel::Call("Jpush_Stop");
}

void JPushHelper::ResumeJpush() {
    HostChannel::Call("Jpush_Resume");
}

void JPushHelper::SetJpushTag(const std::string& mTag) {
    HostChannel::Call("Jpush_SetTag", mTag);
}

void JPushHelper::SetJpushAlias(const std::string& mAlias) {
    HostChannel::Call("Jpush_SetAlias", mAlias);
}

void JPushHelper::SetJpushPushTime(const std::string& m_days, const std::string& m_startTime,
                                   const std::string& m_endTime) {
    HostChannel::Call("Jpush_SetPushTime", m_days, m_startTime, m_endTime);
}

std::string JPushHelper::GetJpushRegistationID() const {
    YLog::Log("jpush getID");
    return RegistrationId("Jpush_GetRegistationID");
}

void NoticePush::scheduleNotification(int id, int delayMinutes, const std::string& title, const std::string& content,
                                      int periodMinutes) {
    HostChannel::Call("scheduleNotification", id, delayMinutes, title, content, periodMinutes);
}

void NoticePush::unscheduleNotification(int idx) {
    HostChannel::Call("unscheduleNotification", idx);
}

void NoticePush::unscheduleAllNotifications() {
    HostChannel::Call("unscheduleAllNotifications");
}

void NoticePush::readyForNotificationService() {
    HostChannel::Call("readyForNotificationService");
}

}  // namespace vyr
