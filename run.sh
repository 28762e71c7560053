#!/usr/bin/env bash
# run.sh [vyrgame flags]: installs, builds, and plays the sample game against a development server on loopback.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/scripts/build.sh" release vyrgame vyrserve sample_update
exec "$root/scripts/play.sh" "$root/build/release" "$@"
