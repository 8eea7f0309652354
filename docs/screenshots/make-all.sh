#!/bin/bash
# Remakes every picture of docs/screenshots from its committed script, each script on a fresh
# data directory with the seed, clock and flags the README and docs/automation.md name for it.
# Stops at the first script that fails, naming it. The pictures played in the real window
# (btc-, email-, outlet-, settings- and signin-window.sh) need xdotool, ImageMagick's import and a
# display; without a display they run in xvfb-run. --no-window leaves them out.
# At the end it lists the pictures of the folder that no script wrote.
# Run from anywhere: docs/screenshots/make-all.sh [--no-window]. BILLSTACK (default
# build/billstack) is the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BILLSTACK:-build/billstack}
export BILLSTACK=$BIN
WINDOW=1
for arg in "$@"; do
  case "$arg" in
    --no-window) WINDOW=0 ;;
    *) echo "usage: $0 [--no-window]" >&2; exit 2 ;;
  esac
done
[ -x "$BIN" ] || { echo "make-all: $BIN is not built" >&2; exit 2; }
SHOTS=docs/screenshots
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The scripts' start times are local times: the same in every time zone.
export TZ=UTC
STAMP=$WORK/stamp
touch "$STAMP"
sleep 1 # pictures written from now on are newer than the stamp

fail() { echo "make-all: FAILED: $*" >&2; exit 1; }
step() { echo "make-all: $*"; }

# A fresh, empty data directory for each run (or pair of runs) of scripts.
fresh() { rm -rf "$WORK/data"; mkdir -p "$WORK/data"; echo "$WORK/data"; }

# clocked SCRIPT FLAGS...: a picture must not depend on the day it is made (the marquee's names
# and times, the day rewards and the countdowns follow the clock), so each script names its start
# time, in a `now` line of its own or with the --now flag its docs give.
clocked() {
  local script=$1 flag
  shift
  for flag in "$@"; do [ "$flag" = --now ] && return 0; done
  grep -q '^now ' "$SHOTS/$script" || fail "$script names no clock (a 'now' line or --now)"
}

# headless SCRIPT [flags...]: one script headless, with --seed 3 unless the flags give a seed.
headless() {
  local script=$1 flag seed=(--seed 3)
  shift
  clocked "$script" "$@"
  for flag in "$@"; do [ "$flag" = --seed ] && seed=(); done
  "$BIN" --headless "${seed[@]}" "$@" --data-dir "$DATA" --script "$SHOTS/$script" \
    >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; fail "$script"; }
}

# offscreen SCRIPT [flags...]: one script in the offscreen window (the pictures that the docs
# make with --screenshot), the final frame thrown away.
offscreen() {
  local script=$1
  shift
  clocked "$script" "$@"
  "$BIN" "$@" --data-dir "$DATA" --screenshot "$WORK/last.png" --script "$SHOTS/$script" \
    >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; fail "$script"; }
}

# The game screen, its panels and the languages: one empty data directory each.
for script in game-swipe upgrade-panels game-ja game-th game-ar lang-ja lang-vi lang-de lang-ar \
  boost-double; do
  step "$script.script"
  DATA=$(fresh)
  headless "$script.script"
done

step road.script
DATA=$(fresh)
headless road.script --seed 1

step plugview_en.script
DATA=$(fresh)
headless plugview_en.script --developer

# A first run stores the state, the second takes the pictures on the same directory.
step frenzy-store.script frenzy.script
DATA=$(fresh)
headless frenzy-store.script
headless frenzy.script

step safebox-store.script safebox.script wheel.script
DATA=$(fresh)
headless safebox-store.script
headless safebox.script
headless wheel.script

for lang in en ar ja; do
  step "signin-$lang-store.script signin-$lang.script"
  DATA=$(fresh)
  headless "signin-$lang-store.script" --now '2025-01-06 10:00:00'
  headless "signin-$lang.script" --now '2025-01-06 10:00:00'
done

for lang in en ar; do
  step "chest-$lang-store.script chest-$lang.script"
  DATA=$(fresh)
  headless "chest-$lang-store.script"
  headless "chest-$lang.script"
done

for lang in en ar; do
  for shot in marquee rating; do
    step "marquee-$lang-store.script $shot-$lang.script"
    DATA=$(fresh)
    headless "marquee-$lang-store.script"
    headless "$shot-$lang.script"
  done
done

step ads_rewarded.script
DATA=$(fresh)
offscreen ads_rewarded.script --seed 5
step ads_banner.script
DATA=$(fresh)
offscreen ads_banner.script --seed 5 --reward-service closed

step sample.png
"$BIN" --scene Sample --now '2025-01-06 10:00:00' --data-dir "$(fresh)" --screenshot "$SHOTS/sample.png" --after 1 \
  >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; fail "the sample scene"; }

# The shell scripts make their own data directories and name their own clocks.
for script in btc collect diamond-walkthrough diamond missions outlet puzzles; do
  step "$script.sh"
  "$SHOTS/$script.sh" >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; fail "$script.sh"; }
done
for script in prizes prizewheel; do
  step "$script.sh"
  "$SHOTS/$script.sh" "$(dirname "$BIN")" >"$WORK/out" 2>&1 ||
    { cat "$WORK/out" >&2; fail "$script.sh"; }
done

if [ "$WINDOW" = 1 ]; then
  run_window() {
    if [ -n "${DISPLAY:-}" ]; then
      "$@"
    else
      xvfb-run -a -s "-screen 0 1080x2340x24" "$@"
    fi
  }
  for lang in en ar ja; do
    step "btc-window.sh $lang"
    run_window "$SHOTS/btc-window.sh" "$lang" >"$WORK/out" 2>&1 ||
      { cat "$WORK/out" >&2; fail "btc-window.sh $lang"; }
    step "signin-window.sh $lang"
    run_window "$SHOTS/signin-window.sh" "$lang" >"$WORK/out" 2>&1 ||
      { cat "$WORK/out" >&2; fail "signin-window.sh $lang"; }
    step "outlet-window.sh $lang"
    run_window "$SHOTS/outlet-window.sh" "$lang" >"$WORK/out" 2>&1 ||
      { cat "$WORK/out" >&2; fail "outlet-window.sh $lang"; }
    step "settings-window.sh $lang"
    run_window "$SHOTS/settings-window.sh" "$lang" >"$WORK/out" 2>&1 ||
      { cat "$WORK/out" >&2; fail "settings-window.sh $lang"; }
  done
  step email-window.sh
  run_window "$SHOTS/email-window.sh" >"$WORK/out" 2>&1 ||
    { cat "$WORK/out" >&2; fail "email-window.sh"; }
fi

left=$(find "$SHOTS" -maxdepth 1 -name '*.png' ! -newer "$STAMP" | sort)
if [ -n "$left" ]; then
  echo "make-all: no script here wrote these pictures:"
  echo "$left" | sed 's/^/  /'
fi
step done
