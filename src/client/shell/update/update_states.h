#pragma once

#include "client/shell/update/loading_error.h"
#include "client/shell/update/update_state.h"

// The states with which the update flow begins and ends.

namespace vyr {

/// Waits for the loading screen to be built.
class ShowLoadingPanelState final : public UpdateState {
public:
    ShowLoadingPanelState() : UpdateState("ShowLoadingPanel") {}

private:
    void Enter() override;
    void Update(float elapsed) override;
};

/// Records the package's version on the first run, and again when another package has been installed over it.
class FirstTimeGameState final : public UpdateState {
public:
    FirstTimeGameState() : UpdateState("FirstTimeGame") {}

private:
    void Enter() override;
};

/// Once the bar has caught up, commits the version and starts the reload task.
class UpdateFinishState final : public UpdateState {
public:
    /// What "dll_status.txt" says of the downloaded logic package, which the client itself never runs.
    struct DllStatus {
        bool Replace = false;
        bool Update = false;
    };

    UpdateFinishState() : UpdateState("UpdateFinish") {}

private:
    void Enter() override;
    void Update(float elapsed) override;
    static void SetAsideLogicPackage();
};

/// Shows the error and withdraws the downloads.
class UpdateErrorState final : public UpdateState {
public:
    UpdateErrorState() : UpdateState("UpdateError") {}
    void SetUpdateError(LoadingError error) { m_update_error = error; }

private:
    void Enter() override;

    LoadingError m_update_error = LoadingError::LS_FILE_RELEASE_FAILED;
};

}  // namespace vyr
