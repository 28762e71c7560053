#pragma once

#include <cstdint>

namespace vyr::StateMachine {

class StateMachineState;

using StateId = uint16_t;
using SinkId = uint16_t;

/// The constants and small types of the state machine.
struct GameStatePredependency {
    static constexpr StateId NULL_STATE_ID = 0xFFFF;
    static constexpr SinkId NULL_STATE_SINK_ID = 0xFFFF;
    static constexpr int MAX_STATE_SINK_NUM = 16;
    static constexpr int MAX_STATE_NUM = 64;

    enum StateComposeType { SCT_NORMAL, SCT_SUB, SCT_COMPOSE };
    enum StateCallbackType { CALLT_NONE, CALLT_MULIT_FUNC_OBJ, CALLT_FUNC_IN_TABLE, CALLT_C_LISTNER };

    /// Hears of one state. Any of its callbacks may change or destroy states.
    class IGameStateListner {
    public:
        virtual ~IGameStateListner() = default;

        virtual void OnStateEnter(StateMachineState& /*state*/) {}
        virtual void OnStateQuit(StateMachineState& /*state*/) {}
        virtual void OnStateUpdate(StateMachineState& /*state*/, float /*elapsed*/) {}
        /// It was detached from its state.
        virtual void Free() {}
    };
};

using IGameStateListner = GameStatePredependency::IGameStateListner;

}  // namespace vyr::StateMachine
