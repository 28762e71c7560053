#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/state/game_state_machine.h"
#include "client/shell/update/loading_error.h"
#include "foundation/common/singleton.h"
#include "online/update/diff_file_list.h"

namespace vyr {

class FileDownloadState;
class FileExtractState;
class UpdateErrorState;

/// The flow that brings the resources up to date before the scripts start:
///
///     ShowLoadingPanel > FirstTimeGame > ConfigRequest [> FileDownload [> FileExtract]] > UpdateFinish
///
/// Any failure leads to UpdateError, which lasts until the application regains focus or the flow is restarted.
class UpdateControllerEx : public Singleton<UpdateControllerEx> {
public:
    /// Builds the machine. Later calls do nothing.
    void Init();
    void Update(float elapsed);

    /// Starts the flow, or starts it again.
    void ToShowPanel();
    void ToFirstTimeGame() { m_state_machine.ChangeStateForce("FirstTimeGame"); }
    void ToConfigRequest() { m_state_machine.ChangeStateForce("ConfigRequest"); }
    void ToFileDownload(std::shared_ptr<DiffFileList> downloadList, FileType fileType);
    /// The archives that `ToFileExtract` unpacks.
    void SetZipFileList(std::vector<std::string> zip_file_list);
    void ToFileExtract() { m_state_machine.ChangeStateForce("FileExtract"); }
    void ToUpdateFinish() { m_state_machine.ChangeStateForce("UpdateFinish"); }
    void ToUpdateError(LoadingError error);
    bool IsUpdateError();

    /// The flow has handed over to the reload task, and rests.
    bool isUpdateFinish = false;
    /// From when the server names another version than the local one, until the flow has finished.
    bool bHasUpdate = false;
    /// Set when the flow begins an install: once all of its files are in, the downloaded ones are checked against the
    /// server's lists.
    bool bCheckDownloadedFiles = false;
    /// The server offers an earlier version than the local one.
    bool bSteppingBack = false;
    /// Once, after the server's lists have arrived, if `bCheckDownloadedFiles` is set: the downloaded copies of files
    /// that the lists name as the package's stop being used, and the rest that are not at the version that the lists
    /// name are to be fetched again. Null when there are none.
    std::shared_ptr<DiffFileList> TakeFilesToFetchAgain();

private:
    template <class State>
    std::shared_ptr<State> AddState(std::string_view field);

    bool m_is_inited = false;
    const std::string m_main_sink_name = "update_main";
    StateMachine::GameStateMachine m_state_machine;
    // The states that are handed something. The machine owns them all.
    std::shared_ptr<FileDownloadState> m_file_download;
    std::shared_ptr<FileExtractState> m_file_extract;
    std::shared_ptr<UpdateErrorState> m_update_error;
};

}  // namespace vyr
