/*
 * Drives a GameStateMachine through its public calls and checks the exact order in which states
 * are entered, updated and quit. Recorders append to one string owned by the fixture, so an
 * expected value such as "+A-A+B" fixes both which callbacks ran and their order. Hooks on a
 * recorder let a test call back into the machine in the middle of a transition. The last test
 * swaps recorders for Lua callbacks and reads its trace from a Lua table instead.
 */
#include <gmock/gmock.h>

#include "client/core/state/game_state_machine.h"
#include "support/lua_host.h"

namespace vyr::StateMachine {
namespace {

/// Writes "+name", "~name" and "-name" for enter, update and quit.
struct Recorder : IGameStateListner {
    explicit Recorder(std::string& trace) : trace(trace) {}

    void OnStateEnter(StateMachineState& state) override {
        trace += "+" + state.GetName();
        // Runs after the trace is written, so what a nested change records lands behind this
        // state's own "+name".
        if (on_enter) on_enter();
    }
    void OnStateUpdate(StateMachineState& state, float) override { trace += "~" + state.GetName(); }
    void OnStateQuit(StateMachineState& state) override {
        trace += "-" + state.GetName();
        if (on_quit) on_quit();
    }
    void Free() override { trace += "free"; }

    std::string& trace;
    std::function<void()> on_enter;
    std::function<void()> on_quit;
};

/// The normal states A, B and C, and X composed of Y and Z.
struct StateMachineTest : LuaHostTest {
    // Order matters: the sink comes before its states, and X before Y and Z, because a sub state
    // is refused when its parent can't be found.
    StateMachineTest() {
        machine.CreateSink("main");
        for (const char* name : {"A", "B", "C"}) Listen(machine.CreateNormalState(name, "main"));
        Listen(machine.CreateComposeState("X", "main"));
        for (const char* name : {"Y", "Z"}) Listen(machine.CreateSubState(name, "main", "X"));
    }
    void Listen(const GameStateMachine::StatePtr& state) {
        // The map shares ownership of the recorder, so a test can set its hooks later and it
        // outlives the state that used it.
        state->SetCallbackAsCListner(listeners[state->GetName()] = std::make_shared<Recorder>(trace));
    }
    // Empties the trace as it returns it, so a check sees only what happened since the previous
    // call.
    std::string Trace() { return std::exchange(trace, ""); }
    GameStateSink& Sink() { return *machine.FindSink("main"); }

