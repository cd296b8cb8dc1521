#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each one for a while from its seed corpus in the
# repository (fuzz/corpus/<target>/, with the kept regression cases of fuzz/regressions/<target>/) and its
# dictionary (fuzz/dict/<target>.dict, else fuzz/dict/json.dict). New inputs go to a scratch folder, so
# the repository's corpus stays as committed. An input that makes a target fail is copied into
# fuzz/regressions/<target>/, where the plain tests replay it, and the run fails.
# Usage: scripts/fuzz-smoke.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
targets=$(for f in fuzz/*Fuzz.cpp; do basename "$f" .cpp; done)
cmake --build --preset fuzz --target $targets
failed=0
for name in $targets; do
  dict="fuzz/dict/${name}.dict"
  [ -f "$dict" ] || dict="fuzz/dict/json.dict"
  scratch=$(mktemp -d)
  mkdir -p "$scratch/corpus" "$scratch/found"
  echo "== $name for ${seconds}s (dictionary $dict)"
  if ! "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=16384 -len_control=0 -timeout=20 -rss_limit_mb=4096 \
      -dict="$dict" -artifact_prefix="$scratch/found/" -print_final_stats=1 \
      "$scratch/corpus" "fuzz/corpus/$name" "fuzz/regressions/$name" >"$scratch/log" 2>&1; then
    failed=1
    tail -n 40 "$scratch/log"
    mkdir -p "fuzz/regressions/$name"
    for found in "$scratch"/found/*; do
      [ -f "$found" ] || continue
      kept="fuzz/regressions/$name/found-$(sha1sum "$found" | cut -c1-12)"
      cp "$found" "$kept"
      echo "kept $kept: commit it with the mend"
    done
  else
    grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "$scratch/log" || tail -n 3 "$scratch/log"
  fi
  rm -rf "$scratch"
done
exit "$failed"
