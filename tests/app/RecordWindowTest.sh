#!/bin/sh
# A session played in a real window under Xvfb (a boost bought with a video, mouse swipes, the
# Space key, the settings button, Escape),
# recorded with --record, then replayed headless on an empty data directory: both runs must leave
# the same stored values (`dump prefs`) and the same analytics events.
# Usage: RecordWindowTest.sh BILLSTACK_BINARY SOURCE_DIR. Exits 77 (skipped) without Xvfb or
# xdotool.
set -eu
bin=$1
src=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (apt-get install xvfb xdotool xauth)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/billstack-recwin-XXXXXX")
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display: Xvfb picks the number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1080x2340x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export TZ=UTC

cd "$src"
# Without the reward layer, whose popups would cover the stack.
"$bin" --data-dir "$work/window" --seed 7 --now '2025-01-02 10:00:00' --reward-service closed \
  --record "$work/session.script" 2>"$work/window.err" &
game=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Billstack$' | head -n 1)
[ -n "$wid" ] || { echo "FAILED: no game window"; cat "$work/window.err"; exit 1; }

# The window is 540 x 1170 pixels, half the canvas: the stack's centre (0, -130) is at 270, 650.
swipe() {
  xdotool mousemove --window "$wid" 270 "$1" mousedown 1
  for y in $(seq "$1" -40 "$2"); do xdotool mousemove --window "$wid" 270 "$y"; sleep 0.02; done
  xdotool mouseup 1
  sleep 0.3
}
sleep 2
# The double boost (entrance at -430, 200; its Get button at 0, -260): a rewarded video plays
# to its end and pays, which writes analytics events.
xdotool mousemove --window "$wid" 55 485 click 1
sleep 0.7
xdotool mousemove --window "$wid" 270 715 click 1
sleep 6.5
swipe 760 520
swipe 740 480
xdotool key --window "$wid" space
sleep 0.3
xdotool key --window "$wid" space
sleep 0.5
swipe 780 540
# The settings button (440, 1080 on the canvas), then Escape closes the panel again.
xdotool mousemove --window "$wid" 490 45 click 1
sleep 1
xdotool key --window "$wid" Escape
sleep 1.5
# SDL turns SIGTERM into a quit: the window closes as if the player had closed it.
kill -TERM "$game"
wait "$game" || { echo "FAILED: the window exited with $?"; cat "$work/window.err"; exit 1; }
game=

"$bin" --headless --data-dir "$work/replay" --reward-service closed --script "$work/session.script" 2>"$work/replay.err" ||
  { echo "FAILED: the replay did not run"; cat "$work/replay.err"; exit 1; }

# Read back before anything else runs on the directories (a later start writes its own events).
cp "$work/window/analytics.jsonl" "$work/window.events"
cp "$work/replay/analytics.jsonl" "$work/replay.events"
printf 'dump prefs\n' >"$work/dump.script"
for run in window replay; do
  "$bin" --headless --data-dir "$work/$run" --seed 1 --now '2025-01-03 00:00:00' \
    --reward-service closed --script "$work/dump.script" >"$work/$run.prefs"
done

status=0
presses=$(grep -c '^press at' "$work/session.script" || true)
spaces=$(grep -c '^key down space' "$work/session.script" || true)
if [ "$presses" -lt 6 ] || [ "$spaces" -ne 2 ]; then
  echo "FAILED: the recording has $presses presses and $spaces Space keys (want 6 or more, and 2)"
  status=1
fi
if ! grep -q '^ads interstitial close by-hand$' "$work/session.script"; then
  echo "FAILED: the recording does not say its interstitials close by hand"
  status=1
fi
if ! diff -u "$work/window.prefs" "$work/replay.prefs"; then
  echo "FAILED: the replay's stored values differ from the window's"
  status=1
fi
if ! diff -u "$work/window.events" "$work/replay.events"; then
  echo "FAILED: the replay's analytics events differ from the window's"
  status=1
fi
# The video must have paid, or the comparison above proves little.
if ! grep -q '"C_Ad_Rewarded_Reward"' "$work/window.events"; then
  echo "FAILED: the window's rewarded video did not pay"
  status=1
fi
# Three mouse swipes and two Space keys under the double boost: ten banknotes off the stack.
if ! grep -qx 'LocalScoreNum = string 10' "$work/window.prefs"; then
  echo "FAILED: the window did not count five doubled swipes: $(grep LocalScoreNum "$work/window.prefs")"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "--- recording"; cat "$work/session.script"
  exit "$status"
fi
echo "PASSED: $(grep -c '^at frame' "$work/session.script") recorded frames replayed;" \
  "$(wc -l <"$work/window.prefs") stored values and $(wc -l <"$work/window.events") events equal"
