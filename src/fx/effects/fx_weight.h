#pragma once

namespace vyr {

/// How long an effect's template is kept, and whether the effect belongs to the UI. UI effects are exempt from the
/// budget, and their objects are never reused.
enum class FxWeight {
    DontDestroyOnLoad = 0,  ///< Never expires, and outlives ordinary scene changes.
    DestroyOnLoad = 1,
    UI = 2,
    MainUI = 3,
};

constexpr bool IsUIWeight(FxWeight weight) {
    return weight == FxWeight::UI || weight == FxWeight::MainUI;
}

}  // namespace vyr
