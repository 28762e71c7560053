#pragma once

namespace vyr {

/// What a clip or a curve does beyond its ends.
enum class WrapMode {
    Default = 0,       ///< Leaves the choice to the next in line: the state, its player, its clip, and last `Once`.
    Once = 1,          ///< Stops at the end.
    Loop = 2,          ///< Starts over.
    PingPong = 4,      ///< Runs to and fro.
    ClampForever = 8,  ///< Holds the last pose and never stops.
};

/// Brings `time` into 0..length.
float WrapTime(double time, float length, WrapMode mode);

}  // namespace vyr
