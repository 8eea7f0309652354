#!/bin/bash
# A first sign-in played in the game's real window: the entrance with its badge, the screen with
# today's tile open, the claim taken through its popup, the day stamped in place, and Escape
# closing the screen. The argument is the language: en (the default), ar or ja; the pictures are
# signin_window_*_<language>.png. Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x2340x24" docs/screenshots/signin-window.sh ja
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LANG_NAME=${1:-en}
case "$LANG_NAME" in en) LANG_TYPE=1 ;; ar) LANG_TYPE=8 ;; ja) LANG_TYPE=3 ;;
  *) echo "usage: $0 [en|ar|ja]" >&2; exit 2 ;; esac
# The language is stored before the window's start, as a player's earlier choice would be.
echo "set pref AmendInitLanguageType int $LANG_TYPE" >"$WORK/language.script"
"$BIN" --headless --data-dir "$WORK/data" --script "$WORK/language.script"
"$BIN" --seed 1 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" 2>"$WORK/err" &
GAME=$!
WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/signin_window_$1_$LANG_NAME.png"; }
sleep 2.5
shot entrance
click 485 660  # the sign-in entrance
shot open
click 270 585  # Claim: today's PayPal reward popup
click 270 733  # its take button; the coins fly to the wallet
sleep 2.5
shot claimed
xdotool key --window "$WID" Escape
sleep 0.8
shot closed
kill "$GAME"
wait "$GAME" || true
