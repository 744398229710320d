#!/usr/bin/env bash
# Makes the README's pictures again, all from the game's own --screenshot: the title screen, the level selection,
# the shop floor in play, the checkout during payment (and paid in euros, pounds and dollars), the calculator
# checkout pricing and paying on a wide phone and a 4:3 tablet, change being given, the grown-up check and the
# grown-ups' corner, the scanner checkout scanning and being paid, the winning page, and a short animated picture
# (APNG) of a shop floor being played. They land in docs/pictures/.
#
#   scripts/pictures.sh            # builds the game if needed (make build), then takes the pictures
#
# The autoplayer plays the levels, on a fixed seed, so every run takes the same pictures; the times below are
# where that seed's play shows each moment. Needs apngasm (installed here when missing) for the animation and
# optipng (from scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/pictures
game=build/release/minimart
[ -x "$game" ] || make build
if ! command -v apngasm > /dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get install -y -qq --no-install-recommends apngasm
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# A headless run on a store of its own, offline (no ads), seed 3, in English whatever this machine's language
# (run_in LANG: in that language).
run_in() {
  local lang=$1 data=$2
  shift 2
  "$game" --headless --offline --seed 3 --lang "$lang" --data-dir "$data" --log "$work/log" "$@" > /dev/null
}
run() { run_in en "$@"; }
store() {  # store DIR KEY VALUE ...
  local data=$1
  shift
  while [ $# -gt 0 ]; do
    "$game" settings --data-dir "$data" set "$1" "$2" > /dev/null
    shift 2
  done
}

# The title screen of a player who has already answered the first-start notice.
store "$work/title" PRIVACY 1 ConsentSet 0
run "$work/title" --scene mainmenu --size 900x600 --frames 150 --screenshot "2:$out/title.png"

# The level selection of a player three levels in.
store "$work/selection" PRIVACY 1 level 4 level1star 3 level2star 2 level3star 3
run "$work/selection" --scene selection --size 900x600 --frames 60 --screenshot "0.8:$out/selection.png"

# Level 1 played by the autoplayer: a good on its way into the trolley, the notes going into the drawer, the
# winning page as it comes up (the autoplayer goes on at once).
run "$work/level" --scene shopping --level 1 --autoplay --size 900x600 --frames 1733 \
  --screenshot "8.5:$out/shop-floor.png" --screenshot "19.8:$out/checkout.png" --screenshot "28.87:$out/win.png"

# The payment in each money, as the corner stores a grown-up's pick: euros (in German, the sign after the
# amount), pounds and dollars.
for pick in 1:de:eur 2:en:gbp 3:en:usd; do
  IFS=: read -r currency lang code <<< "$pick"
  store "$work/pay-$code" Currency "$currency"
  run_in "$lang" "$work/pay-$code" --scene shopping --level 1 --autoplay --size 900x600 --frames 1200 \
    --screenshot "19.8:$out/pay-$code.png"
done

# The calculator checkout on a wide phone and on a 4:3 tablet: a price being keyed, then the payment.
for size in 2400x1080 1024x768; do
  run "$work/counter-$size" --scene shopping --level 1 --autoplay --size "$size" --frames 1200 \
    --screenshot "16:$out/counter-pricing-$size.png" --screenshot "19.8:$out/counter-paying-$size.png"
done

# A give-change level at the calculator: the first customer paid $50 for $35, and the change is on its way
# onto the hand.
store "$work/change" level 25
run "$work/change" --scene shopping --level 25 --autoplay --size 900x600 --frames 15300 \
  --screenshot "254:$out/change.png"

# The grown-up check the shield asks for, and the grown-ups' corner behind it, of a player some levels in.
store "$work/corner" PRIVACY 1 ConsentSet 0 level 3 level1star 3 level2star 2 CustomersServed 9 PricesTaken 24 \
  PricesFirstTime 19 PlayDay 20089 PlaySecondsToday 1500 PlayWeek 2870 PlaySecondsWeek 5400 BreakMinutes 30
printf 'wait 3\ntap privacybtn\nwait 0.3\nscreenshot %s\ngrown-up\nwait 0.3\nscreenshot %s\n' \
  "$out/grown-up-check.png" "$out/corner.png" > "$work/corner.txt"
run "$work/corner" --scene mainmenu --size 900x600 --input "$work/corner.txt"

# The scanner checkout, played by its end-to-end test's scripts: a scan under way, and the payment.
python3 -B scripts/scanner_pictures.py "$game" "$out"

# The animation: the same shop floor from the customer's walk in to the last good, a frame every 0.2 s.
frames=()
i=0
for t in $(seq 2.0 0.2 11.6); do
  i=$((i + 1))
  frames+=(--screenshot "$t:$work/frame$(printf %03d $i).png")
done
run "$work/anim" --scene shopping --level 1 --autoplay --size 384x256 --frames 700 "${frames[@]}"
apngasm "$out/play.png" "$work"/frame*.png 1 5 -z1 > /dev/null
# The stills squeezed losslessly, so all of them stay small.
optipng -quiet -o2 "$out"/title.png "$out"/selection.png "$out"/shop-floor.png "$out"/checkout.png "$out"/pay-*.png \
  "$out"/counter-*.png "$out"/change.png \
  "$out"/scanner-*.png "$out"/win.png "$out"/grown-up-check.png "$out"/corner.png

du -ch "$out"/*.png | tail -1
