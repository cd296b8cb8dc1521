#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/install-deps.sh [web]   web: also what the browser build and its tests need.
# As root it runs apt-get itself; otherwise it asks for sudo, or prints the command to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  libglm-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libbullet-dev libcli11-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev libstb-dev
  fonts-dejavu fonts-noto-cjk xvfb xauth libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  python3 dpkg-dev appstream
)
if [ "${1:-}" = web ]; then
    # emscripten and the tools that build the libraries from Debian's sources (scripts/web-deps.sh), the
    # font cutter, and the browser the page's tests drive. Node.js with npm may come from elsewhere.
    packages+=(emscripten dpkg-dev tcl fonttools chromium)
    command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Please run as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
