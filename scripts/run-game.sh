#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: a window where there is a display, a whole
# first session played on autopilot without a window (dash-arena sim) otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >&2
cmake --build --preset release --target dash-arena >&2 # standard output is the game's alone
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  build/release/dash-arena play "$@" || status=$?
  # 3: no window could open on that display after all; play headless instead.
  [ "$status" -ne 3 ] && exit "$status"
  echo "No window could open: playing a session without a window (dash-arena sim)." >&2
fi
exec build/release/dash-arena sim "$@"
