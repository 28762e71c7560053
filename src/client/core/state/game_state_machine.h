#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/state/state_machine_state.h"

namespace vyr::StateMachine {

/// A region of the machine, with at most one current state.
struct GameStateSink {
    SinkId id = GameStatePredependency::NULL_STATE_SINK_ID;
    std::string sink_name;
    StateId cur_state_id = GameStatePredependency::NULL_STATE_ID;
    StateId previous_state_id = GameStatePredependency::NULL_STATE_ID;
    /// Its normal and compose states.
    std::vector<StateId> contain_state_id_list;
};

/// A hierarchical state machine with parallel regions. Callbacks run inside the call that causes them and may change
/// or destroy states themselves. Every refusal is a false or null result; nothing is logged.
///
/// Ids are never reused. Whoever creates by id takes them from 0 upwards without gaps.
class GameStateMachine : public GameStatePredependency {
public:
    using StatePtr = std::shared_ptr<StateMachineState>;

    GameStateMachine() = default;
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    bool CreateSink(SinkId id);
    bool CreateSink(const std::string& name);
    /// Replaces a sink of the same id.
    bool CreateSinkImpl(SinkId id, const std::string& name);

    StatePtr CreateNormalState(StateId id, SinkId sink);
    StatePtr CreateNormalState(const std::string& name, const std::string& sink);
    StatePtr CreateComposeState(StateId id, SinkId sink);
    StatePtr CreateComposeState(const std::string& name, const std::string& sink);
    StatePtr CreateSubState(StateId id, SinkId sink, StateId parent);
    StatePtr CreateSubState(const std::string& name, const std::string& sink, const std::string& parent);
    StatePtr CreateStateImpl(StateId id, const std::string& name, SinkId sink, StateComposeType type, StateId parent);

    /// Changes if the state being left lists the target. The target becomes current after its enter callbacks.
    bool ChangeState(StateId id, bool ignore_state_lock);
    bool ChangeState(const std::string& name, bool ignore_state_lock);
    /// Ignores locks and lists. A normal or compose target is current before its enter callbacks, so a change that
    /// they force stands.
    bool ChangeStateForce(StateId id);
    bool ChangeStateForce(const std::string& name) { return ChangeStateForce(GetStateIdFromName(name)); }
    /// Updates the current state of each sink, in the order of their ids.
    void Update(float elapsed);

    /// Exits it first if it runs. A compose state takes its sub-states with it.
    void DestroyState(StateId id);
    void DestroyState(const std::string& name) { DestroyState(GetStateIdFromName(name)); }
    /// Exits the current state and leaves the sink without one.
    void SinkToNullState(SinkId id);
    void SinkToNullState(const std::string& name) { SinkToNullState(GetSinkIdFromName(name)); }

    StatePtr FindState(StateId id) const;
    StatePtr FindState(const std::string& name) const { return FindState(GetStateIdFromName(name)); }
    GameStateSink* FindSink(SinkId id);
    GameStateSink* FindSink(const std::string& name) { return FindSink(GetSinkIdFromName(name)); }
    bool IsInState(StateId id);
    bool IsInState(const std::string& name) { return IsInState(GetStateIdFromName(name)); }
    StateId GetSinkRunState(SinkId id);
    std::optional<std::string> GetSinkRunState(const std::string& name);

    std::optional<std::string> GetStateNameFromId(StateId id) const;
    StateId GetStateIdFromName(const std::string& name) const;
    std::optional<std::string> GetSinkNameFromId(SinkId id);
    SinkId GetSinkIdFromName(const std::string& name) const;
    static std::string GetDefaultStateNameFromId(StateId id);
    static std::string GetDefaultSinkNameFromId(SinkId id);

private:
    enum class Change { Checked, IgnoringLock, Forced };

    bool ChangeTo(StateId id, Change change);
    bool ChangeRunningSub(StateMachineState& parent, StateMachineState& target, Change change);
    StatePtr CreateNamedState(const std::string& name, const std::string& sink, StateComposeType type, StateId parent);

    /// A destroyed state leaves an empty entry.
    std::map<StateId, StatePtr> m_state_array;
    std::map<std::string, StateId> m_name_2_id;
    std::map<SinkId, GameStateSink> m_state_sink_array;
    std::map<std::string, SinkId> m_sink_name_to_id;
};

}  // namespace vyr::StateMachine
