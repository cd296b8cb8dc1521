#!/usr/bin/env bash
# Builds the browser version and serves it on a local port.
# Usage: scripts/web-serve.sh [--host ADDRESS] [--port N]
#   --host 0.0.0.0 lets a phone on the same network open http://<this computer's address>:PORT/
#   (the default, 127.0.0.1, serves this computer only); the port defaults to 8080.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
exec node web/serve.mjs "$@"
