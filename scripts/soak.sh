#!/usr/bin/env bash
# The soak: match after match on one data folder in the sanitizer build (address + undefined behaviour),
# arenas 1 to 4 in turn with a new seed each, as `dash-arena sim` plays them. After every match the stored
# progress must have moved on by exactly that match's step (the gold by the gold earned, "Level" by 1, or
# by 2 at the end of a group of nine), and the settings file must stay the size it had after the first
# ten matches. Any sanitizer report, failed match or breach stops the run with its output.
# Usage: scripts/soak.sh [--matches N (300)] [--minutes M (no limit)]; both given: whichever ends first.
set -euo pipefail
cd "$(dirname "$0")/.."
matches=300
minutes=0
while [ $# -gt 0 ]; do
  case "$1" in
    --matches) matches="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--matches N] [--minutes M]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
cmake --preset sanitize -DDASH_WERROR=ON >/dev/null
cmake --build --preset sanitize --target dash-arena
game=build/sanitize/dash-arena
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
data=$(mktemp -d)
log="$data/match.log"
trap 'rm -rf "$data"' EXIT
deadline=0
[ "$minutes" -gt 0 ] && deadline=$(( $(date +%s) + minutes * 60 ))

size() { stat -c %s "$data/settings.db" 2>/dev/null || echo 0; }
# "stored: Gold G, Level L, CurrentStage S" of a report.
stored() { sed -n 's/^stored: Gold \(-\?[0-9]*\), Level \(-\?[0-9]*\), CurrentStage \(-\?[0-9]*\)$/\1 \2 \3/p' "$log"; }

gold=0 level=0 played=0 settled=0
for (( match = 1; match <= matches; match++ )); do
  if [ "$deadline" -gt 0 ] && [ "$(date +%s)" -ge "$deadline" ]; then break; fi
  scene=$(( (match - 1) % 4 + 1 ))
  if ! "$game" sim --scene "$scene" --seed "$match" --data-dir "$data" >"$log" 2>"$data/err.log"; then
    echo "soak: match $match (arena $scene, seed $match) failed:" >&2
    tail -n 40 "$data/err.log" "$log" >&2
    exit 1
  fi
  if grep -qE "runtime error|Sanitizer" "$data/err.log"; then
    echo "soak: match $match (arena $scene, seed $match) made a sanitizer report:" >&2
    cat "$data/err.log" >&2
    exit 1
  fi
  read -r newGold newLevel _ <<<"$(stored)"
  earned=$(sed -n 's/^gold earned: \([0-9]*\).*/\1/p' "$log")
  if [ "$match" -gt 1 ]; then
    step=$(( level % 10 == 9 ? 2 : 1 ))
    if [ "$newGold" -ne $(( gold + earned )) ] || [ "$newLevel" -ne $(( level + step )) ]; then
      echo "soak: match $match left Gold $newGold, Level $newLevel after Gold $gold, Level $level and $earned earned" >&2
      exit 1
    fi
  fi
  gold=$newGold level=$newLevel played=$match
  [ "$match" -eq 10 ] && settled=$(size)
  if [ "$settled" -gt 0 ] && [ "$(size)" -gt "$settled" ]; then
    echo "soak: the settings file grew from $settled to $(size) bytes by match $match" >&2
    exit 1
  fi
done
echo "soak: $played matches on one folder, clean; Gold $gold, Level $level, settings file $(size) bytes"
