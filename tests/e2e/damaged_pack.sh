#!/usr/bin/env bash
# A truncated, a foreign and a bit-flipped pack each stop the start with a clear error.
set -euo pipefail
exe=$1 assets=$2 pack=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
head -c 100 "$pack" > "$out/truncated.pack"
printf 'PK\003\004 not a table pack at all' > "$out/foreign.pack"
cp "$pack" "$out/flipped.pack"
size=$(stat -c %s "$pack")
printf '\377' | dd of="$out/flipped.pack" bs=1 seek=$((size / 2)) conv=notrunc status=none
for kind in truncated foreign flipped; do
  if "$exe" --headless --frames 5 --assets "$assets" --data-dir "$out/data" --pack "$out/$kind.pack" 2> "$out/$kind.err"; then
    echo "a $kind pack was accepted"; exit 1
  fi
  grep -q "is refused" "$out/$kind.err" || { echo "no clear error for a $kind pack:"; cat "$out/$kind.err"; exit 1; }
done
