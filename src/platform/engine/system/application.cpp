#include "platform/engine/system/application.h"

#include <atomic>
#include <filesystem>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/base/settings.h"
#include "platform/engine/assets/resources.h"

namespace vyr {
namespace {

struct Folders {
    std::string package;
    std::string writable;
    std::string cache;
};

std::atomic<bool> sQuitRequested = false;
std::atomic<bool> sRestartRequested = false;
std::atomic<int> sTargetFrameRate = -1;

const Folders& CurrentFolders() {
    const Folders& folders = Immortal<Folders>();
    // An empty folder in front of "/name" would name a file in the root.
    if (folders.package.empty()) throw Error("The application's folders have not been set");
    return folders;
}

std::string Absolute(const std::string& folder) {
    if (folder.empty()) throw Error("A folder's name is empty");
    std::string path = std::filesystem::absolute(folder).lexically_normal();
    if (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

}  // namespace

void Application::SetFolders(const std::string& package, const std::string& writable) {
    Folders folders{Absolute(package), Absolute(writable), Absolute(writable + "/cache")};
    MakeFolders(folders.cache);
    Immortal<Folders>() = std::move(folders);
    Resources::Mount(PackagedFolder());
}

const std::string& Application::DataFolder() {
    return CurrentFolders().package;
}

const std::string& Application::PackagedFolder() {
    return CurrentFolders().package;
}

const std::string& Application::WritableFolder() {
    return CurrentFolders().writable;
}

const std::string& Application::CacheFolder() {
    return CurrentFolders().cache;
}

void Application::Quit() {
    sQuitRequested = true;
}

bool Application::QuitRequested() {
    return sQuitRequested;
}

void Application::Restart() {
    sRestartRequested = true;
    Quit();
}

bool Application::RestartRequested() {
    return sRestartRequested;
}

int Application::TargetFrameRate() {
    return sTargetFrameRate;
}

void Application::SetTargetFrameRate(int rate) {
    sTargetFrameRate = rate;
}

bool Application::IsDevelopmentBuild() {
    return Settings::Current().development_build;
}

NetworkReachability Application::Reachability() {
    switch (Settings::Current().host.network) {
        case NetworkKind::None: return NetworkReachability::NotReachable;
        case NetworkKind::Wifi: return NetworkReachability::ViaLocalNetwork;
        default: return NetworkReachability::ViaCarrier;
    }
}

}  // namespace vyr
