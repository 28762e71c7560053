#include "client/core/state/game_state_machine.h"

#include <utility>

#include "platform/base/format.h"

namespace vyr::StateMachine {
namespace {

/// The lowest id without an entry. It is out of range when all are taken.
template <class Map>
uint16_t FirstFreeId(const Map& entries) {
    uint16_t id = 0;
    while (entries.contains(id)) ++id;
    return id;
}

/// Ids are dense, so one that is not below the number of entries counts as missing.
template <class Map>
auto* FindEntry(Map& entries, uint16_t id) {
    const auto found = id < entries.size() ? entries.find(id) : entries.end();
    return found != entries.end() ? &found->second : nullptr;
}

uint16_t IdOf(const std::map<std::string, uint16_t>& ids, const std::string& name, uint16_t missing) {
    const auto found = ids.find(name);
    return found != ids.end() ? found->second : missing;
}

void RecordCurrent(GameStateSink& sink, StateId id) {
    sink.previous_state_id = std::exchange(sink.cur_state_id, id);
}

}  // namespace

bool GameStateMachine::CreateSink(SinkId id) {
    return CreateSinkImpl(id, GetDefaultSinkNameFromId(id));
}

bool GameStateMachine::CreateSink(const std::string& name) {
    return CreateSinkImpl(FirstFreeId(m_state_sink_array), name);
}

bool GameStateMachine::CreateSinkImpl(SinkId id, const std::string& name) {
    if (id >= MAX_STATE_SINK_NUM) return false;
    m_state_sink_array[id] = {.id = id, .sink_name = name};
    m_sink_name_to_id[name] = id;
    return true;
}

GameStateMachine::StatePtr GameStateMachine::CreateNormalState(StateId id, SinkId sink) {
    return CreateStateImpl(id, GetDefaultStateNameFromId(id), sink, SCT_NORMAL, NULL_STATE_ID);
}

GameStateMachine::StatePtr GameStateMachine::CreateNormalState(const std::string& name, const std::string& sink) {
    return CreateNamedState(name, sink, SCT_NORMAL, NULL_STATE_ID);
}

GameStateMachine::StatePtr GameStateMachine::CreateComposeState(StateId id, SinkId sink) {
    return CreateStateImpl(id, GetDefaultStateNameFromId(id), sink, SCT_COMPOSE, NULL_STATE_ID);
}

GameStateMachine::StatePtr GameStateMachine::CreateComposeState(const std::string& name, const std::string& sink) {
    return CreateNamedState(name, sink, SCT_COMPOSE, NULL_STATE_ID);
}

GameStateMachine::StatePtr GameStateMachine::CreateSubState(StateId id, SinkId sink, StateId parent) {
    return CreateStateImpl(id, GetDefaultStateNameFromId(id), sink, SCT_SUB, parent);
}

GameStateMachine::StatePtr GameStateMachine::CreateSubState(const std::string& name, const std::string& sink,
                                                            const std::string& parent) {
    return CreateNamedState(name, sink, SCT_SUB, GetStateIdFromName(parent));
}

GameStateMachine::StatePtr GameStateMachine::CreateNamedState(const std::string& name, const std::string& sink,
                                                              StateComposeType type, StateId parent) {
    return CreateStateImpl(FirstFreeId(m_state_array), name, GetSinkIdFromName(sink), type, parent);
}

GameStateMachine::StatePtr GameStateMachine::CreateStateImpl(StateId id, const std::string& name, SinkId sink_id,
                                                             StateComposeType type, StateId parent_id) {
    GameStateSink* sink = FindSink(sink_id);
    if (id >= MAX_STATE_NUM || !sink || m_state_array.contains(id)) return nullptr;

    auto state = std::make_shared<StateMachineState>(*this, id, name, sink_id, type);
    if (type == SCT_NORMAL || type == SCT_COMPOSE) {
        sink->contain_state_id_list.push_back(id);
    } else {
        const StatePtr parent = type == SCT_SUB ? FindState(parent_id) : nullptr;
        if (!parent || parent->m_compose_type != SCT_COMPOSE || parent->m_sink_id != sink_id) return nullptr;
        state->m_parent_state_id = parent_id;
        parent->m_sub_state_id_list.push_back(id);
    }
    m_name_2_id[name] = id;
    return m_state_array[id] = std::move(state);
}

bool GameStateMachine::ChangeState(StateId id, bool ignore_state_lock) {
    return ChangeTo(id, ignore_state_lock ? Change::IgnoringLock : Change::Checked);
}

bool GameStateMachine::ChangeState(const std::string& name, bool ignore_state_lock) {
    return ChangeState(GetStateIdFromName(name), ignore_state_lock);
}

bool GameStateMachine::ChangeStateForce(StateId id) {
    return ChangeTo(id, Change::Forced);
}

bool GameStateMachine::ChangeTo(StateId id, Change change) {
    const StatePtr target = FindState(id);
    if (!target) return false;
    if (IsInState(id)) {
        if (!target->IsStateReEnter()) return false;
        target->Exit();
        target->Enter();
        return true;
    }

    GameStateSink& sink = m_state_sink_array.at(target->m_sink_id);
    const StatePtr current = FindState(sink.cur_state_id);
    if (change == Change::Checked && current && current->IsStateLock()) return false;

    const bool is_sub = target->m_compose_type == SCT_SUB;
    const StatePtr outer = is_sub ? FindState(target->m_parent_state_id) : target;
    if (!outer) return false;
    if (outer == current) return ChangeRunningSub(*outer, *target, change);
    if (change != Change::Forced && !outer->CanChangeFromState(sink.cur_state_id)) return false;

    if (is_sub) outer->RecordRunningSub(id);
    if (current) current->Exit();
    const bool record_first = change == Change::Forced && !is_sub;
    if (record_first) RecordCurrent(sink, outer->m_state_id);
    outer->Enter();
    if (!record_first) RecordCurrent(sink, outer->m_state_id);
    return true;
}

bool GameStateMachine::ChangeRunningSub(StateMachineState& parent, StateMachineState& target, Change change) {
    if (change != Change::Forced && !target.CanChangeFromState(parent.m_cur_run_sub)) return false;
    if (const StatePtr running = parent.RunningSub()) running->Exit();
    parent.m_previous_sub = parent.m_cur_run_sub;
    target.Enter();
    parent.m_cur_run_sub = target.m_state_id;
    return true;
}

void GameStateMachine::Update(float elapsed) {
    for (SinkId id = 0; id < m_state_sink_array.size(); ++id) {
        if (const StatePtr state = FindState(GetSinkRunState(id))) state->Excute(elapsed);
    }
}

void GameStateMachine::DestroyState(StateId id) {
    const StatePtr state = FindState(id);
    if (!state) return;
    GameStateSink& sink = m_state_sink_array.at(state->m_sink_id);
    std::erase(sink.contain_state_id_list, id);

    // The state still runs during its exit callback, which may ask for its destruction again.
    const bool was_running = IsInState(id);
    if (was_running && !std::exchange(state->mExitedForGood, true)) state->Exit();
    if (state->m_compose_type != SCT_SUB) {
        if (was_running) sink.cur_state_id = sink.previous_state_id = NULL_STATE_ID;
        state->DestroyAllSubStates();
    } else if (const StatePtr parent = FindState(state->m_parent_state_id)) {
        if (was_running) parent->m_cur_run_sub = parent->m_previous_sub = NULL_STATE_ID;
        std::erase(parent->m_sub_state_id_list, id);
    }
    m_state_array[id] = nullptr;
}

void GameStateMachine::SinkToNullState(SinkId id) {
    GameStateSink* sink = FindSink(id);
    if (!sink) return;
    sink->previous_state_id = sink->cur_state_id;
    if (const StatePtr current = FindState(sink->cur_state_id)) current->Exit();
    sink->cur_state_id = NULL_STATE_ID;
}

GameStateMachine::StatePtr GameStateMachine::FindState(StateId id) const {
    const StatePtr* entry = FindEntry(m_state_array, id);
    return entry ? *entry : nullptr;
}

GameStateSink* GameStateMachine::FindSink(SinkId id) {
    return FindEntry(m_state_sink_array, id);
}

bool GameStateMachine::IsInState(StateId id) {
    const StatePtr state = FindState(id);
    if (!state) return false;
    if (state->m_compose_type != SCT_SUB) return GetSinkRunState(state->m_sink_id) == id;
    return IsInState(state->m_parent_state_id) && FindState(state->m_parent_state_id)->m_cur_run_sub == id;
}

StateId GameStateMachine::GetSinkRunState(SinkId id) {
    const GameStateSink* sink = FindSink(id);
    return sink ? sink->cur_state_id : NULL_STATE_ID;
}

std::optional<std::string> GameStateMachine::GetSinkRunState(const std::string& name) {
    return GetStateNameFromId(GetSinkRunState(GetSinkIdFromName(name)));
}

std::optional<std::string> GameStateMachine::GetStateNameFromId(StateId id) const {
    const StatePtr state = FindState(id);
    return state ? std::optional(state->GetName()) : std::nullopt;
}

StateId GameStateMachine::GetStateIdFromName(const std::string& name) const {
    return IdOf(m_name_2_id, name, NULL_STATE_ID);
}

std::optional<std::string> GameStateMachine::GetSinkNameFromId(SinkId id) {
    const GameStateSink* sink = FindSink(id);
    return sink ? std::optional(sink->sink_name) : std::nullopt;
}

SinkId GameStateMachine::GetSinkIdFromName(const std::string& name) const {
    return IdOf(m_sink_name_to_id, name, NULL_STATE_SINK_ID);
}

std::string GameStateMachine::GetDefaultStateNameFromId(StateId id) {
    return Format("_def_state_{0:D}", id);
}

std::string GameStateMachine::GetDefaultSinkNameFromId(SinkId id) {
    return Format("_def_sink_{0:D}", id);
}

}  // namespace vyr::StateMachine
