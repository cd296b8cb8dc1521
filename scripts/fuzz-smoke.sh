#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each one briefly from an empty corpus.
# Usage: scripts/fuzz-smoke.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
targets=$(for f in fuzz/*Fuzz.cpp; do basename "$f" .cpp; done)
cmake --build --preset fuzz --target $targets
for target in build/fuzz/fuzz/*Fuzz; do
  echo "== $(basename "$target") for ${seconds}s"
  corpus=$(mktemp -d)
  "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
