#!/bin/bash
# The puzzle screen with cards in progress (the watch four pieces of six in, the headphones in
# their cooldown, the speaker redeemed with its task running), the piece buy panel of the watch,
# and the entrance on the game screen, in English, Arabic and Japanese (the language stored under
# AmendInitLanguageType): puzzle_screen_<en|ar|ja>.png, puzzle_buy_<en|ar|ja>.png and
# puzzle_entrance_<en|ar|ja>.png. Headless, each language on an empty data directory, the clock
# in UTC so the stored stamps below mean the same everywhere. BILLSTACK (default build/billstack)
# is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TZ=UTC
NOW=1735812000 # 2025-01-02 10:00:00 UTC

for lang in en:1 ar:8 ja:3; do
  name=${lang%%:*}
  type=${lang##*:}
  # The language is read when the game starts: a first run stores it.
  echo "set pref AmendInitLanguageType int $type" >"$WORK/language"
  cat >"$WORK/script" <<SCRIPT
set pref LocalFreePP string Get
set pref LocalFreeAM string Get
set pref SmartWatchData_CollectingDebrisPuzzleCount int 4
set pref HeadphonesData_CollectingDebrisPuzzleCount int 3
set pref HeadphonesData_CollectingDebrisPuzzleEnterCDStamp int $((NOW - 15))
set pref SpeakerData_CollectingDebrisPuzzleCount int 10
set pref SpeakerData_CollectingDebrisItemStageIndex int 2
set pref SpeakerData_CollectingDebrisTwo_stageEnterCDStamp int $((NOW - 3600))
set pref SpeakerData_CollectingDebrisTaskFinishCount int 2
wait 2.5
screenshot docs/screenshots/puzzle_entrance_$name.png
tap //PuzzleEntrance
wait 1
screenshot docs/screenshots/puzzle_screen_$name.png
tap //PuzzleItems0/PuzzleItem0/ClaimButton
wait 0.5
screenshot docs/screenshots/puzzle_buy_$name.png
SCRIPT
  data=$WORK/data-$name
  "$BIN" --headless --data-dir "$data" --reward-service closed --script "$WORK/language"
  "$BIN" --headless --seed 3 --now "2025-01-02 10:00:00" --data-dir "$data" --script "$WORK/script"
done
