#pragma once

#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/host/host_channel.h"

namespace vyr {

/// The device's services, as the host activity offers them. A failure of the host reaches the caller as an `Error`.
/// Main thread only.
class Engine3DHelper {
public:
    // Device.
    static int getNumberOfCPUCores();
    static int getCPUMaxFreqKHz();
    static int getBatteryLevel();
    static HostText getManufacturer();
    static HostText getDeviceModel();
    static HostText getSdkVersion();
    static HostText getAndroidVersion();
    static std::string getDeviceSystemInfo();
    static HostText getDeviceId();
    static HostText getSingleDeviceId();
    static HostText getMacAddress();
    static HostText getPackageName();

    // Memory, in megabytes.
    static float getNativeHeapAllocateSize();
    static float getNativeHeapFreeSize();
    static float getNativeHeapSize();
    static float get_memory_vail();

    // Storage and files.
    static HostText getSdcardRootPath();
    /// In bytes.
    static int64_t getSDCardAvailaleSize();
    static bool checkSDCardUsable();
    /// `path` is relative to the packaged resources.
    static std::optional<Bytes> readBytesFromAssets(const std::string& path);
    static bool IsFileExist(const std::string& file_name);

    // Network.
    static bool isWifiConnected();
    static bool is2GConnected();
    static bool is3GConnected();
    static bool is4GConnected();

    // Screen.
    static float getScreenWidth();
    static float getScreenHeight();
    static Vector2 getScreenSize();
    static float getScreenMetricsWidth();
    static float getScreenMetricsHeight();
    static Vector2 getScreenPhysicsSize();
    static float getScreenInches();
    static int getDPI();

    // The host's own interface and services.
    static void showProgress(const std::string& msg);
    static void closeProgress();
    static void popUpdateAlertView(const std::string& title, const std::string& message, const std::string& ok_text,
                                   const std::string& cancel_text, const std::string& url);
    static void copyToClipBoard(const std::string& text);
    static HostText getTextFormClipBoard();
    static void jumpToLink(const std::string& url);
    static void OpenBowser(const std::string& url);
    /// Hands a picture file to the device's photo library.
    static void UpdateLibrary(const std::string& file_name);
    static void openCrashReport();
    static void InitBugly(const std::string& app_id);
};

}  // namespace vyr
