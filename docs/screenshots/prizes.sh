#!/bin/sh
# The prize screen and its address form in English, Arabic and Japanese, each on an empty data
# directory: 912.50 prize points from docs/screenshots/prize-rewards.json, the earbuds ordered
# with the e-mail left empty first (the form with its mark), then with every field filled.
# Run from the repository root: docs/screenshots/prizes.sh [BUILD_DIR]
set -e
build=${1:-build}
for lang in en:0 ar:8 ja:3; do
  name=${lang%%:*}
  dir=$(mktemp -d)
  sed "s/LANG/$name/g; s/TYPE/${lang##*:}/" docs/screenshots/prize.script > "$dir/run.script"
  "$build/billstack" --headless --seed 3 --data-dir "$dir" --now '2025-01-06 10:00:00' \
    --reward-data docs/screenshots/prize-rewards.json --script "$dir/run.script"
  rm -rf "$dir"
done
