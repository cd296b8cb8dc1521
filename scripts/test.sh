#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: scripts/test.sh [debug|sanitize|release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/install-deps.sh
# The formatter is the house style: every source file must already be formatted.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
cmake --preset "$preset" -DDASH_WERROR=ON >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
