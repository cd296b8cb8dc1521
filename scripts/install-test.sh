#!/usr/bin/env bash
# Packages the build in BUILD_DIR as a .deb, unpacks it into a scratch root (dpkg -x, as installing would lay
# it out) and checks the installed game: its desktop entry starts `play`, its AppStream metadata validates,
# and it plays a match from there on its installed content, naming that content as its default.
set -euo pipefail
build=${1:?usage: install-test.sh BUILD_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/dash-arena-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install-test: $*" >&2
  exit 1
}
(cd "$build" && cpack -B "$work/package" >"$work/cpack.txt" 2>&1) || {
  cat "$work/cpack.txt" >&2
  fail "cpack failed"
}
deb=$(ls "$work"/package/dash-arena_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/bin/dash-arena"
content="$root/usr/share/dash-arena/content"
test -f "$content/build.json" || fail "no content under $content"
for size in 16 32 48 64 128 256; do
  test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/dash-arena.png" || fail "no ${size}px icon"
done
grep -qx 'Exec=dash-arena play' "$root/usr/share/applications/org.dasharena.DashArena.desktop" ||
  fail "the desktop entry does not start play"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.dasharena.DashArena.metainfo.xml" >"$work/as.txt" ||
  { cat "$work/as.txt" >&2; fail "the AppStream metadata does not validate"; }
"$game" --help | grep -qF -- "$content" || fail "the installed game does not default to $content"
"$game" sim --scene 1 --seed 3 --json >"$work/match.json" 2>"$work/log.txt" || {
  cat "$work/log.txt" >&2
  fail "the installed game's sim failed"
}
grep -q '^{"end":"results"' "$work/match.json" || fail "the installed game's match did not end"
echo "packaged, unpacked into a scratch root and played a match there"
