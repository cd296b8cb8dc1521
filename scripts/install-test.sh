#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a scratch root, as a package would be installed, and plays a match with
# the installed game: it must name its installed content as the default and play on it.
set -euo pipefail
build=${1:?usage: install-test.sh BUILD_DIR}
root=$(mktemp -d "${TMPDIR:-/tmp}/dash-arena-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
game="$root/usr/bin/dash-arena"
content="$root/usr/share/dash-arena/content"
test -f "$content/build.json" || { echo "no content installed under $content" >&2; exit 1; }
"$game" --help | grep -qF -- "$content" || { echo "the installed game does not default to $content" >&2; exit 1; }
"$game" sim --scene 1 --seed 3 --json >"$root/match.json" 2>"$root/log.txt" || {
  cat "$root/log.txt" >&2
  exit 1
}
grep -q '^{"end":"results"' "$root/match.json" || { echo "the installed game's match did not end" >&2; exit 1; }
echo "installed into a scratch root and played a match there"
