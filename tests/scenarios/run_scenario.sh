#!/bin/sh
# Plays one scenario script against the game in a fresh data folder.
# Usage: run_scenario.sh <ostrelvane> <assets> <data folder> <script> [arguments...]
set -e
game=$1 assets=$2 data=$3 script=$4
shift 4
rm -rf "$data"
exec "$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$script" "$@"
