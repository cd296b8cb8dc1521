#!/usr/bin/env bash
# Takes the browser build's figures again (docs/performance.md, "The browser"): the download, the time to
# the menu, the still menu's processor time, and an arena frame in headless Chromium beside the desktop
# client's under Xvfb. Builds the web files and the release client first.
# Usage: scripts/web-measure.sh [--skip-desktop] [--repeat N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
if [[ " $* " != *" --skip-desktop "* ]]; then
    cmake --preset release -DDASH_WERROR=ON >/dev/null
    cmake --build --preset release --target dash-arena
fi
cd web/tests
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node measure.mjs "$@"
