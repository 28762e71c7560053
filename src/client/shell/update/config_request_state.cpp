/*
 * Asks the main address for the configuration, and a second later the backup one too, and acts on
 * the first reply that can be used. That reply's Lua table is copied into `ClientInfo`; the
 * versions and the checkpoint of an interrupted download then decide which files are fetched, and
 * the flow goes on to the finish, the download or an error. Once `_bConfigResponsed` is set, the
 * timers in `Update` send nothing more and a second good reply is dropped. The round number noted
 * with each request sorts out replies that outlive their update.
 */
#include "client/shell/update/config_request_state.h"

#include <cstdio>

#include "client/core/config/client_info.h"
#include "client/shell/update/config_reply.h"
#include "client/shell/update/update_controller_ex.h"
#include "foundation/common/util.h"
#include "online/download/download_manager.h"
#include "online/http/http_accessor.h"
#include "online/platform/vdevice.h"
#include "online/update/install_journal.h"
#include "online/update/res_service.h"
#include "platform/base/file.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/application.h"
#include "platform/host/engine3d_helper.h"
#include "ui/framework/loading/ui_load_panel.h"

namespace vyr {
namespace {

using enum LoadingError;

constexpr int kRequestTimeoutMs = 15000;
constexpr int kAttemptsPerRequest = 3;
constexpr float kRepeatAfter = 15;
// With `kRepeatAfter` this sets the time limit: counted from zero, the main address is asked again
// after 15, 30 and 45 seconds, and after 60 the repeats are used up and the flow fails.
constexpr int kMostRepeats = 3;
constexpr float kAskBackupAfter = 1;
/// The bar creeps on by a hundredth a second for this long.
constexpr float kCreepTime = 10;
/// One each from the main and the backup address.
constexpr int kMostNotFound = 2;

UILoadPanel& Screen() {
    return UILoadPanel::Instance();
}

void TurnOffDownloadOnDemand() {
    ClientInfo::bSceneResDownload = ClientInfo::bPlayResDownload = false;
}

bool IsOnMobileData() {
    using Host = Engine3DHelper;
    return (Host::is2GConnected() || Host::is3GConnected() || Host::is4GConnected()) && !Host::isWifiConnected();
}

// Stamps the entry with the remote version, so `ConfigReply::Apply` must have run before.
void AddListFile(DiffFileList& files, const std::string& path, const std::string& md5, int64_t size) {
    files.Add(path, std::make_shared<DataInfo>(DataInfo{0, md5, ClientInfo::remoteResVersion, size}));
}

}  // namespace

// Asking

void ConfigRequestState::Enter() {
    const std::string asking = LoadingText("request_mobile_config", "正在发送更新请求");
    _bConfigResponsed = _resendConfig = false;
    _bConfigResponseFailedTimes = _requestCount = 0;
    if (Application::Reachability() == NetworkReachability::NotReachable) {
        return Flow().ToUpdateError(LS_NO_INTERNET_ERROR);
    }
    if (!Engine3DHelper::checkSDCardUsable()) return Flow().ToUpdateError(LS_SD_CARD_UNMOUNT);

    _tipsConfig.Show(asking);
    DownloadManager::Instance().Reset();
    ResService& resources = ResService::Instance();
    resources.StopDownloadOrWriteFile();
    // An update that was restarted or failed in this run left its install open. Once its round has ended nothing more
    // of it lands, and it is undone before anything is asked, as at a start: otherwise a server that answers with the
    // installed version would have its files committed as that version's.
    if (resources.Journal().RollBack()) resources.ClearResourceStatusCache();
    resources.Start();
    // Sent last, because the request notes the current round: a number taken before the service
    // was stopped and started might not match when the reply comes.
    StartMobileConfigReqGet(ClientInfo::ConfigUrl);
}

void ConfigRequestState::Update(float elapsed) {
    if (!_isConfirmingUpdate) _tipsConfig.Update(elapsed);
    // Only the wait for a usable reply is timed. During the file check, or while the player is
    // asked, no repeat is sent and no time limit runs out.
    if (_bConfigResponsed) return;

    _requestTime += elapsed;
    if (_requestTime > kRepeatAfter) {
        if (_requestCount >= kMostRepeats) return Flow().ToUpdateError(LS_CONFIG_FILE_ERROR);
        StartMobileConfigReqGet(ClientInfo::ConfigUrl);
        _requestTime = 0;
        ++_requestCount;
    }
    // After 5 seconds the bar stands at 0.05, and from 10 on it rests just below 0.1. A repeat
    // sets the time to 0, and the bar with it.
    if (_requestTime < kCreepTime) Screen().SetProcess(_requestTime / 100);

    // The backup address is asked once for each `Enter`; the repeats above go to the main address
    // alone.
    if (_resendConfig) return;
    _resendConfigTime += elapsed;
    if (_resendConfigTime > kAskBackupAfter) {
        _resendConfigTime = 0;
        _resendConfig = true;
        StartMobileConfigReqGet(ClientInfo::ConfigUrl2);
    }
}

void ConfigRequestState::StartMobileConfigReqGet(const std::string& configUrl) {
    const std::string url =
        Format("{0}?ditch_name={1}&os_type={2}&local_res_version={3}&level={4}&sdk_version={5}&channel_id={6}",
               configUrl, PercentEncode(ClientInfo::DitchName), ClientInfo::GetOsType(), ClientInfo::localResVersion(),
               ClientInfo::ResLevel(), PercentEncode(ClientInfo::LocalSDKVersion),
               PercentEncode(VDevice::Instance().getChannelId().value_or("")));
    YLog::Log("[EngineKeyPath]>>>>>>>>send_url {0}", url);
    HttpAccessor::Instance().StartRequestGetEx(
        url,
        [this, round = ResService::Instance().CurrentRound()](const HttpRequestResult& result) {
            MobileConfigCallBack(result, round);
        },
        kRequestTimeoutMs, kAttemptsPerRequest);
}

// The reply

void ConfigRequestState::MobileConfigCallBack(const HttpRequestResult& result, uint64_t round) {
    YLog::Log("key-path>> MobileConfigCallBack nCode: {0}", result.Status);
    YLog::Log("key-path>> MobileConfigCallBack error: {0}", result.Error);
    // Tested before anything is changed, so that a late 404 is not counted against the new update
    // and a late reply does not alter its configuration.
    if (round != ResService::Instance().CurrentRound()) {
        return YLog::Log("[KeyPath] the reply to a request of an update that has ended is ignored");
    }
    // Once a reply is accepted, what becomes of the other requests must not stop the download.
    if (result.Status == HttpRequestResult::kNotFound && !_bConfigResponsed &&
        ++_bConfigResponseFailedTimes == kMostNotFound) {
        // The count is compared with `==`, so a third 404 does not report the error again. Two
        // from the same address count as well.
        YLog::Log("[KeyPath] 404 at first two times, directory to config error");
        Flow().ToUpdateError(LS_CONFIG_FILE_ERROR);
    }
    if (result.Status != HttpRequestResult::kOk) return;
    if (result.Content.empty()) return YLog::Log("key-path>> MobileConfigCallBack empry response");

    MobileJsonTable table;
    lua::Table mobile_table;
    try {
        mobile_table = Accept(result.Content, table);
    } catch (const std::exception& failure) {
        YLog::Log("key-path>>>>>>>>http请求更新失败:");
        YLog::Log("key-path>>>>>>>> {0}", failure.what());
        YLog::Log("key-path>>>>>>>> {0}", Util::StackTrace());
    }
    if (mobile_table && ApplyConfiguration(mobile_table)) ChooseWay(std::move(table));
}

lua::Table ConfigRequestState::Accept(const std::string& body, MobileJsonTable& table) {
    table = ConfigReply::ReadJsonSection(body);
    if (table.status == ConfigReply::kBadRequest) {
        Flow().ToUpdateError(LS_CONFIG_FILE_ERROR);
    } else if (table.status == ConfigReply::kNoDifferenceList) {
        Flow().ToUpdateError(LS_CONFIG_DIFF_FILE_ERROR);
    } else if (_bConfigResponsed) {
        // Stops a second good reply before `RunLuaSection`, which would clear the published table
        // that the running update was configured from.
        YLog::Log("[KeyPath] mobile config already success, ignore the second config");
    } else {
        const lua::Table mobile_table = ConfigReply::RunLuaSection(body);
        // Set only after the Lua section has given its table: a section that throws leaves the way
        // open for another reply.
        _bConfigResponsed = true;
        Screen().SetProcess(kConfigAcceptedProgress);
        return mobile_table;
    }
    return {};
}

bool ConfigRequestState::ApplyConfiguration(const lua::Table& mobile_table) {
    using enum ConfigReply::ClientUpdate;
    ConfigReply::ClientUpdate client_update;
    try {
        client_update = ConfigReply::Apply(mobile_table);
    } catch (const Error& failure) {
        // `Apply` copies field by field, so those before the bad one are already set. With
        // `_bConfigResponsed` true by now, no other reply can take this one's place, and the flow
        // has to end.
        YLog::Log("key-path>>>>>>>> {0}", failure.what());
        Flow().ToUpdateError(LS_CONFIG_FILE_ERROR);
        return false;
    }
    YLog::Log("key-path>>resRoot: {0}", ClientInfo::resRoot);
    YLog::Log("key-path>>localVersion[{0}]  remoteVersion[{1}]  tempVersion[{2}]", ClientInfo::localResVersion(),
              ClientInfo::remoteResVersion, ResService::Instance().GetTempVersion());
    YLog::Log("key-path>>force_update: {0}", client_update);
    YLog::Log("key-path>>forceUpdateUrl: {0}", ClientInfo::forceUpdateUrl);

    if (client_update == None) YLog::Log("key-path>>>>>>>> app no need to force update");
    if (client_update == Optional) Screen().popUpdateAlertView(false);
    // An optional update only shows its window and the flow goes on; so does a number that is none
    // of the three. A forced one ends the flow here.
    if (client_update != Forced) return true;
    YLog::Log("key-path>>>>>>>> app need force update");
    Screen().popUpdateAlertView(true);
    Flow().ToUpdateError(LS_SDK_ERROR);
    return false;
}

void ConfigRequestState::ChooseWay(MobileJsonTable table) {
    if (ClientInfo::bSkipUpdate) {
        TurnOffDownloadOnDemand();
        YLog::Log("skip update");
        Screen().ShowTips(EnteringGameText());
        return FinishUpdate();
    }
    Screen().ShowLoadCircle(false);
    if (ClientInfo::ResLevel() != 0) {
        YLog::Log("[KeyPath]no need to open resource download");
        TurnOffDownloadOnDemand();
    }
    const int remote = ClientInfo::remoteResVersion, local = ClientInfo::localResVersion();
    // Only equal versions finish here. With 120 installed, a remote 125 is an update, and a remote
    // 118 is one as well, with `bSteppingBack` set.
    if (remote == local) {
        YLog::Log("[KeyPath]MobileConfigCallBack set remote version download is true ");
        return Flow().ToUpdateFinish();
    }
    YLog::Log("key-path>>>>>>>>游戏资源需要更新");
    Flow().bHasUpdate = true;
    // A server that went back to an earlier version may leave files out of its differences, and an empty list of
    // them brings no lists to check the downloaded files against.
    Flow().bCheckDownloadedFiles = true;
    Flow().bSteppingBack = remote < local;
    // Opened before any file of this update can land, so that `Enter` can roll the install back if
    // it is left unfinished.
    ResService::Instance().Journal().Open();
    DoUpdateStaff(std::move(table));
}

// The list

void ConfigRequestState::DoUpdateStaff(MobileJsonTable table) {
    const FileType fileType = table.zip_mode == 1 ? FileType::ZipFile : FileType::NormalFile;
    if (fileType == FileType::ZipFile) Flow().SetZipFileList(table.diff_file_list.list.Keys());

    // Say 120 is installed and 125 offered. A temporary version of 125 with a checkpoint takes up
    // the interrupted list. One of 120 takes the server's list, straight away unless the resource
    // level is 0. Another, such as 123, or 125 without a checkpoint, goes to `ResourceCheck`.
    const int temp_version = ResService::Instance().GetTempVersion();
    const std::string checkpoint = Util::GetWritablePath(DownloadManager::kCheckpointPath);
    if (temp_version == ClientInfo::remoteResVersion && FileExists(checkpoint)) {
        YLog::Log("[keypath] update with tmp_download.json");
        if (auto unfinished = ConfigReply::ReadCheckpoint()) {
            table.diff_file_list = std::move(*unfinished);
        } else {
            YLog::Log("[KeyPath] tmp_download.json is broken, go to download diff list");
            // The server's list stays in `table` and is passed on whole, without the check of each
            // file.
            std::remove(checkpoint.c_str());
        }
        return GoToDownload(std::move(table), fileType);
    }

    // Left in place, an older update's checkpoint would pass for this one's after the first file.
    std::remove(checkpoint.c_str());
    if (temp_version == ClientInfo::localResVersion()) {
        YLog::Log("[keypath] update with diff_file_list");
        if (ClientInfo::ResLevel() != 0) return GoToDownload(std::move(table), fileType);
        YLog::Log("[keypath] resource check need download file");
    } else {
        YLog::Log("[keypath] resource check diff_file_list");
    }
    Util::StartCoroutineFunc(ResourceCheck(std::move(table), fileType));
}

Task ConfigRequestState::ResourceCheck(MobileJsonTable table, FileType fileType) {
    // A list for zip mode is passed on as it came. `table` is taken by value because the task can
    // outlive the call that starts it.
    if (table.diff_file_list.list.empty() || fileType == FileType::ZipFile) {
        GoToDownload(std::move(table), fileType);
        co_return;
    }
    const std::string checking = LoadingText("resource_check", "正在检查资源");
    _tipsConfig.SetText(checking);
    Screen().ShowSimpleTipsPanel(checking);
    co_await NextFrame();

    // A target below 1 is replaced by 30, which also keeps zero out of the division. The threshold
    // is the length of ten frames: 10 / 30 is about 0.33 seconds, 10 / 60 about 0.17.
    const int fps = Application::TargetFrameRate() >= 1 ? Application::TargetFrameRate() : 30;
    const float stepTime = 10.0f / static_cast<float>(fps);
    YLog::Log("[keypath] ResourceCheck begin");
    // The list is moved out, and only the files that need an update are put back. `offered` lives
    // in the task, so `path` and `entry` stay valid across the waits.
    const DiffFileList offered = std::exchange(table.diff_file_list, {});
    for (const auto& [path, entry] : offered.list) {
        if (ResService::Instance().CheckIsNeedUpdate(path, entry->version)) table.diff_file_list.Add(path, entry);
        if (Time::DeltaTime() > stepTime) co_await NextFrame();
    }
    GoToDownload(std::move(table), fileType);
    YLog::Log("[keypath] ResourceCheck end");
    Screen().CloseSimpletipsPanel();
}

// When the check has left no file, the update finishes without a download. When stepping back, the
// server's two lists are fetched even then.
void ConfigRequestState::GoToDownload(MobileJsonTable table, FileType fileType) {
    // The check of the downloaded files needs the server's lists, which come with any download.
    if (table.diff_file_list.list.empty() && !Flow().bSteppingBack) return FinishUpdate();
    Screen().ShowTips(DownloadingText());
    const auto files = std::make_shared<DiffFileList>(std::move(table.diff_file_list));
    AddListFile(*files, ResService::RemoteListPath(), table.remote_file_md5, table.remote_file_size);
    AddListFile(*files, ResService::RemainListPath(), table.remain_file_md5, table.remain_file_size);

    const int64_t free_space = Engine3DHelper::getSDCardAvailaleSize();
    YLog::Log("[KeyPath] Available system space: {0}", free_space);
    // Compared after both lists have been added and before the player is asked, so that nobody
    // agrees to a download that cannot fit. Exactly enough space passes.
    if (free_space < files->size) return Flow().ToUpdateError(LS_SPACE_NOT_ENOUGH);
    if (!IsOnMobileData()) return Flow().ToFileDownload(files, fileType);

    _isConfirmingUpdate = true;
    Screen().ShowTips(LoadingText("confirm_update_tips", "你当前未使用Wifi，，是否使用手机流量下载资源?"));
    Screen().ShowConfirmUpdateButton(true, files->size, [files, fileType](bool agreed) {
        if (agreed) {
            YLog::Log("[KeyPath]GoToDownload User sure to download resource without wifi");
            Flow().ToFileDownload(files, fileType);
        } else {
            YLog::Log("[KeyPath]GoToDownload User cancel download");
            Flow().ToUpdateError(LS_USER_CANCEL_UPDATE);
        }
    });
}

}  // namespace vyr
