#pragma once

#include <string>
#include <string_view>

namespace vyr {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalNetwork };

/// The running program. Any thread may read it.
class Application {
public:
    /// The platform's word in paths and requests.
    static constexpr std::string_view kPlatformWord = "android";

    /// Sets the four folders, and makes those that are written to. Throws `Error` when it cannot.
    /// Call it before other threads run.
    static void SetFolders(const std::string& package, const std::string& writable);
    // Absolute, without a closing "/". Each throws `Error` until the folders are set.
    /// The game's installation, which on a desktop is the package itself. Read only.
    static const std::string& DataFolder();
    /// The resources that came with the game. Read only.
    static const std::string& PackagedFolder();
    /// Kept from one run to the next.
    static const std::string& WritableFolder();
    /// For files that may be lost between runs.
    static const std::string& CacheFolder();

    /// Asks the program to take the quit path after this frame. Any thread, and signal handlers.
    static void Quit();
    static bool QuitRequested();
    /// Like `Quit`, after which the program starts again.
    static void Restart();
    static bool RestartRequested();

    /// Frames a second. Zero or less, as at first, leaves the rate to the program.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // From the settings.
    static bool IsDevelopmentBuild();
    static NetworkReachability Reachability();
};

}  // namespace vyr
