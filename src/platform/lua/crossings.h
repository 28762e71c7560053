#pragma once

#include <cstdint>
#include <utility>

namespace vyr::lua {

/// Counts the function calls between C++ and Lua, in both directions. Main thread only.
class Crossings {
public:
    static void Add() { ++sCount; }
    /// Gives the count, and starts it again from 0.
    static int64_t Take() { return std::exchange(sCount, 0); }

private:
    static inline int64_t sCount = 0;
};

}  // namespace vyr::lua
