#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace vyr::bench {

/// A workload, the reference that it is held against, and the highest ratio of their times that is acceptable.
/// One constant in a source file adds it to `vyrbench`:
///
///     const bench::Comparison kUpdates("engine/update components", 2.0, UpdateComponents, CallVirtuals);
///
/// Both do the same amount of work in each iteration. The time is that of the processor, for all threads together.
/// A workload with a time to keep to, such as a frame's, is held against that time instead of a reference. Its time is
/// then that of the calling thread alone, as a frame's budget is the main thread's:
///
///     const bench::Comparison kFrame("actors/a frame of a crowd", 1.0, CrowdFrame, 0.004);
///
/// Like a test, each comparison runs in a process of its own; within it, the two functions run several times in turn.
struct Comparison {
    using Function = std::function<void(benchmark::State&)>;

    Comparison(std::string name, double target, Function workload, Function reference);
    /// Against `budget` seconds for each iteration.
    Comparison(std::string name, double target, Function workload, double budget);
    static std::vector<Comparison>& All();

    std::string name;
    double target;
    Function workload;
    /// Empty when there is a budget.
    Function reference;
    double budget = 0;
};

}  // namespace vyr::bench
