#!/bin/bash
# The Amazon outlet played in the game's real window with the mouse and the keyboard: the sale's
# announcement and its Enjoy button, the outlet closed and opened again from its entrance on the
# game screen, the backpack's Buy, the nine address fields typed, Save, the purchase pending, and
# Escape back to the game screen. Pictures of each step:
# outlet_window_<open|form|pending|closed>_<L>.png, L (en, ar or ja, default en) the language.
# Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x2340x24" docs/screenshots/outlet-window.sh ja
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
LANG_NAME=${1:-en}
case "$LANG_NAME" in en) ID=1 ;; ar) ID=8 ;; ja) ID=3 ;; *) echo "en, ar or ja" >&2; exit 2 ;; esac
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The shipped service data with the Amazon wallet holding $2000.
/usr/bin/python3 - "$WORK/rewards.json" <<'PY'
import json, sys
data = json.load(open("assets/config/CashRewardService.json"))
for currency in data["currencies"]:
    if currency["name"] == "Amazon":
        currency["start_balance"] = 2000
json.dump(data, open(sys.argv[1], "w"), indent=1)
PY
# The first start stores the language; the sale is on from the next one (as after the first
# video counted for an order in stage One).
printf 'set pref AmendInitLanguageType int %s\nset pref LocalFreePP string Get\nset pref LocalFreeAM string Get\nwait 1.5\nset pref IsAmazonPrimeDayPanel int 2\n' "$ID" >"$WORK/first"
"$BIN" --headless --seed 1 --data-dir "$WORK/data" --reward-data "$WORK/rewards.json" \
  --script "$WORK/first"
"$BIN" --seed 1 --data-dir "$WORK/data" --reward-data "$WORK/rewards.json" 2>"$WORK/err" &
GAME=$!
WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/outlet_window_$1_$LANG_NAME.png"; }
sleep 3
click 270 805   # Enjoy on the sale's announcement: the outlet
click 498 44    # the outlet's close button
click 485 572   # the outlet's entrance on the game screen
shot open
click 441 310   # the backpack's Buy: the address form
answers=('Ann Lee' '5550100' 'ann@example.com' '12 Elm Street' 'Flat 3' 'Springfield' 'IL' 'US'
  '62701')
for k in 0 1 2 3 4 5 6 7 8; do
  click 270 $((235 + 84 * k))
  xdotool type --window "$WID" --delay 40 "${answers[$k]}"
done
shot form
click 270 1025  # Save: two seconds behind the busy cover, then the purchase
sleep 3
shot pending
xdotool key --window "$WID" Escape  # closes the outlet
sleep 1
shot closed
kill "$GAME"
wait "$GAME" || true
