#!/usr/bin/env bash
# build.sh PRESET [TARGET...]: installs what is missing, then builds into build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:?usage: build.sh release|asan|tsan [TARGET...]}
shift

scripts/install-packages.sh
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
cmake --build "build/$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${@:-all}"
