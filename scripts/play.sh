#!/usr/bin/env bash
# play.sh BUILD_FOLDER [vyrgame flags]: runs the sample game that was built there, with its server for that long.
set -euo pipefail
sample=$(cd "$(dirname "$0")/../sample" && pwd)
build=${1:?usage: play.sh BUILD_FOLDER [vyrgame flags]}
shift

# The server takes free ports when its usual ones are busy, and says which, the address of its configuration last.
coproc server { exec "$build/bin/vyrserve" "$build/sample/served" --game-script "$sample/server/server.lua"; }
trap 'kill $(jobs -p) 2>/dev/null; wait' EXIT
unset VYR_CONFIG_URL
while [[ -z ${VYR_CONFIG_URL:-} ]]; do
    read -r name value <&"${server[0]}" || { echo "$0: the server did not start" >&2; exit 1; }
    case $name in
        game_port) export VYR_GAME_PORT=$value ;;
        config_url) export VYR_CONFIG_URL=$value ;;
    esac
done

# In the background, so that a signal to this script reaches the game at once.
"$build/bin/vyrgame" "$@" &
game=$!
trap 'kill $game' INT TERM
wait $game || wait $game
