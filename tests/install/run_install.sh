#!/usr/bin/env bash
# The desktop app as a family gets it: `cmake --install` into a prefix, and the Debian package unpacked into a
# scratch root (dpkg -x), each run from there with nothing of the build folder in sight.
#   run_install.sh SOURCE_DIR BUILD_DIR OUT_DIR
set -euo pipefail
src=$1 build=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
fail() { echo "install: $*" >&2; exit 1; }
id=org.minimart.game

# What software centres and launchers read must pass their own validators.
desktop-file-validate "$src/dist/linux/$id.desktop" || fail "the .desktop file is not valid"
appstreamcli validate --no-net "$build/$id.metainfo.xml" >"$out/appstream.txt" 2>&1 ||
  fail "the metainfo is not valid: $(cat "$out/appstream.txt")"

# Plays from an installed tree: no MINIMART_ASSETS, another working folder.
play_from() {
  local root=$1 what=$2
  for f in bin/minimart share/minimart/assets/icon.png share/minimart/scenes/mainmenu.json \
           share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
           share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/512x512/apps/$id.png; do
    [ -e "$root/$f" ] || fail "$what has no $f"
  done
  "$root/bin/minimart" --version | grep -q '^minimart [0-9]' || fail "$what: --version printed nothing useful"
  (cd "$out" && env -u MINIMART_ASSETS -u MINIMART_SCENES "$root/bin/minimart" --headless --autoplay \
     --autoplay-levels 10 --seed 3 --data-dir "$out/data-$what" --log "$out/log-$what.txt" >"$out/summary-$what.txt") ||
    fail "$what: the installed game failed: $(cat "$out/summary-$what.txt")"
  grep -q '^autoplay: levels 10,' "$out/summary-$what.txt" || fail "$what: not 10 levels: $(cat "$out/summary-$what.txt")"
  ! grep -q 'is missing' "$out/log-$what.txt" || fail "$what: art missing: $(grep -m3 'is missing' "$out/log-$what.txt")"
  echo "install: $what: $(cat "$out/summary-$what.txt")"
}

cmake --install "$build" --prefix "$out/prefix" >"$out/install.txt" || fail "cmake --install failed"
play_from "$out/prefix" prefix

cpack --config "$build/CPackConfig.cmake" -B "$out/package" >"$out/cpack.txt" 2>&1 ||
  fail "cpack failed: $(cat "$out/cpack.txt")"
deb=$(ls "$out"/package/minimart_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"
dpkg -x "$deb" "$out/root"
play_from "$out/root/usr" package
