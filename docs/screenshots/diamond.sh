#!/bin/bash
# The Diamond screen with a requested order of the first game (stage 1: its ads and countdown) in
# English, Arabic and Japanese (the language stored under AmendInitLanguageType):
# diamond_stage1_<en|ar|ja>.png. Headless, each run on an empty data directory.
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
set pref DiamondDiamond_G0_SmallData_CashOutStageIndex int 1
set pref DiamondDiamond_G0_SmallData_CashOutStageEnterTime int 1735812000
wait 1.5
tap //DiamondButton
wait 1.5
screenshot docs/screenshots/diamond_stage1_$name.png
SCRIPT
  rm -rf "$WORK/data"
  "$BIN" --headless --seed 3 --data-dir "$WORK/data" --script "$WORK/language"
  TZ=UTC "$BIN" --headless --seed 3 --now '2025-01-02 10:00:00' --data-dir "$WORK/data" \
    --script "$WORK/script"
done
