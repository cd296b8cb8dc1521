#!/usr/bin/env bash
# Screenshots of the menu, the wardrobe, the tutorial, each arena mid-fight and the results, to look at after a change to the game's look:
#   scripts/take-screenshots.sh [OUT_DIR] [WIDTHxHEIGHT ...]   (default: screenshots/ at 1280x720, 720x1280)
# Needs a built dash-arena (build/debug or build/release, or DASH_ARENA=path) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots}"
shift || true
sizes=("$@")
[ "${#sizes[@]}" -gt 0 ] || sizes=(1280x720 720x1280)
game="${DASH_ARENA:-}"
for candidate in build/release/dash-arena build/debug/dash-arena; do
  [ -z "$game" ] && [ -x "$candidate" ] && game="$candidate"
done
[ -n "$game" ] || { echo "no dash-arena built: cmake --build --preset debug" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  width="${size%x*}" height="${size#*x}"
  shot() { echo "{\"cmd\": \"screenshot\", \"file\": \"$(realpath "$out")/$1-$size.png\"}"; }
  {
    echo '{"cmd": "run", "seconds": 15, "until_scene": "MainMenu"}'
    echo '{"cmd": "run", "seconds": 1}'
    shot menu
    echo '{"cmd": "tap", "object": "b_skins"}'
    echo '{"cmd": "run", "seconds": 1}'
    shot wardrobe
    # A known name for the player's fighter, so the script can end its match below.
    echo '{"cmd": "store_set", "key": "Nickname", "text": "Hero"}'
    echo '{"cmd": "load", "scene": "tutorial"}'
    echo '{"cmd": "run", "seconds": 4}'
    shot tutorial
    for arena in 1 2 3 4; do
      echo "{\"cmd\": \"load\", \"scene\": \"$arena\"}"
      echo '{"cmd": "run", "seconds": 12}' # past the countdown, into the fight
      shot "arena$arena"
    done
    # The results of a fall: the player's fighter dies as it would to a bot's attack.
    echo '{"cmd": "call", "object": "Hero", "component": "Controll", "op": "YouGotKilled"}'
    echo '{"cmd": "run", "seconds": 5}'
    shot results
    echo '{"cmd": "quit"}'
  } >"$work/script.jsonl"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$game" --data-dir "$work/data-$size" \
    play --width "$width" --height "$height" --script "$work/script.jsonl" >"$work/answers-$size" 2>"$work/log-$size" ||
    { cat "$work/log-$size" >&2; exit 1; }
done
ls "$out"
