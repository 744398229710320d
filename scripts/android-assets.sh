#!/usr/bin/env bash
# The APK's files from a host build (make build): the game reads them from the APK by the same relative
# paths it uses beside the binary.
#   android-assets.sh BUILD_DIR OUT   ->  OUT/apk-assets/{assets,scenes}, OUT/res/mipmap-*/ic_launcher.png
set -euo pipefail
build=$1 out=$2
[ -f "$build/assets/art/nominal_sizes.txt" ] || { echo "android-assets: no built assets in $build (run make build)" >&2; exit 1; }
rm -rf "$out/apk-assets" "$out/res"
mkdir -p "$out/apk-assets"
cp -a "$build/assets" "$out/apk-assets/assets"
cp -a "$build/scenes" "$out/apk-assets/scenes"
# Android's launcher densities: 48 dp at mdpi .. xxxhdpi.
for pair in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  density=${pair%%:*} size=${pair##*:}
  mkdir -p "$out/res/mipmap-$density"
  rsvg-convert -w "$size" -h "$size" -o "$out/res/mipmap-$density/ic_launcher.png" "$build/icons/org.minimart.game.svg"
done
echo "android-assets: $(du -sh "$out/apk-assets" | cut -f1) of assets and scenes in $out"
