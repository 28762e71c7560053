#!/usr/bin/env bash
# test.sh [asan|tsan]: installs, builds and runs the tests. It needs no display, sound card or network.
set -euo pipefail
cd "$(dirname "$0")"

preset=${1:-release}
targets=()
selection=()
labels=
case $preset in
    release | asan) ;;
    tsan)
        # Only the layers that use threads.
        for layer in base engine native host foundation online assets; do
            if [[ -n $(find tests -path "*/$layer/*.cpp" -print -quit) ]]; then
                targets+=("${layer}_tests")
                labels+="${labels:+|}$layer"
            fi
        done
        selection=(--label-regex "^($labels)\$")
        ;;
    *)
        echo "usage: $0 [asan|tsan]" >&2
        exit 2
        ;;
esac

scripts/build.sh "$preset" "${targets[@]}"
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "${selection[@]}"
