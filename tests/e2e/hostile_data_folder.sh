#!/usr/bin/env bash
# A named pipe, a folder or a dangling link where the game expects its log or its table pack:
# the game starts without the log (saying so) and refuses the pack with the start-up error.
# `timeout` ends a run that hangs on a pipe, which then fails the test.
set -euo pipefail
exe=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
plant() {  # plant <kind> <path>
  mkdir -p "$(dirname "$2")"
  case $1 in
    pipe) mkfifo "$2" ;;
    folder) mkdir "$2" ;;
    link) ln -s "$out/nowhere" "$2" ;;
  esac
}
words() {
  case $1 in
    pipe) echo "named pipe" ;;
    folder) echo "folder" ;;
    link) echo "symbolic link to nothing" ;;
  esac
}
for kind in pipe folder link; do
  data="$out/$kind/data"
  plant "$kind" "$data/ostrelvane.log"
  timeout 20 "$exe" --headless --frames 5 --assets "$assets" --data-dir "$data" 2> "$out/$kind.log.err" ||
    { echo "the game did not run with a $kind at its log's path:"; cat "$out/$kind.log.err"; exit 1; }
  grep -q "cannot open the log file.*$(words "$kind")" "$out/$kind.log.err" ||
    { echo "no warning for a $kind at the log's path:"; cat "$out/$kind.log.err"; exit 1; }

  plant "$kind" "$out/$kind/tables.pack"
  rc=0
  timeout 20 "$exe" --headless --frames 5 --assets "$assets" --data-dir "$data" --pack "$out/$kind/tables.pack" \
    2> "$out/$kind.pack.err" || rc=$?
  [ "$rc" -ne 0 ] || { echo "a $kind was accepted as the pack"; exit 1; }
  [ "$rc" -ne 124 ] || { echo "the start hung on a $kind at the pack's path"; exit 1; }
  grep -q "refused.*$(words "$kind")" "$out/$kind.pack.err" ||
    { echo "no clear error for a $kind at the pack's path:"; cat "$out/$kind.pack.err"; exit 1; }
done
[ ! -e "$out/nowhere" ] || { echo "a dangling link was followed"; exit 1; }
