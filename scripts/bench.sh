#!/usr/bin/env bash
# The benchmarks of record: builds the release preset's MatchRecord and prints every figure beside its
# target, writing them as JSON too. Usage: scripts/bench.sh [repetitions of the match] [json file]
set -euo pipefail
cd "$(dirname "$0")/.."
repeat="${1:-5}"
json="${2:-build/release/bench-record.json}"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target MatchRecord
# The game's log lines go to standard error; the table is on standard output.
build/release/bench/MatchRecord --repeat "$repeat" --json "$json" 2>/dev/null
