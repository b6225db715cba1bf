#!/bin/sh
# Plays a scenario in a window (its screenshot steps need one) and checks the PNG it names.
# Usage: window_scenario.sh <ostrelvane> <assets> <data folder> <script> <png written by the script>
#        [language, default en-US] [width x height, default the config's]
set -e
game=$1 assets=$2 data=$3 script=$4 png=$5 language=${6:-en-US} size=${7:-}
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
rm -rf "$data"
if [ -n "$size" ]; then
  set -- --width "${size%x*}" --height "${size#*x}"
else
  set --
fi
"$game" --seed 7 --language "$language" --assets "$assets" --data-dir "$data" --script "$script" "$@"
head -c 8 "$data/$png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || { echo "no PNG at $data/$png"; exit 1; }
