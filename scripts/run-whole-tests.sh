#!/usr/bin/env bash
# run-whole-tests.sh [BUILD_FOLDER]: runs each test program once, whole, as a developer runs it.
#
# CTest gives every test a process of its own; this finds the tests that leave the process changed for the next one.
# Programs run side by side, each within its time limit, each to a log of its own. The tails of the logs of those
# that fail or run out of time are printed, and then the script fails.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
logs=$build/whole-tests
# Seconds for one program. The programs' tests play the sample for minutes, and their soak longer.
limit=${VYR_WHOLE_TEST_LIMIT:-600}
long_limit=${VYR_WHOLE_TEST_LONG_LIMIT:-1800}
jobs=${VYR_WHOLE_TEST_JOBS:-3}

shopt -s nullglob
programs=("$build"/bin/*_tests)
if ((${#programs[@]} == 0)); then
    echo "no test programs in $build/bin" >&2
    exit 1
fi
rm -rf "$logs"
mkdir -p "$logs"

run_one() {
    local program=$1 name seconds status
    name=$(basename "$program")
    seconds=$limit
    [[ $name == program_tests ]] && seconds=$long_limit
    # The soak and the kill trials play the real program in processes of their own, so a whole run adds nothing to
    # what CTest ran.
    local filter=()
    [[ $name == program_tests ]] && filter=("--gtest_filter=-SampleGame.LeavesNothingBehind*:*AKillAtAnyMomentOfAnyInstall*")
    timeout --kill-after=30 "$seconds" "$program" --gtest_color=no "${filter[@]}" >"$logs/$name.log" 2>&1
    status=$?
    echo "$status" >"$logs/$name.status"
    if ((status == 124 || status == 137)); then
        echo "$name: still running after ${seconds}s"
    elif ((status != 0)); then
        echo "$name: failed ($status)"
    else
        echo "$name: passed"
    fi
}
export -f run_one
export logs limit long_limit

printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

failed=()
for program in "${programs[@]}"; do
    name=$(basename "$program")
    [[ $(cat "$logs/$name.status" 2>/dev/null) == 0 ]] || failed+=("$name")
done
((${#failed[@]} == 0)) && exit 0

for name in "${failed[@]}"; do
    echo
    echo "==== $name, the end of $logs/$name.log"
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+ \(' "$logs/$name.log" | head -50
    tail -n 40 "$logs/$name.log"
done
echo
echo "Run whole, these failed: ${failed[*]}" >&2
exit 1
