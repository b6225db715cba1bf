#!/bin/sh
# Plays a scenario as a returning player: a preparation script first (in a fresh data folder),
# then the listed columns set on the player's rows and the listed posts added by the backend tool,
# then the script. A value "ago:M" is the time M minutes before now; "post=IDX:COUNT" adds a post
# for every player with that attachment.
# Usage: run_prepared.sh <ostrelvane> <ostrelvane-backend> <assets> <data folder> <preparation>
#        <script> [Table.column=value | post=IDX:COUNT ...]
set -e
game=$1 tool=$2 assets=$3 data=$4 prepare=$5 script=$6
shift 6
rm -rf "$data"
"$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$prepare"
account=$("$tool" --data-dir "$data" accounts | awk 'NR == 1 { print $1 }')
for setting in "$@"; do
  target=${setting%%=*}
  value=${setting#*=}
  if [ "$target" = post ]; then
    "$tool" --data-dir "$data" add-post --title "Gift" --content "A gift" --item "$value"
    continue
  fi
  case $value in
    ago:*) value=$(date -u -d "-${value#ago:} minutes" +%Y-%m-%dT%H:%M:%S.000000Z) ;;
  esac
  "$tool" --data-dir "$data" set-column --account "$account" --table "${target%%.*}" --column "${target#*.}" \
    --value "$value"
done
exec "$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$script"
