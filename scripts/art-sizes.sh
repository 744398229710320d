#!/usr/bin/env bash
# Measures how large each image is drawn in play and writes assets/art/sizes.txt: the zoom each SVG is rendered
# at, so that its PNG has the detail of its largest on-screen size on a 1920x1080 screen and no more. Sizes are
# measured at 1200x800 and scaled by the screen height, as the camera and
# the pages are. An image no run drew gets the zoom of its kind (the same SVG size in its folder), else the largest
# of its folder. Run it after changing art or scenes.
# Usage: scripts/art-sizes.sh BUILD_DIR      (a built tree: minimart, assets/, scenes/; needs Xvfb)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/art-sizes.sh BUILD_DIR}" && pwd)
game="$build/minimart"
work=$(mktemp -d)
# shellcheck source=bench/sdl/common.sh
. "$root/bench/sdl/common.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
export MINIMART_SCENES="$build/scenes" MINIMART_ASSETS="$build/assets" MINIMART_DRAWN_SIZES="$work/drawn.txt"
cd "$work"

run() { "$game" --seed "$1" --data-dir "$work/data-$RANDOM" --log /dev/null "${@:2}" 2>>"$work/err.txt"; }
run 1 "${tour_args[@]}"
run 2 --autoplay --autoplay-levels 2 --checkout scanner --dt 0.0166667
for scene in "$build"/scenes/*.json; do
  name=$(basename "$scene" .json)
  grep -q '"scene"' "$scene" || continue
  for seed in 1 2 3; do run "$seed" --scene "$name" --frames 600 || true; done
done
for level in $(seq 1 12); do run "$level" --scene shopping --level "$level" --frames 300 || true; done

python3 - "$work/drawn.txt" "$root/assets/art" <<'PY'
import math, os, re, sys
drawn = {}
for line in open(sys.argv[1]):
    name, scale = line.split()
    drawn[name] = float(scale)
art = sys.argv[2]
names = sorted(os.path.relpath(os.path.join(d, f), art)[:-4]
               for d, _, files in os.walk(art) for f in files
               if f.endswith(".svg") and "/tools" not in d + "/" and not d.endswith("tools"))
# Nominal art is 200 px a unit (zoom 2); on 1920x1080 a unit is 1080/800 of what it is at 1200x800.
def zoom(scale):
    return min(2.0, math.ceil(2 * scale * 1080 / 800 * 100) / 100)
# Seen only smaller than its SVG size is not seen: a page caught while it scales in, never whole, would get the
# detail of its smallest moment. Such art is sized as its kind, and never below the SVG's own size.
drawn = {n: s for n, s in drawn.items() if zoom(s) >= 1.0}
def svg_size(n):
    head = open(os.path.join(art, n + ".svg")).read(1000)
    return re.search(r'<svg[^>]* width="([0-9]+)"[^>]* height="([0-9]+)"', head).groups()
folder_max, same_kind = {}, {}
for n in names:
    if n in drawn:
        f = os.path.dirname(n)
        folder_max[f] = max(folder_max.get(f, 0), zoom(drawn[n]))
        key = (f, svg_size(n))  # art of one size in one folder is one kind: the ad cards, the notes
        same_kind[key] = max(same_kind.get(key, 0), zoom(drawn[n]))
def guess(n):
    return same_kind.get((os.path.dirname(n), svg_size(n)), folder_max.get(os.path.dirname(n), 2.0))
with open(os.path.join(art, "sizes.txt"), "w") as out:
    out.write("# Zoom of each SVG (rsvg-convert --zoom), written by scripts/art-sizes.sh: the largest size the image\n"
              "# is drawn at on a 1920x1080 screen, at least 1. Art not listed is rendered at zoom 2.\n")
    for n in names:
        z = zoom(drawn[n]) if n in drawn else guess(n)
        out.write(f"{n} {z:.2f}{'' if n in drawn else '  # not seen whole in the runs: as its kind'}\n")
print(f"{len(names)} images, {sum(n in drawn for n in names)} seen drawn")
PY
