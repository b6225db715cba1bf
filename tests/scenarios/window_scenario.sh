#!/bin/sh
# Plays a scenario in a window (its screenshot steps need one) and checks the PNG it names.
# Usage: window_scenario.sh <ostrelvane> <assets> <data folder> <script> <png written by the script>
set -e
game=$1 assets=$2 data=$3 script=$4 png=$5
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
rm -rf "$data"
"$game" --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$script"
head -c 8 "$data/$png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || { echo "no PNG at $data/$png"; exit 1; }
