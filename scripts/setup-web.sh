#!/usr/bin/env bash
# The web build's Debian packages: emscripten, Chromium and Node.js with npm, webp (cwebp turns the art into
# lossless WebP), and a deb-src entry so that `apt-get source` can fetch the SDL2, FreeType, libwebp and SQLite
# sources the web libraries are built from (dpkg-dev unpacks them, tcl makes SQLite's amalgamation).
# Does nothing when all is there.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

packages=(emscripten chromium dpkg-dev tcl webp)
# Node.js may come from elsewhere already (with its own npm); Debian's packages only when none is there.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sources=/etc/apt/sources.list.d/minimart-web-src.sources
updated=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding a deb-src entry for the web build: $sources"
  $sudo tee "$sources" >/dev/null <<'SRC'
# Added by Minimart's scripts/setup-web.sh: the web build compiles SDL2, FreeType, libwebp and SQLite from these sources.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
  updated=1
fi

[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing for the web build: ${missing[*]}"
[ $updated -eq 1 ] || $sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
