#!/usr/bin/env bash
# Builds the browser version and runs its tests in headless Chromium (Debian's), driven by playwright-core
# from npm (web/tests; it never downloads a browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
cd web/tests
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node --test
