#pragma once

#include <string>

#include "client/core/state/game_state_predependency.h"
#include "ui/framework/loading/loading_parts.h"

namespace vyr {

class UpdateControllerEx;

// Where the loading screen's bar stands between the stages of the flow.
inline constexpr float kConfigAcceptedProgress = 0.1f;
inline constexpr float kUpdatedProgress = 0.9f;

std::string EnteringGameText();
std::string DownloadingText();

/// A text on the tips line that gains a dot each second, up to six.
class DottedTips {
public:
    /// Shows the text, and animates it from now on.
    void Show(std::string text);
    /// Animates another text from the next step on.
    void SetText(std::string text) { mText = std::move(text); }
    void Update(float elapsed);

private:
    std::string mText;
    float mTime = 0;
    int mDots = 0;
};

/// A state of the update flow. Every change is forced, so one that `Enter` asks for happens at once.
class UpdateState : public StateMachine::IGameStateListner {
public:
    const std::string& StateName() const { return mName; }

protected:
    explicit UpdateState(std::string name) : mName(std::move(name)) {}

    static UpdateControllerEx& Flow();
    /// Moves the bar to where the update ends, and goes on to the finish.
    static void FinishUpdate();

    virtual void Enter() = 0;
    virtual void Update(float /*elapsed*/) {}

private:
    void OnStateEnter(StateMachine::StateMachineState&) final;
    void OnStateUpdate(StateMachine::StateMachineState&, float elapsed) final { Update(elapsed); }
    void OnStateQuit(StateMachine::StateMachineState&) final;

    std::string mName;
};

}  // namespace vyr
