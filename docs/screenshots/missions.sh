#!/bin/bash
# The day-mission screen in its PayPal and BTC variants, a withdrawal notice floating up and the
# BTC reward's dollar line (from the built-in price stand-in), and its entrance on the game
# screen, in English, Arabic and Japanese (the language stored under AmendInitLanguageType):
# missions_<paypal|btc>_<en|ar|ja>.png and missions_entrance_<en|ar|ja>.png. Today's swipes are done
# (150 of 100 shows 100/100 and the tick) and one double boost of two started.
# Headless, each run on an empty data directory. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The variant is a value of the tuning table: a copy of the shipped assets with that one value
# set to BTC (a copy, not links: the game refuses templates that lead outside its assets folder).
cp -r assets "$WORK/btc"
python3 - assets/data/ExtraDataConfig.json "$WORK/btc/data/ExtraDataConfig.json" <<'PY'
import json, sys
table = json.load(open(sys.argv[1], encoding="utf-8"))
for row in table["_dataArray"]:
    if row["Items"][0] == "ExtraData_DayMissionCurrencyName":
        row["Items"][1] = "BTC"
json.dump(table, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY

for lang in en:1 ar:8 ja:3; do
  name=${lang%%:*}
  type=${lang##*:}
  for variant in paypal btc; do
    entrance=""
    [ "$variant" = paypal ] && entrance="screenshot docs/screenshots/missions_entrance_$name.png"
    # The language is read when the game starts: a first run stores it.
    echo "set pref AmendInitLanguageType int $type" >"$WORK/language"
    cat >"$WORK/script" <<SCRIPT
set pref LocalFreePP string Get
set pref LocalFreeAM string Get
set pref Data_DayMissionItemNumOfDone0_0 int 150
set pref Data_DayMissionItemNumOfDone0_1 int 1
wait 2.5
$entrance
tap //DayMissionEntrance
wait 1.3
screenshot docs/screenshots/missions_${variant}_$name.png
SCRIPT
    assets=$PWD/assets
    [ "$variant" = btc ] && assets=$WORK/btc
    data=$WORK/data-$name-$variant
    "$BIN" --headless --data-dir "$data" --reward-service closed --script "$WORK/language"
    BILLSTACK_ASSETS=$assets "$BIN" --headless --seed 3 --now "2025-01-02 10:00:00" \
      --data-dir "$data" --script "$WORK/script"
  done
done