    GameStateMachine machine;
    std::string trace;
    std::map<std::string, std::shared_ptr<Recorder>> listeners;
};

TEST(StateIds, AreDenseBoundedAndNeverReused) {
    GameStateMachine machine;
    // Sink ids run from 0 to 15, so 16 is refused even while the machine is empty.
    EXPECT_FALSE(machine.CreateSink(16));
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(machine.CreateSink(Format("sink{0}", i)));
    EXPECT_FALSE(machine.CreateSink("one too many"));

    EXPECT_EQ(machine.CreateNormalState(0, 0)->GetName(), "_def_state_0");
    machine.DestroyState(0);
    // Id 0 stays spent after its state is destroyed.
    EXPECT_FALSE(machine.CreateNormalState(0, 0));
    EXPECT_FALSE(machine.FindState("_def_state_0"));
    EXPECT_FALSE(machine.CreateNormalState("lost", "no such sink"));
    // Starts at 1: neither refused creation above used up an id. Ids 1 to 63 then fill the 64
    // places, the destroyed state's included.
    for (int i = 1; i < 64; ++i) ASSERT_EQ(machine.CreateNormalState(Format("s{0}", i), "sink3")->GetId(), i);
    EXPECT_FALSE(machine.CreateNormalState("one too many", "sink3"));
}

TEST_F(StateMachineTest, SubStatesNeedAComposeParentInTheirSink) {
    machine.CreateSink("other");
    EXPECT_FALSE(machine.CreateSubState("W", "main", "A"));
    EXPECT_FALSE(machine.CreateSubState("W", "other", "X"));
    EXPECT_FALSE(machine.CreateSubState("W", "main", "nobody"));
}

TEST_F(StateMachineTest, UnforcedChangesFollowTheOutListsAndTheLock) {
    EXPECT_TRUE(machine.ChangeState("A", false));
    EXPECT_FALSE(machine.ChangeState("B", false));
    machine.FindState("A")->AddOutStateName("B");
    machine.FindState("A")->SetStateLock(true);
    // B is now in A's out list, so it is the lock alone that refuses.
    EXPECT_FALSE(machine.ChangeState("B", false));

    // While B's enter callback runs, A has already quit but still counts as the current state.
    listeners["B"]->on_enter = [&] { EXPECT_TRUE(machine.IsInState("A")); };
    EXPECT_TRUE(machine.ChangeState("B", true));
    EXPECT_EQ(Trace(), "+A-A+B");
    EXPECT_EQ(machine.GetSinkRunState("main"), "B");
}

TEST_F(StateMachineTest, OnlyAReEnterableStateIsEnteredAgain) {
    machine.ChangeStateForce("A");
    EXPECT_FALSE(machine.ChangeStateForce("A"));
    machine.FindState("A")->SetStateCanReEnter(true);
    EXPECT_TRUE(machine.ChangeStateForce("A"));
    EXPECT_EQ(Trace(), "+A-A+A");
}

TEST_F(StateMachineTest, AChangeForcedWhileEnteringStands) {
    machine.ChangeStateForce("A");
    // The change to C runs inside the one to B. When the outer call resumes it must not put B back
    // as the current state, and B, not A, is C's predecessor.
    listeners["B"]->on_enter = [&] { machine.ChangeStateForce("C"); };
    machine.ChangeStateForce("B");
    EXPECT_EQ(Trace(), "+A-A+B-B+C");
    EXPECT_EQ(machine.GetSinkRunState("main"), "C");
    EXPECT_EQ(machine.GetStateNameFromId(Sink().previous_state_id), "B");
}

TEST_F(StateMachineTest, ComposeStatesEnterOutsideInAndLeaveInsideOut) {
    EXPECT_TRUE(machine.FindState("X")->IsStateReEnter());
    machine.ChangeStateForce("Y");
    machine.Update(0.1f);
    EXPECT_EQ(Trace(), "+X+Y~X~Y");
    EXPECT_FALSE(machine.FindState("X")->IsStateReEnter());
    // Clearing the low four bits on the running sub state shows in its parent: 0xFFFFFFFF becomes
    // 0xFFFFFFF0.
    machine.FindState("Y")->SetSingleActionFlag(0xF, false);
    EXPECT_EQ(machine.FindState("X")->GetActionFlag(), 0xFFFFFFF0);

    EXPECT_FALSE(machine.ChangeState("Z", false));
    machine.FindState("Y")->AddOutStateId(machine.GetStateIdFromName("Z"));
    EXPECT_TRUE(machine.ChangeState("Z", false));
    EXPECT_TRUE(machine.IsInState("Z"));
    machine.SinkToNullState("main");
    machine.Update(0.1f);
    // Moving between siblings leaves X entered; it quits only with the sink's last state, after Z.
    // The update on the empty sink adds nothing.
    EXPECT_EQ(Trace(), "-Y+Z-Z-X");
    EXPECT_FALSE(machine.IsInState("Z"));
}

TEST_F(StateMachineTest, DestroyingAComposeStateTakesAllItsSubStates) {
    machine.ChangeStateForce("A");
    machine.ChangeStateForce("Y");
    // Drops "+A-A+X+Y", leaving only what the destruction causes.
    Trace();
    machine.DestroyState("X");
    EXPECT_EQ(Trace(), "-Y-X");
    for (const char* name : {"X", "Y", "Z"}) EXPECT_FALSE(machine.FindState(name)) << name;
    EXPECT_EQ(Sink().cur_state_id, GameStatePredependency::NULL_STATE_ID);
    EXPECT_EQ(Sink().previous_state_id, GameStatePredependency::NULL_STATE_ID);
}

TEST_F(StateMachineTest, AStateMayDestroyItselfFromItsCallbacks) {
    // Destroying A on entry makes it quit, and the quit hook asks for its destruction again; the
    // trace must still hold a single "-A".
    listeners["A"]->on_enter = listeners["A"]->on_quit = [&] { machine.DestroyState("A"); };
    machine.ChangeStateForce("A");
    EXPECT_EQ(Trace(), "+A-A");
    EXPECT_EQ(machine.GetSinkRunState("main"), std::nullopt);
}

TEST_F(StateMachineTest, CallsLuaFunctionsAndTables) {
    Run(R"(
        calls = {}
        function note(name, elapsed) calls[#calls + 1] = name .. (elapsed or "") end
        callbacks = {StateEnter = note, StateQuit = note}
    )");
    machine.FindState("A")->SetCallbackAsTable(Lua().FindTable("callbacks"));
    machine.FindState("B")->SetCallbackAsMultiFuctions({}, Lua().FindFunction("note"), {});
    // Replacing a listener frees it, once for A and once for B.
    EXPECT_EQ(Trace(), "freefree");
    for (const char* name : {"A", "B"}) {
        machine.ChangeStateForce(name);
        machine.Update(0.5f);
    }
    // A's table has no update function, so A logs its enter and quit only. B has just the update
    // function, which receives the elapsed 0.5.
    EXPECT_EQ(Eval<std::string>("table.concat(calls, ' ')"), "A A B0.5");
}

}  // namespace
}  // namespace vyr::StateMachine
