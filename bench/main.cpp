/*
 * Runs the registered comparisons whose names hold the filter and prints for each the two times,
 * their ratio and the target. Comparisons add themselves to a shared list when constructed. The
 * parent sorts the list, then forks one child per match and waits for it, so measurements never
 * overlap and a crash costs only its own row. The exit status reports broken comparisons and bad
 * arguments, not missed targets.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "comparison.h"
#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/base/text.h"

namespace vyr::bench {

Comparison::Comparison(std::string name, double target, Function workload, Function reference)
    : name(std::move(name)), target(target), workload(std::move(workload)), reference(std::move(reference)) {
    // The list keeps a copy, so this must come after all members are set.
    All().push_back(*this);
}

Comparison::Comparison(std::string name, double target, Function workload, double budget)
    : name(std::move(name)), target(target), workload(std::move(workload)), budget(budget) {
    All().push_back(*this);
}

// Reached through a function because comparisons are constructed during static initialization,
// whose order across source files is not fixed.
std::vector<Comparison>& Comparison::All() {
    return Immortal<std::vector<Comparison>>();
}

namespace {

constexpr std::string_view kUsage =
    "Usage: vyrbench [--filter TEXT] [--rounds N]\n"
    "Times each workload whose name holds TEXT beside its reference, and prints the best of N rounds (3).";
constexpr std::string_view kRow = "{0,-56}{1,12}{2,12}{3,8:F2}{4,8:F2}  {5}";
constexpr double kSecondsPerRun = 0.1;

struct Options {
    std::string filter;
    int rounds = 3;
};

/// Keeps each function's best time for one iteration: a busy machine only ever adds to it.
class BestTimes : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The error leaves through the benchmark library up to MeasureInChild, which prints it
            // and ends the child with a failure.
            if (run.error_occurred) throw Error(run.error_message);
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            // The first round inserts its time and later rounds get the stored one back, so rounds
            // of 5, 4 and 6 ns leave 4.
            double& best = mSeconds.try_emplace(run.run_name.function_name, seconds).first->second;
            best = std::min(best, seconds);
        }
    }
    double Of(const std::string& function) const { return mSeconds.at(function); }

private:
    std::map<std::string, double> mSeconds;
};

void PrintLine(std::string_view line) {
    std::puts(std::string(line).c_str());
    // Text still buffered at a fork would be copied into the child and printed twice.
    std::fflush(stdout);
}

// For example, 2.5e-7 becomes "250.0 ns" and 0.00025 becomes "250.00 us". Milliseconds are the
// largest unit, so a second reads "1000.00 ms".
std::string Duration(double seconds) {
    if (seconds < 1e-6) return Format("{0:F1} ns", seconds * 1e9);
    return seconds < 1e-3 ? Format("{0:F2} us", seconds * 1e6) : Format("{0:F2} ms", seconds * 1e3);
}

void Measure(const Comparison& comparison, int rounds) {
    // The library's registry is global, and these fixed names can be reused because each
    // comparison is registered in a new child.
    benchmark::internal::Benchmark* workload = benchmark::RegisterBenchmark("workload", comparison.workload);
    // Process time also counts the work of other threads, which the default, the main thread's
    // time, would miss.
    if (comparison.reference) workload->MeasureProcessCPUTime();
    workload->MinTime(kSecondsPerRun);
    if (comparison.reference) {
        benchmark::RegisterBenchmark("reference", comparison.reference)
            ->MeasureProcessCPUTime()
            ->MinTime(kSecondsPerRun);
    }
    BestTimes times;
    // Each round runs both functions, so a slow spell of the machine is less likely to hit just
    // one side.
    for (int round = 0; round < rounds; ++round) benchmark::RunSpecifiedBenchmarks(&times);
    const double reference = comparison.reference ? times.Of("reference") : comparison.budget;
    const double ratio = times.Of("workload") / reference;
    PrintLine(Format(kRow, comparison.name, Duration(times.Of("workload")), Duration(reference), ratio,
                     comparison.target, ratio <= comparison.target ? "ok" : "over"));
}

/// False when the comparison did not run to its end.
bool MeasureInChild(const Comparison& comparison, int rounds) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            Measure(comparison, rounds);
        } catch (const std::exception& failure) {
            PrintLine(failure.what());
            std::exit(EXIT_FAILURE);
        }
        // The child must end here, or it would return into the parent's loop and run the remaining
        // comparisons too.
        std::exit(EXIT_SUCCESS);
    }
    int status = 0;
    // A failed fork gives -1 and skips the wait. A status of zero means a normal exit with
    // success, so both a failure code and a fatal signal count as broken.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

std::optional<Options> ParseOptions(std::span<char*> words) {
    // Flags come in pairs, so an even count guarantees a word after each flag. A lone "--help" is
    // odd and ends up at the usage text.
    if (words.size() % 2 != 0) return std::nullopt;
    Options options;
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::string_view flag = words[i];
        if (flag == "--filter") {
            options.filter = words[i + 1];
        } else if (flag == "--rounds" && ParseInt(words[i + 1]) > 0) {
            // An empty optional compares less than any number, so text that does not parse is
            // turned down just as zero is.
            options.rounds = *ParseInt(words[i + 1]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

/// A missed target is a figure to read, not a failure; a comparison that breaks is one.
int Run(std::span<char*> words) {
    const std::optional<Options> options = ParseOptions(words);
    if (!options) {
        PrintLine(kUsage);
        // An empty command line parses to the defaults, so a failed parse means that there is a
        // first word to read.
        return std::string_view(words[0]) == "--help" ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::ranges::sort(Comparison::All(), {}, &Comparison::name);
    PrintLine(Format(kRow, "", "workload", "reference", "ratio", "target", ""));
    int status = EXIT_SUCCESS;
    for (const Comparison& comparison : Comparison::All()) {
        if (!Contains(comparison.name, options->filter) || MeasureInChild(comparison, options->rounds)) continue;
        PrintLine(comparison.name + ": FAILED");
        status = EXIT_FAILURE;
    }
    return status;
}

}  // namespace
}  // namespace vyr::bench

int main(int argc, char** argv) {
    return vyr::bench::Run({argv + 1, argv + argc});
}
