#pragma once

#include <string>

#include "foundation/common/singleton.h"

namespace vyr {

// The ways to tell a player something while the game is closed. Each operation is one call of the host, whose failure
// reaches the caller as an `Error`; nothing is reported back.

class MiPushHelper : public Singleton<MiPushHelper> {
public:
    /// Does nothing.
    void Free() {}
    void InitMiPush();
    void CloseMiPush();
    void PauseMiPush();
    void ResumeMiPush();
    void SetMiPushAlias(const std::string& alias);
    void UnSetMiPushAlias(const std::string& alias);
    void SetMiPushUserAccount(const std::string& userAccount);
    void UnSetMiPushUserAccount(const std::string& userAccount);
    /// "Not Found" when the host has none.
    std::string GetMiPushRegID() const;
};

class JPushHelper : public Singleton<JPushHelper> {
public:
    /// Does nothing.
    void Free() {}
    void InitJpush();
    void StopJpush();
    void ResumeJpush();
    void SetJpushTag(const std::string& mTag);
    void SetJpushAlias(const std::string& mAlias);
    void SetJpushPushTime(const std::string& m_days, const std::string& m_startTime, const std::string& m_endTime);
    /// "Not Found" when the host has none.
    std::string GetJpushRegistationID() const;
};

/// Notifications that the device raises by itself.
class NoticePush : public SharedObject {
public:
    void scheduleNotification(int id, int delayMinutes, const std::string& title, const std::string& content,
                              int periodMinutes);
    void unscheduleNotification(int idx);
    void unscheduleAllNotifications();
    void readyForNotificationService();
};

}  // namespace vyr
