/*
 * Times formatting one log line, with text and integer arguments, against the fmt library given
 * the same pattern and arguments.
 */
#include <fmt/format.h>

#include "comparison.h"
#include "platform/base/format.h"

namespace vyr {
namespace {

constexpr std::string_view kPattern = "loaded {0} in {1} frames, {2} left";
constexpr std::string_view kPath = "assetbundle/android/scene/town.abnd";

void FormatLine(benchmark::State& state) {
    for (int count = 0; auto _ : state) benchmark::DoNotOptimize(Format(kPattern, kPath, ++count, 42));
}

// The runtime wrapper leaves the pattern to be parsed on each call, without a compile-time check.
void FormatLineWithFmt(benchmark::State& state) {
    for (int count = 0; auto _ : state)
        benchmark::DoNotOptimize(fmt::format(fmt::runtime(kPattern), kPath, ++count, 42));
}

const bench::Comparison kFormat("base/format a log line", 2.0, FormatLine, FormatLineWithFmt);

}  // namespace
}  // namespace vyr
