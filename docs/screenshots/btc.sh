#!/bin/bash
# The bitcoin wallet in English, Arabic and Japanese (the language stored under
# AmendInitLanguageType), each on an empty data directory, headless, with the built-in price
# service: btc_band_<l>.png (the wallet in the top band), btc_screen_<l>.png (the balance, its
# dollar line and the orders, the first one requested in stage One) and btc_confirm_<l>.png (the
# address form's confirmation before the first order). The wallet starts at 0.00612345 BTC in a
# copy of the shipped service data. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
/usr/bin/python3 - "$WORK/rewards.json" <<'PY'
import json, sys
data = json.load(open("assets/config/CashRewardService.json"))
for currency in data["currencies"]:
    if currency["name"] == "BTC":
        currency["start_balance"] = "0.00612345"
json.dump(data, open(sys.argv[1], "w"), indent=1)
PY
for lang in en:1 ar:8 ja:3; do
  name=${lang%%:*}
  echo "set pref AmendInitLanguageType int ${lang##*:}" >"$WORK/language"
  cat >"$WORK/form" <<SCRIPT
wait 2
screenshot docs/screenshots/btc_band_$name.png
tap //BTCWallet
wait 1.5
tap //RequestButton
wait 1
tap //BTCAddressInput
type bc1qplayer7x9k2m4wd0example
key enter
wait 0.8
screenshot docs/screenshots/btc_confirm_$name.png
SCRIPT
  cat >"$WORK/screen" <<SCRIPT
set pref BTCData_CashOutEmail string bc1qplayer7x9k2m4wd0example
set pref BTCBTC_0.001Data_CashOutStageIndex int 1
set pref BTCBTC_0.001Data_CashOutStageEnterTime int 1735812000
set pref BTCBTC_0.001Data_TaskStageVideosCount int 7
wait 2
tap //BTCWallet
wait 1.5
screenshot docs/screenshots/btc_screen_$name.png
SCRIPT
  for shot in form screen; do
    rm -rf "$WORK/data"
    "$BIN" --headless --seed 3 --data-dir "$WORK/data" --reward-data "$WORK/rewards.json" \
      --script "$WORK/language"
    TZ=UTC "$BIN" --headless --seed 3 --now '2025-01-02 10:00:00' --data-dir "$WORK/data" \
      --reward-data "$WORK/rewards.json" --script "$WORK/$shot"
  done
done
