#!/bin/bash
# The first bitcoin order played in the game's real window with the mouse and the keyboard: the
# BTC wallet of the top band, the first order's Cash Out, the address typed into the form and
# confirmed with Enter, "Yes", and Escape back to the game screen. Pictures of each step:
# btc_window_<typed|confirm|ordered|closed>_<L>.png, L (en, ar or ja, default en) the language.
# Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x2340x24" docs/screenshots/btc-window.sh ja
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
LANG_NAME=${1:-en}
case "$LANG_NAME" in en) ID=1 ;; ar) ID=8 ;; ja) ID=3 ;; *) echo "en, ar or ja" >&2; exit 2 ;; esac
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The shipped service data with enough bitcoin for the cheapest order (0.001).
/usr/bin/python3 - "$WORK/rewards.json" <<'PY'
import json, sys
data = json.load(open("assets/config/CashRewardService.json"))
for currency in data["currencies"]:
    if currency["name"] == "BTC":
        currency["start_balance"] = "0.00612345"
json.dump(data, open(sys.argv[1], "w"), indent=1)
PY
echo "set pref AmendInitLanguageType int $ID" >"$WORK/language"
"$BIN" --headless --seed 1 --data-dir "$WORK/data" --reward-data "$WORK/rewards.json" \
  --script "$WORK/language"
# A fixed start time: the marquee and the day rewards follow the clock.
TZ=UTC "$BIN" --seed 1 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" \
  --reward-data "$WORK/rewards.json" 2>"$WORK/err" &
GAME=$!
WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/btc_window_$1_$LANG_NAME.png"; }
sleep 2.5
click 326 42    # the BTC wallet
sleep 0.7
click 392 469   # the first order's Cash Out: no address stored yet, so the address form
click 270 480   # the address field
xdotool type --window "$WID" --delay 50 'bc1qplayer7x9k2m4wd0example'
shot typed
xdotool key --window "$WID" Return  # confirms the entry: the confirmation step
sleep 0.6
shot confirm
click 170 720   # Yes: the address is stored and the order requested
sleep 0.6
shot ordered
xdotool key --window "$WID" Escape  # closes the wallet
sleep 1
shot closed
kill "$GAME"
wait "$GAME" || true
