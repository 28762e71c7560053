/*
 * Stands in for the SDKs of a phone. Commands without a reply are only logged, and requests whose
 * caller waits for a message are logged and then answered with a failure, so that the caller does
 * not wait forever. A few methods do give real answers, from the settings or by calculation.
 */
#include <cmath>
#include <numbers>

#include "platform/base/settings.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/desktop/host_methods.h"

namespace vyr {
namespace {

// The first two are ids that `getStaticMsg` takes, and the third is one for `CallPlatformFunc`.
constexpr int kStaticChannelId = 1;
constexpr int kStaticApplicationId = 2;
constexpr int kFunctionChannelId = 3;
constexpr const char* kLoginFailure = R"({"success":false,"reason":"no login service on the desktop"})";

/// Commands for which nobody awaits an answer.
constexpr std::string_view kUnanswered[] = {
    // The store.
    "OpenPay", "setUserInfo", "SendStatistic", "OpenUserPanel", "Logout", "SubmitTlogExtendsInfo",
    // Voice and location.
    "VoiceStop", "VoiceCancel", "VoiceSetPath", "setWXKey", "stopRecord", "playRecord", "endRecord",
    "startUpdatingLocation", "stopUpdatingLocation", "setPendingUpdate",
    // Push and notifications.
    "MiPush_Init", "MiPush_Close", "MiPush_Pause", "MiPush_Resume", "MiPush_SetAlias", "MiPush_UnSetAlias",
    "MiPush_SetUserAccount", "MiPush_UnSetUserAccount", "Jpush_Init", "Jpush_Stop", "Jpush_Resume", "Jpush_SetTag",
    "Jpush_SetAlias", "Jpush_SetPushTime", "scheduleNotification", "unscheduleNotification",
    "unscheduleAllNotifications", "readyForNotificationService",
    // Tracking, advertising and crash reports.
    "ReYunTrack_Init", "OpenGoogleAds", "openCrashReport", "Bugly_Init"};

/// Only the name is logged: the arguments hold keys and account data.
void Decline(const HostCall& call) {
    EngineLog::Info("The desktop has no service behind \"{0}\"", call.method);
}

// The lambda keeps the two pointers, not the text behind them, so pass string literals or other
// text that lives as long as the table.
auto DeclineWith(const char* operation, const char* failure) {
    return [=](const HostCall& call) {
        Decline(call);
        // The failure travels as a message of its own, while the call itself returns an empty
        // value.
        HostChannel::Send(operation, failure);
    };
}

std::string StaticMessage(const HostCall& call) {
    switch (call.Arg<int32_t>(0)) {
        case kStaticChannelId: return Settings::Current().host.channel_id;
        case kStaticApplicationId: return Settings::Current().host.application_id;
        default: return {};
    }
}

/// The great-circle distance in metres between two points, each a latitude and a longitude.
double GroundDistance(const HostCall& call) {
    constexpr double kEarthRadius = 6'371'000;
    // The arguments are in degrees: 0 and 1 are the latitude and longitude of the first point, 2
    // and 3 those of the second.
    const auto radians = [&](size_t index) { return call.Arg<float>(index) * std::numbers::pi / 180; };
    const auto haversine = [](double angle) { return (1 - std::cos(angle)) / 2; };
    // The haversine formula. The share is 0 for equal points and 1 for opposite ends of the globe.
    // From (0, 0) to (0, 90) it is 0.5, which gives a quarter of the circumference, about
    // 10,007,543 metres.
    const double share = haversine(radians(2) - radians(0)) +
                         std::cos(radians(0)) * std::cos(radians(2)) * haversine(radians(3) - radians(1));
    // Rounding can lift the share just above 1 for opposite points, where `asin` would return NaN;
    // the limit prevents that.
    return 2 * kEarthRadius * std::asin(std::sqrt(std::fmin(share, 1.0)));
}

}  // namespace

void AddSdkMethods(HostMethods& methods) {
    methods.Add("getStaticMsg", StaticMessage);
    // Shares the channel id with `getStaticMsg`, but under another number. Any other number gives
    // an empty string.
    methods.Add("CallPlatformFunc", [](const HostCall& call) {
        return call.Arg<int32_t>(0) == kFunctionChannelId ? Settings::Current().host.channel_id : std::string();
    });

    // The table keeps views of the names, not copies. These point at literals, so they stay valid
    // after the loop.
    for (const std::string_view name : kUnanswered) methods.Add(name, Decline);
    // `Decline` returns nothing, so whoever asks for an id here gets an empty value and no
    // message.
    methods.Add("MiPush_GetRegID", Decline);
    methods.Add("Jpush_GetRegistationID", Decline);

    methods.Add("OpenLogin", DeclineWith("LoginResult", kLoginFailure));
    methods.Add("OpenYYBLogin", DeclineWith("LoginResult", kLoginFailure));
    // Each operation has its own form of failure, so the texts differ: this one is not empty,
    // while the two picture requests below send an empty result.
    methods.Add("startRecord", DeclineWith("SoundRecorderHelper_OnRecordFinish", "error@0"));
    methods.Add("openPhotoLibrary", DeclineWith("ImagePicker_OnPickFinish", ""));
    methods.Add("openCamera", DeclineWith("ImagePicker_OnPickFinish", ""));
    methods.Add("VoiceStart", [](const HostCall& call) {
        Decline(call);
        // The call does not say which of the two recognisers is waiting.
        HostChannel::Send("IflytekVoiceHelper_OnVoiceFinish", "error");
        // Both are told, each in its own form of failure: "error" for the one above and an empty
        // text here.
        HostChannel::Send("WXVoiceHelper_OnVoiceFinish", "");
    });

    // No position is ever found.
    methods.Add("isPendingUpdate", [] { return false; });
    // A plain 0 and not an error, so a caller should ask `isPendingUpdate` first, which is always
    // false here.
    methods.Add("getLatitude", [] { return 0.0; });
    methods.Add("getLongitude", [] { return 0.0; });
    // Needs no service, only its four arguments, so it works here in full.
    methods.Add("calcGPSDistance", GroundDistance);
}

}  // namespace vyr
