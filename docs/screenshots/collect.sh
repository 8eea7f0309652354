#!/bin/bash
# The skin collection on each of its three pages with a skin in progress: on page 1 Nova has
# 7 chips of 20 with its pause running and Pip is complete and asks for the game ID; on page 2
# Ozzie's task runs with its delivery time; on page 3 Cobalt has 4 chips of 20. English and Arabic
# (the language stored under AmendInitLanguageType): collect_page<0|1|2>_<en|ar>.png. Headless,
# each language on an empty data directory, the clock in UTC so the stored stamps mean the same
# everywhere. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TZ=UTC
NOW=1735812000 # 2025-01-02 10:00:00 UTC

for lang in en:1 ar:8; do
  name=${lang%%:*}
  type=${lang##*:}
  # The language is read when the game starts: a first run stores it.
  echo "set pref AmendInitLanguageType int $type" >"$WORK/language"
  cat >"$WORK/script" <<SCRIPT
set pref LocalFreePP string Get
set pref LocalFreeAM string Get
set pref Nova int 7
set pref CollectViewStampNova string $((NOW - 300))
set pref Pip int 20
set pref Ozzie int 20
set pref CollectViewOzzieGetReward int 1
set pref CollectViewFinalStampOzzie string $((NOW - 3600))
set pref ShootBallOzzie int 0
set pref Cobalt int 4
wait 2.5
tap //CollectEntrance
wait 1
screenshot docs/screenshots/collect_page0_$name.png
tap //CollectPage1
wait 1
screenshot docs/screenshots/collect_page1_$name.png
tap //CollectPage2
wait 1
screenshot docs/screenshots/collect_page2_$name.png
SCRIPT
  data=$WORK/data-$name
  "$BIN" --headless --data-dir "$data" --reward-service closed --script "$WORK/language"
  "$BIN" --headless --seed 3 --now "2025-01-02 10:00:00" --data-dir "$data" --script "$WORK/script"
done
