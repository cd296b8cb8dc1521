#!/usr/bin/env bash
# Builds the browser version into build/web/web/ (dash-arena.html with its .js, .wasm and .data): installs
# what is missing, builds the libraries once (scripts/web-deps.sh, cached), then the web preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
DASH_WEB_DEPS="$(scripts/web-deps.sh | tail -n1)"
export DASH_WEB_DEPS NODE_PATH=/usr/share/nodejs
cmake --preset web -DDASH_WERROR=ON >/dev/null
cmake --build --preset web
echo "built: $(pwd)/build/web/web/dash-arena.html" >&2
