/*
 * Holds what the update states share: the animated tips line, the step to the finish, and the
 * enter and quit callbacks that log each change.
 */
#include "client/shell/update/update_state.h"

#include "client/shell/update/update_controller_ex.h"
#include "foundation/log/ylog.h"
#include "ui/framework/loading/ui_load_panel.h"

namespace vyr {

std::string EnteringGameText() {
    return LoadingText("enter_game", "进入游戏中..");
}

std::string DownloadingText() {
    return LoadingText("downing_files", "正在下载最新文件");
}

void DottedTips::Show(std::string text) {
    mText = std::move(text);
    UILoadPanel::Instance().ShowTips(mText);
}

void DottedTips::Update(float elapsed) {
    constexpr int kMostDots = 6;
    mTime += elapsed;
    if (mTime <= 1) return;
    UILoadPanel::Instance().ShowTips(mText + std::string(mDots, '.'));
    // Starting from zero drops the excess, so one long frame adds a single dot.
    mTime = 0;
    // The count runs 0, 1 and so on to 6, then returns to 1, since 6 % 6 + 1 = 1.
    mDots = mDots % kMostDots + 1;
}

UpdateControllerEx& UpdateState::Flow() {
    return UpdateControllerEx::Instance();
}

void UpdateState::FinishUpdate() {
    UILoadPanel::Instance().SetProcess(kUpdatedProgress);
    Flow().ToUpdateFinish();
}

void UpdateState::OnStateEnter(StateMachine::StateMachineState&) {
    YLog::Log("Enter State: {0}", mName);
    Enter();
}

void UpdateState::OnStateQuit(StateMachine::StateMachineState&) {
    YLog::Log("Quit State: {0}", mName);
}

}  // namespace vyr
