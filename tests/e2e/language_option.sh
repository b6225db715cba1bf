#!/usr/bin/env bash
# --language takes the four codes the game has texts for and refuses any other, naming them.
set -euo pipefail
exe=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
for code in xx ko en-GB ""; do
  if "$exe" --headless --frames 1 --assets "$assets" --data-dir "$out/data" --language "$code" 2> "$out/err"; then
    echo "--language '$code' was accepted"; exit 1
  fi
  grep -q "ko-KR, en-US, ja-JP, zh-TW" "$out/err" || { echo "no list of codes for '$code':"; cat "$out/err"; exit 1; }
done
[ ! -e "$out/data" ] || { echo "a refused run made the data folder"; exit 1; }
for code in ko-KR en-US ja-JP zh-TW; do
  "$exe" --headless --frames 1 --assets "$assets" --data-dir "$out/data-$code" --language "$code" 2> "$out/err" ||
    { echo "--language $code was refused:"; cat "$out/err"; exit 1; }
done
