#!/usr/bin/env bash
# vyrgame_test.sh PROGRAM: a run ends with 0 and its screenshot; a mistake with one line and another status.
set -euo pipefail
game=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/package"
export XDG_DATA_HOME=$folder/data

fail() {
    echo "$1" >&2
    exit 1
}

# refuses TEXT FLAG...
refuses() {
    local said
    ! said=$("$game" --headless "${@:2}" 2>&1) || fail "accepted: ${*:2}"
    [[ $said == "vyrgame: "*"$1"* && $said != *$'\n'* ]] || fail "for ${*:2} it said: $said"
}

[[ $("$game" --help) == *--frame-time* ]] || fail "no help"
refuses --nonsense --nonsense
refuses --size --size 12
refuses --frames --frames 0
refuses "no package" --package "$folder/missing"
refuses "missing.json" --package "$folder/package" --settings "$folder/missing.json"
refuses "missing.json" --package "$folder/package" --input "$folder/missing.json"

"$game" --package "$folder/package" --headless --size 64x32 --frames 1 --frame-time 0.02 --screenshot "$folder/last.png"
[[ -d $XDG_DATA_HOME/vyrgame ]] || fail "no data folder"
[[ $(od -An -tx1 -j16 -N8 "$folder/last.png") == " 00 00 00 40 00 00 00 20" ]] || fail "the screenshot is not 64x32"
