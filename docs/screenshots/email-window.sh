#!/bin/bash
# The PayPal address typed into the game's real window with the keyboard, confirmed, and the
# first order requested; pictures of the form (typed text and caret) and of the requested order.
# Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x1920x24" docs/screenshots/email-window.sh
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The shipped service data with 60 in the PayPal wallet: enough for the cheapest order (50).
python3 - "$WORK/rewards.json" <<'PY'
import json, sys
data = json.load(open("assets/config/CashRewardService.json"))
for currency in data["currencies"]:
    if currency["name"] == "PayPal":
        currency["start_balance"] = 60
json.dump(data, open(sys.argv[1], "w"), indent=1)
PY
# A fixed start time: the marquee and the day rewards follow the clock.
TZ=UTC "$BIN" --seed 1 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" \
  --reward-data "$WORK/rewards.json" 2>"$WORK/err" &
GAME=$!
WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/$1"; }
sleep 2.5
click 105 42   # the PayPal wallet: no address stored yet, so the waiting screen
click 270 823  # Fill in account: the address form
click 270 465  # the first field
xdotool type --window "$WID" --delay 60 'player.one@example.comm'
xdotool key --window "$WID" BackSpace
xdotool key --window "$WID" Tab
xdotool type --window "$WID" --delay 60 'player.one@exmple.com'
xdotool key --window "$WID" Home
for _ in $(seq 13); do xdotool key --window "$WID" Right; done
xdotool type --window "$WID" --delay 60 'a'
xdotool key --window "$WID" End
shot email_typed.png
xdotool key --window "$WID" Return  # confirms: the address is stored, the order list opens
sleep 1.2
click 392 384  # the first order's Cash Out
sleep 0.6
shot email_order_requested.png
kill "$GAME"
wait "$GAME" || true
