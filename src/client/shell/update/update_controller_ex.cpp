/*
 * Builds the state machine of the update flow and moves it from stage to stage. Init registers a
 * listener for each state under the name that the state itself gives, and the changes are forced
 * by that name, so the strings used here must match it. What a stage works on is stored in its
 * state before the change, because Enter may use it at once.
 */
#include "client/shell/update/update_controller_ex.h"

#include <utility>

#include "client/shell/update/config_request_state.h"
#include "client/shell/update/transfer_states.h"
#include "client/shell/update/update_states.h"
#include "foundation/log/ylog.h"
#include "online/update/res_service.h"

namespace vyr {

// The machine knows the state by StateName(); the field name goes only to the log.
template <class State>
std::shared_ptr<State> UpdateControllerEx::AddState(std::string_view field) {
    auto listener = std::make_shared<State>();
    m_state_machine.CreateNormalState(listener->StateName(), m_main_sink_name)->SetCallbackAsCListner(listener);
    YLog::Log("Init {0} StateMachine", field);
    return listener;
}

void UpdateControllerEx::Init() {
    if (m_is_inited) return;
    YLog::Log("Init Update StateMachine");
    m_state_machine.CreateSink(m_main_sink_name);
    AddState<ShowLoadingPanelState>("m_show_loading_panel");
    AddState<FirstTimeGameState>("m_first_time_game");
    AddState<ConfigRequestState>("m_config_request");
    m_file_download = AddState<FileDownloadState>("m_file_download");
    m_file_extract = AddState<FileExtractState>("m_file_extract");
    AddState<UpdateFinishState>("m_update_finish");
    m_update_error = AddState<UpdateErrorState>("m_update_error");
    // Another error may arrive while UpdateError is current. Re-entry lets Enter run again and
    // show the new message.
    m_state_machine.FindState(m_update_error->StateName())->SetStateCanReEnter(true);
    m_is_inited = true;
    YLog::Log("Init Updated StateMachine");
}

// UpdateFinishState sets the flag, after which frames no longer reach the states. ToShowPanel
// clears it.
void UpdateControllerEx::Update(float elapsed) {
    if (!isUpdateFinish) m_state_machine.Update(elapsed);
}

void UpdateControllerEx::ToShowPanel() {
    isUpdateFinish = false;
    m_state_machine.ChangeStateForce("ShowLoadingPanel");
}

void UpdateControllerEx::ToFileDownload(std::shared_ptr<DiffFileList> downloadList, FileType fileType) {
    if (!m_is_inited) return;
    m_file_download->DownloadList = std::move(downloadList);
    m_file_download->fileType = fileType;
    m_state_machine.ChangeStateForce("FileDownload");
}

void UpdateControllerEx::SetZipFileList(std::vector<std::string> zip_file_list) {
    if (m_is_inited) m_file_extract->extractList = std::move(zip_file_list);
}

void UpdateControllerEx::ToUpdateError(LoadingError error) {
    if (!m_is_inited) return;
    m_update_error->SetUpdateError(error);
    m_state_machine.ChangeStateForce("UpdateError");
}

std::shared_ptr<DiffFileList> UpdateControllerEx::TakeFilesToFetchAgain() {
    if (!std::exchange(bCheckDownloadedFiles, false)) return nullptr;
    // Files that can come from the package are settled first, so that the list below is left with
    // those that need a download.
    ResService::Instance().UsePackagedCopies();
    auto files = std::make_shared<DiffFileList>(ResService::Instance().DownloadsOffTheRemoteList());
    YLog::Log("[KeyPath] {0} downloaded files are not at the version that the server lists", files->list.size());
    // An empty list becomes null, so callers test only the pointer.
    return files->list.empty() ? nullptr : files;
}

// Before Init there is no sink to ask, so the answer is false.
bool UpdateControllerEx::IsUpdateError() {
    return m_is_inited && m_state_machine.GetSinkRunState(m_main_sink_name) == "UpdateError";
}

}  // namespace vyr
