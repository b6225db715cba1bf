#!/bin/sh
# Plays a scenario as a returning player: a preparation script first (in a fresh data folder),
# then the listed columns set on the player's rows by the backend tool, then the script.
# Usage: run_prepared.sh <ostrelvane> <ostrelvane-backend> <assets> <data folder> <preparation>
#        <script> [Table.column=value...]
set -e
game=$1 tool=$2 assets=$3 data=$4 prepare=$5 script=$6
shift 6
rm -rf "$data"
"$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$prepare"
account=$("$tool" --data-dir "$data" accounts | awk 'NR == 1 { print $1 }')
for setting in "$@"; do
  target=${setting%%=*}
  "$tool" --data-dir "$data" set-column --account "$account" --table "${target%%.*}" --column "${target#*.}" \
    --value "${setting#*=}"
done
exec "$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$script"
