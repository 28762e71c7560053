/*
 * Opens and closes the update flow. The first states wait for the loading screen, then compare the
 * numbers inside the package with the stored ones, so that a new package becomes the baseline
 * before the configuration is requested. The finish state waits for the bar, commits the version,
 * starts the reload task and puts the controller to rest. The error state shows its message and
 * stops the downloads.
 */
#include "client/shell/update/update_states.h"

#include <cstdio>

#include "client/core/config/client_info.h"
#include "client/shell/main/v_client_proxy.h"
#include "client/shell/update/update_controller_ex.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/platform/platform_msg_handler.h"
#include "online/update/install_journal.h"
#include "online/update/res_service.h"
#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/engine/frame/task.h"
#include "ui/framework/loading/ui_load_panel.h"

namespace vyr {
namespace {

/// No server has this version, so no checkpoint is trusted.
constexpr int kNoVersion = -1;

// Nothing is returned both for a file that cannot be read and for text that is no number.
// FirstTimeGameState turns either into LS_PLATFORM_ERROR.
std::optional<int> ReadPackagedNumber(std::string_view path) {
    const std::optional<Bytes> text = FileHelperEx::ReadAllBytesInStreamingAsset(path);
    const std::optional<int> number = text ? ParseInt(*text) : std::nullopt;
    if (!number) YLog::LogError("The package has no number in {0}", path);
    return number;
}

/// The origin comes last: while it is not stored, the next start does all of this again.
void AdoptPackage(int version, int level, int temp_version) {
    ResService& store = ResService::Instance();
    store.SetGlobalVersion(version);
    store.SetLocalLevel(level);
    store.SetTempVersion(temp_version);
    store.SetOriginLevel(level);
    store.SetOriginVersion(version);
}

void WriteDllStatus(UpdateFinishState::DllStatus status) {
    const auto word = [](bool value) { return value ? "true" : "false"; };
    // Doubled braces print as single ones, so a status with only Replace set gives
    // {"Replace":true,"Update":false}.
    FileHelperEx::WriteAllText("dll_status.txt",
                               Format(R"({{"Replace":{0},"Update":{1}}})", word(status.Replace), word(status.Update)));
}

}  // namespace

void ShowLoadingPanelState::Enter() {
    // UpdateFinishState::Update waits for this flag. Left true from an earlier run, it would let
    // the finish pass before the bar has caught up.
    UILoadPanel::Instance().IsProcessEnd = false;
}

void ShowLoadingPanelState::Update(float) {
    if (UILoadPanel::Instance().IsShowComplete) Flow().ToFirstTimeGame();
}

void FirstTimeGameState::Enter() {
    const std::optional<int> version = ReadPackagedNumber("version/version.txt");
    const std::optional<int> level = ReadPackagedNumber("version/level.txt");
    if (!version || !level) return Flow().ToUpdateError(LoadingError::LS_PLATFORM_ERROR);

    ResService& store = ResService::Instance();
    if (store.CheckFirstEnterGame()) {
        PlatformMsgHandler::FirstTimeGame();
        YLog::Log("[keypath] First Time Enter Game. origin_version[{0}] origin_level[{1}]", *version, *level);
        UILoadPanel::Instance().ShowTips(LoadingText("first_enter_game", "如果您是第一次打开游戏,请耐心等待加载"));
        AdoptPackage(*version, *level, *version);
        store.SetFirstEnterGameFlag(false);
    } else if (store.GetOriginVersion() != *version || store.GetOriginLevel() != *level) {
        YLog::Log("Re Install detected, change request version from {0} to {1} and level from {2} to {3}",
                  store.GetOriginVersion(), *version, store.GetOriginLevel(), *level);
        // A difference in either number is enough. With 120 stored and 130 in the package, the
        // global and origin versions become 130, while the temp version becomes -1 and so matches
        // no server version.
        AdoptPackage(*version, *level, kNoVersion);
    }
    Flow().ToConfigRequest();
}

void UpdateFinishState::Enter() {
    UILoadPanel& screen = UILoadPanel::Instance();
    screen.ShowLoadCircle(false);
    screen.ShowTips(EnteringGameText());
    screen.SetProcess(kUpdatedProgress);
}

void UpdateFinishState::Update(float) {
    const UILoadPanel& screen = UILoadPanel::Instance();
    // Either flag lets the flow go on. Until then each frame returns here, with nothing committed
    // yet.
    if (!screen.IsProcessEnd && !screen.IsExScript) return;

    ResService& resources = ResService::Instance();
    // With bSkipUpdate set, the local version, the journal and the logic package stay as they are.
    if (!ClientInfo::bSkipUpdate) {
        ClientInfo::SetLocalResVersion(ClientInfo::remoteResVersion);
        resources.Journal().Commit();
        SetAsideLogicPackage();
    }
    Util::ClearUrlCache();
    if (Flow().bHasUpdate) resources.ClearResourceStatusCache();
    resources.ReloadRemoteVersionJson();
    // Reload is given bHasUpdate, so the flag may be cleared only after this call.
    Util::StartCoroutineFunc(vClientProxy::Reload(Flow().bHasUpdate));
    if (ClientInfo::ResLevel() != 0) resources.StopDownloadThread();
    // Stops further updates, so the steps above run once for each pass through the flow.
    Flow().isUpdateFinish = true;
    Flow().bHasUpdate = false;
}

// A downloaded package is renamed to end in ".new" and reported as Replace. Otherwise a ".new"
// file that already exists is reported as Update. With neither, the status file is not written.
void UpdateFinishState::SetAsideLogicPackage() {
    const std::string downloaded = Util::GetWritablePath(Format("misc/{0}/vyr.bytes", ClientInfo::GetOsType()));
    const std::string set_aside = downloaded + ".new";
    if (ClientInfo::IsOpenDllUpdate && FileExists(downloaded)) {
        WriteDllStatus({.Replace = true});
        if (std::rename(downloaded.c_str(), set_aside.c_str()) != 0) YLog::LogWarning("Cannot move {0}", downloaded);
    } else if (FileExists(set_aside)) {
        WriteDllStatus({.Update = true});
    }
}

// ToUpdateError stores the code before it changes the state, so the message fits the failure that
// led here.
void UpdateErrorState::Enter() {
    const std::string message = DescribeLoadingError(m_update_error);
    YLog::Log("[keypath] update error {0}: {1}", m_update_error, message);
    UILoadPanel::Instance().ShowLoadCircle(false);
    UILoadPanel::Instance().ShowTips(message);
    ResService::Instance().StopDownloadOrWriteFile();
}

}  // namespace vyr
