// What the handler sends home: statistics, the previous run's log and crash reports.

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "online/http/http_accessor.h"
#include "online/http/http_manager.h"
#include "online/platform/platform_msg_handler.h"
#include "online/platform/vdevice.h"
#include "platform/base/file.h"
#include "platform/base/local_time.h"
#include "platform/base/settings.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/net/web_request.h"

namespace vyr {
namespace {

/// Its logs go to the address in the settings, whatever the update server says.
constexpr std::string_view kDevelopmentChannel = "88";

std::shared_ptr<HttpManager> StatisticsRequest(const HostText& device_id, const std::string& action) {
    auto request = std::make_shared<HttpManager>();
    request->SetUrl(ClientInfo::StaticUrl);
    request->SetParams("ditch_name", ClientInfo::DitchName);
    request->SetParams("client_uid", device_id);
    request->SetParams("client_type", VDevice::Instance().getDeviceModel());
    request->SetParams("ac", action);
    return request;
}

/// Nothing when no log is wanted.
std::optional<std::string> LogEndpoint() {
    if (ClientInfo::DitchName == kDevelopmentChannel) {
        const std::string& url = Settings::Current().log_upload_url;
        return url.empty() ? std::nullopt : std::optional(url);
    }
    if (ClientInfo::upLoad_last_clientLog_flag) return ClientInfo::upLoad_clientLog_url;
    YLog::Log("upload log ===> False Open");
    return std::nullopt;
}

const char* NetworkType(const VDevice& device) {
    if (device.is2GConnected()) return "2g";
    if (device.is3GConnected()) return "3g";
    if (device.is4GConnected()) return "4g";
    return device.isWifiConnected() ? "wifi" : "default";
}

WebForm LogForm(const std::string& user_name) {
    const VDevice& device = VDevice::Instance();
    WebForm form;
    form.AddField("appName", "Tarnwyle");
    form.AddField("appVersion", std::to_string(device.GetLocalResVersion()));
    form.AddField("client_uid", device.getDeviceId().value_or(""));
    form.AddField("deviceInfo", device.getDeviceModel());
    form.AddField("ditch_name", ClientInfo::DitchName);
    form.AddField("fileType", "log");
    form.AddField("game", "vyrgame");
    form.AddField("netType", NetworkType(device));
    form.AddField("problemMsg", "log upload");
    form.AddField("platUserName", user_name);
    if (std::optional<Bytes> log = ReadFile(Util::GetWritablePath(YLog::m_last_log_name))) {
        form.AddFile("clientLog", std::move(*log), "clientLog.dat", "application/octet-stream");
    }
    return form;
}

/// Its reply is never read, but it is held in memory until the request ends: it may be no larger than the replies of
/// the HTTP client, and take no longer than an uploaded picture's once the log is sent.
ReplyBounds LogReplyBounds() {
    return {.max_reply_bytes = HttpAccessor::Instance().ReplyLimit(), .reply_limit_ms = Transfer::kDefaultTimeoutMs};
}

/// A request that nobody holds is cancelled.
Task HoldUntilDone(std::shared_ptr<WebRequest> request) {
    co_await WaitFor(request);
}

}  // namespace

void PlatformMsgHandler::WebLog() {
    Attach();  // It is sent before `Init`, and the reply may be back within a frame.
    StatisticsRequest(VDevice::Instance().getDeviceId(), "init_loading")->AsyncHttpGetRequest();
}

void PlatformMsgHandler::HollinWebLog(const std::string& step) {
    const auto request = StatisticsRequest(VDevice::Instance().getSingleDeviceId(), "open_step");
    request->SetParams("step", step);
    request->AsyncHttpGetRequest();
}

void PlatformMsgHandler::FirstTimeGame() {
    HollinWebLog("1");
    HollinWebLog("2");
    VDevice::Instance().NeedHollinLog = true;
}

void PlatformMsgHandler::StartPostUpload(const std::string& platUserName) {
    if (is_upload_last_log) return;
    const std::optional<std::string> endpoint = LogEndpoint();
    if (!endpoint) return;
    StartTask(HoldUntilDone(WebRequest::Post(*endpoint, LogForm(platUserName), LogReplyBounds())));
    is_upload_last_log = true;
    YLog::Log("upload log ===> StartPostUpload");
}

void PlatformMsgHandler::BackUpDumpFile(const CrashReport* report) {
    if (!report || !report->text) return;
    const std::string path = Util::GetWritablePath(FormatLocalTime("dump/dump%m_%d_%Y_%H_%M_%S.plcrash", report->time));
    if (FileExists(path)) throw Error("The file \"{0}\" already exists", path);
    ReplaceFile(path, *report->text);
}

}  // namespace vyr
