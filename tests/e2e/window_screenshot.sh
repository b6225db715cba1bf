#!/usr/bin/env bash
# Runs the game in a window for 30 frames and checks that it wrote a PNG of the last one.
set -euo pipefail
exe=$1 assets=$2 out=$3
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
"$exe" --frames 30 --seed 7 --assets "$assets" --data-dir "$out/data" --screenshot "$out/shot.png"
head -c 8 "$out/shot.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || { echo "not a PNG"; exit 1; }
