#!/bin/bash
# The weekly Amazon outlet over a month of restarts, in English, Arabic and Japanese (the language
# stored under AmendInitLanguageType): the super-sale announcement of a later start
# (outlet_supersale_<lang>.png); the sale's announcement (outlet_primeday_<lang>.png); the address
# form filled for the first purchase (outlet_form_<lang>.png); the entrance on the game screen
# (outlet_entrance_<lang>.png); and the outlet with its rows in several stages
# (outlet_panel_<lang>.png): the backpack claimed back and for sale again, the headphones and
# sneakers ready to claim, the wristwatch on its 30-day wait, the blender pending, the rest for sale.
# Headless, each language on an empty data directory, the Amazon wallet starting at $2000 (the
# shipped reward data with that start balance). BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TZ=UTC

python3 - assets/config/CashRewardService.json "$WORK/rewards.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
for currency in data["currencies"]:
    if currency["name"] == "Amazon":
        currency["start_balance"] = 2000
json.dump(data, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY

FORM="tap //OutletField0
type Ann Lee
tap //OutletField1
type 5550100
tap //OutletField2
type ann@example.com
tap //OutletField3
type 12 Elm Street
tap //OutletField4
type Flat 3
tap //OutletField5
type Springfield
tap //OutletField6
type IL
tap //OutletField7
type US
tap //OutletField8
type 62701"
ROW=//OutletItems/OutletItem

for lang in en:1 ar:8 ja:3; do
  name=${lang%%:*}
  type=${lang##*:}
  data=$WORK/data-$name
  play() {
    "$BIN" --headless --seed 3 --reward-data "$WORK/rewards.json" --now "$1" --data-dir "$data" \
      --script "$WORK/script"
  }
  # The language is read when the game starts: a first run stores it; the first start with the
  # outlet announces nothing yet.
  cat >"$WORK/script" <<SCRIPT
set pref AmendInitLanguageType int $type
set pref LocalFreePP string Get
set pref LocalFreeAM string Get
wait 1.5
SCRIPT
  play "2025-03-10 08:00:00"
  cat >"$WORK/script" <<SCRIPT
wait 2
screenshot docs/screenshots/outlet_supersale_$name.png
tap //SuperSaleOkButton
SCRIPT
  play "2025-03-10 08:30:00"
  # The sale is on (as after the first video of an order in stage One): three purchases.
  cat >"$WORK/script" <<SCRIPT
set pref IsAmazonPrimeDayPanel int 2
wait 2
tap //PrimeDayEnjoyButton
wait 1
tap ${ROW}0/Body/Stage0/BuyButton
wait 1
$FORM
wait 0.5
screenshot docs/screenshots/outlet_form_$name.png
tap //OutletSaveButton
wait 3
tap ${ROW}1/Body/Stage0/BuyButton
wait 1
tap //OutletSaveButton
wait 3
tap ${ROW}2/Body/Stage0/BuyButton
wait 1
tap //OutletSaveButton
wait 3
SCRIPT
  play "2025-03-10 09:00:00"
  # Three days later the three wait their 30 days; the wristwatch is bought.
  cat >"$WORK/script" <<SCRIPT
wait 2
tap //PrimeDayEnjoyButton
wait 1
tap ${ROW}3/Body/Stage0/BuyButton
wait 1
tap //OutletSaveButton
wait 3
SCRIPT
  play "2025-03-13 10:00:00"
  # A month on: the first three are ready, the backpack is claimed back, the blender bought.
  cat >"$WORK/script" <<SCRIPT
wait 2
screenshot docs/screenshots/outlet_primeday_$name.png
tap //PrimeDayEnjoyButton
wait 1
tap //OutletCloseButton
wait 1
screenshot docs/screenshots/outlet_entrance_$name.png
tap //AmazonOutletEntrance
wait 1
tap ${ROW}0/Body/Stage4/ClaimButton
wait 1
tap ${ROW}4/Body/Stage0/BuyButton
wait 1
tap //OutletSaveButton
wait 4
screenshot docs/screenshots/outlet_panel_$name.png
SCRIPT
  play "2025-04-15 10:30:00"
done
