/*
 * Sends an error report at most once per run for each key derived from the error's text. The
 * calling thread derives the key and records it, and only a new key goes on to the main thread,
 * where the form is filled in and handed to the upload hook. The reply is merely logged.
 */
#include <mutex>
#include <unordered_set>

#include "foundation/common/util.h"
#include "foundation/common/version.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/foundation_hooks.h"
#include "platform/base/local_time.h"
#include "platform/base/main_thread.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/system/system_info.h"

namespace vyr {
namespace {

constexpr size_t kLongestWholeKeyText = 200;
constexpr int kUploadTimeoutMs = 15'000;
constexpr int kUploadRetries = 3;

/// The keys of the errors that this run has reported.
class ReportedErrors {
public:
    /// False when the key was there already.
    bool Add(const std::string& key) {
        const std::lock_guard lock(mMutex);
        // Test and insertion are one step under the lock, so of two threads that report the same
        // error only one gets true.
        return g_error_md5_record.insert(key).second;
    }

private:
    std::mutex mMutex;
    std::unordered_set<std::string> g_error_md5_record;
};

/// Long texts that differ only in their tails, typically in the stack trace, count as one error.
std::string ReportKey(std::string_view content) {
    // Lengths are in UTF-16 units. A text of 200 is hashed whole, while one of 201 is hashed by
    // its first 199, so long texts that agree that far share a key.
    const bool is_long = Utf16Length(content) > kLongestWholeKeyText;
    return StatHelper::StrToMD5(is_long ? Utf16Prefix(content, kLongestWholeKeyText - 1) : content);
}

void LogReply(int status, const std::string& error) {
    YLog::Log("Http Status Code :{0}", status);
    YLog::Log(status == 200 ? "upload success" : "upload error fail :" + error);
}

void SendReport(const std::string& type, const std::string& key, const std::string& content) {
    const FoundationHooks& hooks = FoundationHooks::Get();
    if (const int message_type = hooks.last_read_message_type()) YLog::Log("upload error NetId = {0}", message_type);

    const std::string url = hooks.error_url();
    if (url.empty()) return YLog::Log("Have not get the ClientInfo.error_url, can't send wwwform");
    YLog::Log("ClientInfo.error_url list is null info : {0}", url);
    hooks.upload_error({
        .url = url,
        .form = {{"sys_type", SystemInfo::Current().device_model},
                 {"res_ver", std::to_string(Version::ENGINE_VERSION)},
                 {"code_type", type},
                 {"error_id", key},
                 {"msg", content},
                 {"cur_time", FormatLocalTime("%Y/%m/%d %H:%M:%S")},
                 {"code_ver", "0000"}},
        .timeout_ms = kUploadTimeoutMs,
        .retries = kUploadRetries,
        .on_reply = LogReply,
    });
}

}  // namespace

void StatHelper::AlertWindow(std::string_view type, std::string_view content, bool isUpload) {
    // An error dropped here leaves no key behind, so it can still be reported later.
    if (m_upload_lua_error && isUpload) upLoadError(type, content);
}

void StatHelper::upLoadError(std::string_view type, std::string_view content) {
    const std::string key = ReportKey(content);
    // The key is recorded before anything is sent. If the upload fails or there is no address, the
    // same error is not tried again in this run.
    if (!Immortal<ReportedErrors>().Add(key)) return;
    YLog::Log("start upload {0} error", type);

    // The address and the message type belong to the main thread.
    auto send = [type = std::string(type), key, content = std::string(content)] { SendReport(type, key, content); };
    // A posted call runs after this method has returned, when the caller's views may be gone, so
    // the closure carries its own copies of the texts.
    IsMainThread() ? send() : FrameLoop::Post(std::move(send));
}

std::string StatHelper::StrToMD5(std::string_view str) {
    return Util::MD5Buffer(str);
}

}  // namespace vyr
