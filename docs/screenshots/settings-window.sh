#!/bin/bash
# The number format, reduced motion and mute all played in the game's real window: the panel
# opened with the gear, scientific numbers and reduced motion clicked on, M pressed, the panel
# closed with Escape (the balance board in scientific form), a frenzy swiped with the Space key,
# then the game quit and started again, which finds all three as they were left, and "Export
# save" pressed. The argument is the language: en (the default), ar or ja; the pictures are
# settings_window_*_<language>.png and the stored settings are printed at the end. Needs a display; without one:
#   xvfb-run -a -s "-screen 0 1080x2340x24" docs/screenshots/settings-window.sh ja
# Uses xdotool and ImageMagick's import. BILLSTACK (default build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LANG_NAME=${1:-en}
case "$LANG_NAME" in en) LANG_TYPE=1 ;; ar) LANG_TYPE=8 ;; ja) LANG_TYPE=3 ;;
  *) echo "usage: $0 [en|ar|ja]" >&2; exit 2 ;; esac
# An earlier session left the language, a seventeen-digit balance, the newcomer's rewards taken
# and the frenzy bar full; the outlet's announcement stays away.
cat >"$WORK/store.script" <<EOF
set pref AmendInitLanguageType int $LANG_TYPE
set pref LocalScoreNum string 12345678901234567
set pref LocalTapMoney string 1500
set pref LocalFreePP string Get
set pref LocalFreeAM string Get
set pref LocalCurrentSchedule int 60
set pref IsAmazonPrimeDayPanel int 0
EOF
"$BIN" --headless --data-dir "$WORK/data" --script "$WORK/store.script"

start() {
  "$BIN" --seed 1 --now '2025-01-06 10:00:00' --data-dir "$WORK/data" 2>>"$WORK/err" &
  GAME=$!
  WID=$(xdotool search --sync --onlyvisible --name '^Billstack$' | head -1)
  sleep 2.5
}
stop() {
  kill "$GAME"
  wait "$GAME" || true
}
# Window pixels of the 540 x 1170 window, the canvas at half size.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.8; }
key() { xdotool key --window "$WID" "$@"; sleep 0.5; }
shot() { sleep 0.3; import -window "$WID" "docs/screenshots/settings_window_$1_$LANG_NAME.png"; }

start
click 490 45   # the gear
click 366 805  # Numbers: the scientific side
click 435 880  # Reduced motion
key m          # mute all, over the music and effect switches
shot panel_set
key Escape
shot board
for _ in 1 2 3 4 5; do xdotool key --window "$WID" space; sleep 0.1; done
sleep 1.2
shot frenzy
stop

# Again without the outlet's announcement, which a later start would show over the gear.
echo "set pref IsAmazonPrimeDayPanel int 0" >"$WORK/again.script"
"$BIN" --headless --data-dir "$WORK/data" --script "$WORK/again.script"
start
click 490 45
shot panel_restart
click 168 965  # Export save: its toast names the file
shot export
stop

printf 'print pref Settings_NumberFormat\nprint pref Settings_ReducedMotion\nprint pref Qel-MuteAll\nprint pref Qel-MusicInfo\nprint pref LocalScoreNum\n' \
  >"$WORK/check.script"
"$BIN" --headless --data-dir "$WORK/data" --script "$WORK/check.script"
