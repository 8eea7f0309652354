#!/bin/sh
# The prize wheel mid-spin and the prize bubbles in English, Arabic and Japanese, each on an
# empty data directory. Run from the repository root: docs/screenshots/prizewheel.sh [BUILD_DIR]
set -e
build=${1:-build}
for lang in en:0 ar:8 ja:3; do
  name=${lang%%:*}
  dir=$(mktemp -d)
  sed "s/LANG/$name/g; s/TYPE/${lang##*:}/" docs/screenshots/prizewheel.script > "$dir/run.script"
  "$build/billstack" --headless --seed 3 --data-dir "$dir" --now '2025-01-06 10:00:00' \
    --script "$dir/run.script"
  rm -rf "$dir"
done
