#!/usr/bin/env bash
# Installs the Debian packages Minimart needs to build, run and test; does nothing when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libdeflate-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin optipng fonttools sox libsox-fmt-base espeak-ng fonts-dejavu-core
  xvfb xauth xdotool strace x11-utils
  desktop-file-utils appstream dpkg-dev file
  groovy default-jre-headless libxml2-utils
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The web build and its browser test (emscripten, Chromium, Node.js, a deb-src entry).
"$(dirname "$0")/setup-web.sh"
