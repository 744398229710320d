#!/usr/bin/env bash
# The game in a real X window, playing itself, traced for network calls: it must contact nothing outside
# the machine (the X server's socket and the kernel's are on it). Status 77 (skipped) where strace can't trace.
#   run_network.sh MINIMART OUT_DIR SECONDS
set -euo pipefail
minimart=$1 out=$2 seconds=${3:-10}
rm -rf "$out"
mkdir -p "$out"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
fail() { echo "network: $*" >&2; exit 1; }

command -v strace >/dev/null || { echo "network: strace is missing (scripts/setup.sh installs it): skipped"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "network: strace may not trace here: skipped"; exit 77; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb

# A first start: the notice, the grown-up check, the menus and the levels, as a child plays them.
strace -f -qq -e trace=network -o "$out/trace.txt" \
  "$minimart" --autoplay --frames $((seconds * 60)) --size 1200x800 --seed 1 --data-dir "$out/data" \
  --log "$out/log.txt" 2>"$out/stderr.txt" || fail "minimart failed: $(cat "$out/stderr.txt")"

calls=$(grep -cE 'connect\(|sendto\(|sendmsg\(' "$out/trace.txt" || true)
# Any address of the internet families that is not the loopback is a contact outside the machine.
outside=$(grep -E 'sa_family=AF_INET6?,' "$out/trace.txt" |
  grep -vE 'inet_addr\("127\.|inet_pton\(AF_INET6, "::1"' || true)
[ -z "$outside" ] || fail "the game contacted the network:
$outside"
echo "network: $calls connect/send calls in ${seconds} s of play, none outside the machine"
