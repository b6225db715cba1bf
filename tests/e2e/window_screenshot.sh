#!/usr/bin/env bash
# Runs the game in a window and checks that it wrote a PNG of the last frame: after 30 frames,
# and at the end of a script run, which has no frame count.
set -euo pipefail
exe=$1 assets=$2 out=$3
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
is_png() { head -c 8 "$1" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a'; }
"$exe" --frames 30 --seed 7 --assets "$assets" --data-dir "$out/data" --screenshot "$out/shot.png"
is_png "$out/shot.png" || { echo "not a PNG"; exit 1; }
printf '[{"wait": 0.2}]\n' > "$out/wait.json"
"$exe" --seed 7 --assets "$assets" --data-dir "$out/script-data" --script "$out/wait.json" \
  --screenshot "$out/script.png"
is_png "$out/script.png" || { echo "no PNG after a script run"; exit 1; }
