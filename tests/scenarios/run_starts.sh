#!/bin/sh
# Plays scenario scripts one after another on one fresh data folder: each script is one start of
# the game, and its end closes the game, as a player who quits and comes back.
# Usage: run_starts.sh <ostrelvane> <assets> <data folder> <script>...
set -e
game=$1 assets=$2 data=$3
shift 3
rm -rf "$data"
for script in "$@"; do
  echo "start: $script"
  "$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$script"
done
