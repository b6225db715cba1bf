#!/bin/sh
# Plays a play-through file on one fresh data folder: each "play SCRIPT [options...]" line is one
# start of the game, each "tool SUBCOMMAND [arguments...]" line runs the operator tool between
# starts (words quoted as in the shell). set-column gets the first account's row id; a value
# "ago:M" is the time M minutes before now. Blank lines and lines starting with # are skipped;
# script paths are beside the play file.
# With a size (WxH) the game runs in a window of that size (the first start at the default one)
# and each dump step is followed by a screenshot of the same name (.png), so every screen passed
# is kept as a picture; the currency bar's amounts are not checked there. Only the shot frames and
# one a second are drawn: software GL drawing every frame costs minutes, and shows nothing more.
# Usage: run_playthrough.sh <ostrelvane> <ostrelvane-backend> <assets> <data folder> <play file> [WxH]
set -e
game=$1 tool=$2 assets=$3 data=$4 play=$5 size=${6:-}
here=$(dirname "$play")
rm -rf "$data"
mkdir -p "$data"
window=
if [ -n "$size" ]; then
  [ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
  window="--width ${size%x*} --height ${size#*x}"
  shots="$data.scripts"
  rm -rf "$shots"
  mkdir -p "$shots"
  for script in "$here"/*.json; do
    python3 - "$script" "$shots/$(basename "$script")" "${size#*x}" <<'PY'
import json, sys
steps = json.load(open(sys.argv[1], encoding="utf-8"))
scale = int(sys.argv[3]) / 720  # drags are written in the pixels of a 720-high screen
out = []
for step in steps:
    if "by" in step:
        step = dict(step, by=[round(v * scale) for v in step["by"]])
    # A battle seen through another view gathers other amounts: the currency bar is not checked.
    check = step.get("until", step.get("expect", {}))
    if "/CurrencyGroup/Slots/" in check.get("text", check.get("number", "")):
        step = {"wait": 0.5}
    out.append(step)
    if "dump" in step:
        out.append({"screenshot": step["dump"].rsplit(".", 1)[0] + ".png"})
json.dump(out, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, indent=0)
PY
  done
  here=$shots
fi
run=0
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    '' | '#'*) continue ;;
  esac
  # Words split as the shell splits them, quotes kept together; the file is ours.
  eval "set -- $line"
  kind=$1
  shift
  if [ "$kind" = play ]; then
    script=$1
    shift
    run=$((run + 1))
    echo "start $run: $script"
    if [ -n "$window" ]; then
      # The first start's battle gathers by what is in view and the later starts count on what it
      # gathered: it plays at the default size, as headless.
      size_options=$window
      [ "$run" -eq 1 ] && size_options=
      # shellcheck disable=SC2086 # the size's two options
      "$game" --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$here/$script" \
        --draw-every 60 $size_options "$@"
    else
      "$game" --headless --seed 7 --language en-US --assets "$assets" --data-dir "$data" --script "$here/$script" "$@"
    fi
  elif [ "$kind" = tool ]; then
    sub=$1
    shift
    if [ "$sub" = set-column ]; then
      account=$("$tool" --data-dir "$data" accounts | awk 'NR == 1 { print $1 }')
      table=$1 column=$2 value=$3
      case $value in
        ago:*) value=$(date -u -d "-${value#ago:} minutes" +%Y-%m-%dT%H:%M:%S.000000Z) ;;
      esac
      echo "tool: set $table.$column"
      "$tool" --data-dir "$data" set-column --account "$account" --table "$table" --column "$column" --value "$value"
    else
      echo "tool: $sub $*"
      "$tool" --data-dir "$data" "$sub" "$@"
    fi
  else
    echo "unknown line: $line" >&2
    exit 2
  fi
done < "$play"
