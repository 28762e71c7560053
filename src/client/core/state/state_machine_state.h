#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/state/game_state_predependency.h"
#include "platform/lua/reference.h"

namespace vyr::StateMachine {

class GameStateMachine;

/// One state of a `GameStateMachine`. A compose state runs at most one of its sub-states while it is current.
class StateMachineState : public GameStatePredependency {
public:
    StateMachineState(GameStateMachine& machine, StateId id, std::string name, SinkId sink, StateComposeType type);

    StateId GetId() const { return m_state_id; }
    const std::string& GetName() const { return m_state_name; }
    SinkId GetSinkId() const { return m_sink_id; }
    StateComposeType GetComposeType() const { return m_compose_type; }
    StateId GetRunningSubId() const { return m_cur_run_sub; }
    StateId GetPreviousSubId() const { return m_previous_sub; }

    // The states that an unforced change may leave this one for. Removing takes the first match.
    void AddOutStateId(StateId id) { m_out_state_id_list.push_back(id); }
    void RemoveOutStateId(StateId id);
    void AddOutStateName(std::string name) { m_out_state_name_list.push_back(std::move(name)); }
    void RemoveOutStateName(const std::string& name);
    bool CanChangeFromState(StateId old_id) const;

    /// Whether a change to this state, while it runs, leaves it and enters it again.
    void SetStateCanReEnter(bool can) { m_can_re_enter = can; }
    /// A locked state is left only by a change that ignores the lock.
    void SetStateLock(bool locked) { m_is_state_lock = locked; }
    void SetSingleActionFlag(uint32_t bits, bool set);

    // A compose state answers for its running sub-state. Without one it is re-enterable, not locked, and has its own
    // action flags.
    bool IsStateReEnter() const;
    bool IsStateLock() const;
    uint32_t GetActionFlag() const;

    // Each releases the callbacks that were attached. Lua gets the state's name and, in an update, the elapsed time.
    void SetCallbackAsMultiFuctions(lua::Function enter, lua::Function update, lua::Function exit);
    /// Its functions are "StateEnter", "StateUpdate" and "StateQuit".
    void SetCallbackAsTable(lua::Table table);
    void SetCallbackAsCListner(std::shared_ptr<IGameStateListner> listener);
    void ClearCallbackInfo();

    // With the running sub-state: it enters and updates after this state, and exits before it.
    void Enter();
    void Excute(float elapsed);
    void Exit();

    // This state alone.
    void RunEnterFunction();
    void RunExcuteFunction(float elapsed);
    void RunExitFunction();

    void DestroyAllSubStates();

private:
    friend class GameStateMachine;

    std::shared_ptr<StateMachineState> RunningSub() const;
    /// Makes `id` the running sub-state without calling anything.
    void RecordRunningSub(StateId id);
    /// The Lua function for one of the three events; empty when there is none.
    lua::Function LuaCallback(const lua::Function& own, const char* field) const;

    SinkId m_sink_id;
    StateId m_state_id;
    std::string m_state_name;
    GameStateMachine& m_parent_machine;
    StateComposeType m_compose_type;
    std::vector<StateId> m_out_state_id_list;
    std::vector<std::string> m_out_state_name_list;
    std::vector<StateId> m_sub_state_id_list;
    StateId m_cur_run_sub = NULL_STATE_ID;
    StateId m_previous_sub = NULL_STATE_ID;
    StateId m_parent_state_id = NULL_STATE_ID;
    std::shared_ptr<IGameStateListner> m_listner;
    uint32_t m_action_flag = ~uint32_t{0};
    bool m_can_re_enter = false;
    bool m_is_state_lock = false;
    bool mExitedForGood = false;
    StateCallbackType m_callback_type = CALLT_NONE;
    lua::Table m_callback_table;
    lua::Function m_enter_func;
    lua::Function m_excute_func;
    lua::Function m_exit_func;
};

}  // namespace vyr::StateMachine
