#!/bin/bash
# A first sign-in played in the game's real window: the entrance with its badge, the screen with
# today's tile open, the claim taken through its popup, the day stamped in place, and Escape
# closing the screen. Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x2340x24" docs/screenshots/signin-window.sh
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN" --seed 1 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" 2>"$WORK/err" &
GAME=$!
WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/$1"; }
sleep 2.5
shot signin_window_entrance.png
click 485 660  # the sign-in entrance
shot signin_window_open.png
click 270 585  # Claim: today's PayPal reward popup
click 270 733  # its take button; the coins fly to the wallet
sleep 2.5
shot signin_window_claimed.png
xdotool key --window "$WID" Escape
sleep 0.8
shot signin_window_closed.png
kill "$GAME"
wait "$GAME" || true
