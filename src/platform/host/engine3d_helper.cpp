/*
 * Forwards the device's services to the host by name: a method passes a fixed string to
 * `HostChannel::Call`, whose template argument says which kind of result it takes back. The
 * strings are the contract with the host, and several differ from the C++ names, so a renamed
 * method must keep its string. Nothing is cached here: a repeated question goes to the host again.
 * `getDeviceSystemInfo` is the exception that asks no host.
 */
#include "platform/host/engine3d_helper.h"

#include "platform/base/format.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_hooks.h"

namespace vyr {
namespace {

// The host must answer with an `int64_t` count of bytes; even a small number sent as `int32_t`
// throws, since the channel checks the kind and not the value. The conversion to float comes
// before the scaling, so fractions survive: 1572864 bytes become 1536 and then 1.5. A float has 24
// significant bits, so large counts are rounded.
float Megabytes(std::string_view method) {
    constexpr float kPerKilo = 1.0f / 1024;
    return static_cast<float>(HostChannel::Call<int64_t>(method)) * kPerKilo * kPerKilo;
}

}  // namespace

int Engine3DHelper::getNumberOfCPUCores() {
    return HostChannel::Call<int>("getNumberOfCPUCores");
}

int Engine3DHelper::getCPUMaxFreqKHz() {
    return HostChannel::Call<int>("getCPUMaxFreqKHz");
}

int Engine3DHelper::getBatteryLevel() {
    return HostChannel::Call<int>("GetBatteryLevel");
}

// Empty when the host answers with nothing, which differs from an empty text. The other `HostText`
// results follow the same rule.
HostText Engine3DHelper::getManufacturer() {
    return HostChannel::Call<HostText>("getManufacturer");
}

HostText Engine3DHelper::getDeviceModel() {
    return HostChannel::Call<HostText>("getDeviceModel");
}

HostText Engine3DHelper::getSdkVersion() {
    return HostChannel::Call<HostText>("getSdkVersion");
}

HostText Engine3DHelper::getAndroidVersion() {
    return HostChannel::Call<HostText>("getAndroidVersion");
}

// Built from a constant of `Application`, so it works with whatever host is installed and cannot
// fail because of one.
std::string Engine3DHelper::getDeviceSystemInfo() {
    return std::string(Application::kPlatformWord);
}

HostText Engine3DHelper::getDeviceId() {
    return HostChannel::Call<HostText>("getOsType");
}

HostText Engine3DHelper::getSingleDeviceId() {
    return HostChannel::Call<HostText>("getSingleOsType");
}

HostText Engine3DHelper::getMacAddress() {
    return HostChannel::Call<HostText>("getMacAddress");
}

HostText Engine3DHelper::getPackageName() {
    return HostChannel::Call<HostText>("getPkgName");
}

float Engine3DHelper::getNativeHeapAllocateSize() {
    return Megabytes("getNativeHeapAllocateSize");
}

float Engine3DHelper::getNativeHeapFreeSize() {
    return Megabytes("getNativeHeapFreeSize");
}

float Engine3DHelper::getNativeHeapSize() {
    return Megabytes("getNativeHeapSize");
}

// Goes through `Megabytes` like the heap sizes, so the host owes a count of bytes here too.
float Engine3DHelper::get_memory_vail() {
    return Megabytes("getVailMemory");
}

HostText Engine3DHelper::getSdcardRootPath() {
    return HostChannel::Call<HostText>("getSdcardRootPath");
}

int64_t Engine3DHelper::getSDCardAvailaleSize() {
    return HostChannel::Call<int64_t>("getSDCardAvailaleSize");
}

bool Engine3DHelper::checkSDCardUsable() {
    return HostChannel::Call<bool>("checkSDCardUsable");
}

// Bytes travel through the channel as a string, hence the text type in the call. An answer of
// nothing becomes an empty optional, while a failure of the host throws.
std::optional<Bytes> Engine3DHelper::readBytesFromAssets(const std::string& path) {
    return HostChannel::Call<HostText>("readBytesFromAssets", path);
}

bool Engine3DHelper::IsFileExist(const std::string& file_name) {
    return HostChannel::Call<bool>("IsFileExist", file_name);
}

bool Engine3DHelper::isWifiConnected() {
    return HostChannel::Call<bool>("isWifiConnected");
}

bool Engine3DHelper::is2GConnected() {
    return HostChannel::Call<bool>("is2GConnected");
}

bool Engine3DHelper::is3GConnected() {
    return HostChannel::Call<bool>("is3GConnected");
}

bool Engine3DHelper::is4GConnected() {
    return HostChannel::Call<bool>("is4GConnected");
}

float Engine3DHelper::getScreenWidth() {
    return HostChannel::Call<float>("getScreenWidth");
}

float Engine3DHelper::getScreenHeight() {
    return HostChannel::Call<float>("getScreenHeight");
}

// Two calls to the host, width first, since a braced list is evaluated from left to right. If
// either throws, there is no size at all.
Vector2 Engine3DHelper::getScreenSize() {
    return {getScreenWidth(), getScreenHeight()};
}

float Engine3DHelper::getScreenMetricsWidth() {
    return HostChannel::Call<float>("getScreenMetricsWidth");
}

float Engine3DHelper::getScreenMetricsHeight() {
    return HostChannel::Call<float>("getScreenMetricsHeight");
}

Vector2 Engine3DHelper::getScreenPhysicsSize() {
    return {getScreenMetricsWidth(), getScreenMetricsHeight()};
}

float Engine3DHelper::getScreenInches() {
    return HostChannel::Call<float>("getScreenInches");
}

int Engine3DHelper::getDPI() {
    return HostChannel::Call<int>("getDPI");
}

// Without a template argument the call asks for no result, and whatever the host returns is
// dropped without a check of its kind.
void Engine3DHelper::showProgress(const std::string& msg) {
    HostChannel::Call("showProgress", msg);
}

void Engine3DHelper::closeProgress() {
    HostChannel::Call("closeProgress");
}

void Engine3DHelper::popUpdateAlertView(const std::string& title, const std::string& message,
                                        const std::string& ok_text, const std::string& cancel_text,
                                        const std::string& url) {
    // The host reads arguments by position, so the order of these five texts is part of the
    // contract.
    HostChannel::Call("popUpdateAlertView", title, message, ok_text, cancel_text, url);
}

void Engine3DHelper::copyToClipBoard(const std::string& text) {
    HostChannel::Call("copyToClipBoard", text);
}

HostText Engine3DHelper::getTextFormClipBoard() {
    return HostChannel::Call<HostText>("getTextFormClipBoard");
}

void Engine3DHelper::jumpToLink(const std::string& url) {
    HostChannel::Call("openLink", url);
}

void Engine3DHelper::OpenBowser(const std::string& url) {
    HostChannel::Call("OpenBowser", url);
}

void Engine3DHelper::UpdateLibrary(const std::string& file_name) {
    HostChannel::Call("updatePhoto", file_name);
}

void Engine3DHelper::openCrashReport() {
    HostChannel::Call("openCrashReport");
}

void Engine3DHelper::InitBugly(const std::string& app_id) {
    HostChannel::Call("Bugly_Init", app_id);
    // Reached only when the host call has returned: if it throws, no line is logged.
    HostHooks::Get().log(Format("Bugly_Init: {0}", app_id));
}

}  // namespace vyr
