/*
 * Keeps one state's exit rules, flags and callbacks, and passes each enter, update and exit on to
 * the sub-state that runs inside it. Sub-states are held by id and looked up in the machine on
 * every call, so an id that the machine does not find counts as no running sub-state. An event
 * goes to the listener if one is attached, and otherwise to a Lua function, held directly or read
 * from a table. Attaching one kind of callback first clears the others.
 */
#include "client/core/state/state_machine_state.h"

#include <algorithm>
#include <utility>

#include "client/core/state/game_state_machine.h"

namespace vyr::StateMachine {
namespace {

// Erases one entry at most, and does nothing when the item is absent. Taking 4 from {4, 7, 4}
// leaves {7, 4}, so an id that was added twice must also be removed twice.
template <class T>
void RemoveFirst(std::vector<T>& list, const T& item) {
    if (const auto found = std::ranges::find(list, item); found != list.end()) list.erase(found);
}

}  // namespace

StateMachineState::StateMachineState(GameStateMachine& machine, StateId id, std::string name, SinkId sink,
                                     StateComposeType type)
    : m_sink_id(sink), m_state_id(id), m_state_name(std::move(name)), m_parent_machine(machine), m_compose_type(type) {}

void StateMachineState::RemoveOutStateId(StateId id) {
    RemoveFirst(m_out_state_id_list, id);
}

void StateMachineState::RemoveOutStateName(const std::string& name) {
    RemoveFirst(m_out_state_name_list, name);
}

// The permission is stored in the old state's lists, not in this one's. With no old state the
// change is allowed. Otherwise both must share a sink, and one match by id or by name is enough;
// two empty lists permit nothing.
bool StateMachineState::CanChangeFromState(StateId old_id) const {
    const auto old = m_parent_machine.FindState(old_id);
    if (!old) return true;
    return old->m_sink_id == m_sink_id && (std::ranges::count(old->m_out_state_id_list, m_state_id) > 0 ||
                                           std::ranges::count(old->m_out_state_name_list, m_state_name) > 0);
}

void StateMachineState::SetSingleActionFlag(uint32_t bits, bool set) {
    // Only the given bits change: with flags 0110, clearing 0010 gives 0100, and setting 0001
    // gives 0111.
    m_action_flag = set ? m_action_flag | bits : m_action_flag & ~bits;
}

bool StateMachineState::IsStateReEnter() const {
    if (m_compose_type != SCT_COMPOSE) return m_can_re_enter;
    const auto sub = RunningSub();
    // Recurses through nested compose states down to the first that is not one. A compose state's
    // own m_can_re_enter is not consulted.
    return !sub || sub->IsStateReEnter();
}

bool StateMachineState::IsStateLock() const {
    if (m_compose_type != SCT_COMPOSE) return m_is_state_lock;
    const auto sub = RunningSub();
    return sub && sub->IsStateLock();
}

uint32_t StateMachineState::GetActionFlag() const {
    // The sub-state's flags replace this state's own; the two are not combined.
    const auto sub = RunningSub();
    return sub ? sub->GetActionFlag() : m_action_flag;
}

void StateMachineState::SetCallbackAsMultiFuctions(lua::Function enter, lua::Function update, lua::Function exit) {
    // Must come before the assignments, because it empties the same fields.
    ClearCallbackInfo();
    m_enter_func = std::move(enter);
    m_excute_func = std::move(update);
    m_exit_func = std::move(exit);
    m_callback_type = CALLT_MULIT_FUNC_OBJ;
}

void StateMachineState::SetCallbackAsTable(lua::Table table) {
    ClearCallbackInfo();
    m_callback_table = std::move(table);
    m_callback_type = CALLT_FUNC_IN_TABLE;
}

void StateMachineState::SetCallbackAsCListner(std::shared_ptr<IGameStateListner> listener) {
    ClearCallbackInfo();
    m_listner = std::move(listener);
    m_callback_type = CALLT_C_LISTNER;
}

void StateMachineState::ClearCallbackInfo() {
    m_callback_type = CALLT_NONE;
    // Dropped, not disposed: other states may share the same functions or table.
    m_enter_func = m_excute_func = m_exit_func = {};
    m_callback_table = {};
    // The field is emptied before Free runs, so a Free that comes back to this state finds no
    // listener to release again.
    if (const auto listener = std::exchange(m_listner, nullptr)) listener->Free();
}

void StateMachineState::Enter() {
    RunEnterFunction();
    // Looked up after this state's own callback, so a sub-state that the callback made current is
    // the one entered.
    if (const auto sub = RunningSub()) sub->Enter();
}

void StateMachineState::Excute(float elapsed) {
    RunExcuteFunction(elapsed);
    if (const auto sub = RunningSub()) sub->Excute(elapsed);
}

void StateMachineState::Exit() {
    if (const auto sub = RunningSub()) sub->Exit();
    RunExitFunction();
}

// These call copies, because a callback may attach another in its own place.

void StateMachineState::RunEnterFunction() {
    if (const auto listener = m_listner) return listener->OnStateEnter(*this);
    if (const auto function = LuaCallback(m_enter_func, "StateEnter")) function(m_state_name);
}

void StateMachineState::RunExcuteFunction(float elapsed) {
    if (const auto listener = m_listner) return listener->OnStateUpdate(*this, elapsed);
    if (const auto function = LuaCallback(m_excute_func, "StateUpdate")) function(m_state_name, elapsed);
}

void StateMachineState::RunExitFunction() {
    if (const auto listener = m_listner) return listener->OnStateQuit(*this);
    if (const auto function = LuaCallback(m_exit_func, "StateQuit")) function(m_state_name);
}

void StateMachineState::DestroyAllSubStates() {
    // The list is emptied first, so the loop walks its own copy whatever DestroyState does to the
    // member.
    for (const StateId id : std::exchange(m_sub_state_id_list, {})) m_parent_machine.DestroyState(id);
}

std::shared_ptr<StateMachineState> StateMachineState::RunningSub() const {
    return m_parent_machine.FindState(m_cur_run_sub);
}

void StateMachineState::RecordRunningSub(StateId id) {
    // Going from 3 to 5 leaves 5 as current and 3 as previous.
    m_previous_sub = std::exchange(m_cur_run_sub, id);
}

lua::Function StateMachineState::LuaCallback(const lua::Function& own, const char* field) const {
    // Table functions are read by name at each event, so one replaced in the table later takes
    // effect. A field without a function gives an empty one, which the callers skip.
    if (m_callback_type != CALLT_FUNC_IN_TABLE || !m_callback_table) return own;
    return m_callback_table.Get<lua::Function>(field).value_or(lua::Function());
}

}  // namespace vyr::StateMachine
