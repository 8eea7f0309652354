#!/bin/bash
# The Diamond wallet's first visit as play brings it: the free countdown chest, then the Diamond
# chest after its video, the Diamond hint, and the walkthrough's three pages, in English, Arabic
# and Japanese (the language stored under AmendInitLanguageType):
# diamond_walkthrough_<en|ar|ja>_<0|1|2>.png. Headless, each run on an empty data directory.
# BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for lang in en:1 ar:8 ja:3; do
  name=${lang%%:*}
  # The language is read when the game starts: a first run stores it.
  echo "set pref AmendInitLanguageType int ${lang##*:}" >"$WORK/language"
  cat >"$WORK/script" <<SCRIPT
wait 123
tap //CountdownChest
wait 1.5
tap //ReceiveView/Bg/getButton
wait 124
ads reward
tap //CountdownChest
wait 7
tap //DiamondReceiveView/Panel/Buttons/getButton
wait 3
tap //DiamondNewbieView/DiamondHintButton
wait 1
screenshot docs/screenshots/diamond_walkthrough_${name}_0.png
tap //DiamondNewbie/Page0
wait 0.5
screenshot docs/screenshots/diamond_walkthrough_${name}_1.png
tap //DiamondNewbie/Page1
wait 0.5
screenshot docs/screenshots/diamond_walkthrough_${name}_2.png
SCRIPT
  rm -rf "$WORK/data"
  "$BIN" --headless --seed 3 --data-dir "$WORK/data" --script "$WORK/language"
  "$BIN" --headless --seed 3 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" \
    --script "$WORK/script"
done
