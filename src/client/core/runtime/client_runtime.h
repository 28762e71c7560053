#pragma once

namespace vyr {

/// What every layer needs to know of the client's main component and of the scene change, without knowing either.
/// The main component's tasks are started with `Util::StartCoroutineFunc`.
struct ClientRuntime {
    /// Resources come from the expansion pack, so their paths have no leading "/".
    static constexpr bool OBBPACK = true;
    /// The host has asked for the resource update to run again.
    static inline bool IsReConnect = false;
    /// Whether the engine's errors are forwarded to the game's log.
    static inline bool m_upload_host_error = false;

    /// From the start of a scene change until the scripts report its end.
    static inline bool IsLoadingScene = false;
    /// While a scene loads and for ten seconds after.
    static inline bool changingScenetimeDelayFlag = false;
};

}  // namespace vyr
