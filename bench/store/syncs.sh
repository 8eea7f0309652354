#!/usr/bin/env bash
# Disk syncs the save costs: counts fdatasync/fsync calls of whole headless runs with strace
# (first launch with a minute idle, a run of 200 keyboard swipes, a minute idle) for one or
# two builds of the game, side by side.
#   bench/store/syncs.sh build/billstack [OTHER/billstack]
set -euo pipefail
command -v strace >/dev/null || { echo "needs strace (Debian package strace)" >&2; exit 2; }
[[ $# -ge 1 ]] || { echo "usage: $0 BILLSTACK [BILLSTACK]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ echo "wait 64.5"; } > "$work/idle.script"
# The rating prompt of the twentieth swipe would stop the swipes: mark its three asks as spent.
{ echo "set pref BrimtelAskForReviewNowNum int 3"
  for _ in $(seq 1 200); do echo "key space"; echo "wait 0.3"; done
  echo "print pref LocalScoreNum"; } > "$work/swipes.script"

syncs() {  # binary, data directory, start time, script
  local data="$2"
  mkdir -p "$data"
  strace -f -qq -c -e trace=fdatasync,fsync -o "$work/strace.txt" \
    "$1" --headless --seed 1 --now "$3" --reward-service closed --data-dir "$data" \
    --script "$4" >/dev/null 2>&1
  awk '/fdatasync|fsync/ {s += $4} END {print s + 0}' "$work/strace.txt"
}

# "per swipe": the syncs of the swipe run beyond those of the idle run (the same start-up and
# exit), over its 200 swipes.
printf '%-40s %14s %16s %12s %10s\n' build "first launch" "200 swipes" "idle minute" "per swipe"
n=0
for bin in "$@"; do
  n=$((n + 1))
  first=$(syncs "$bin" "$work/data-$n" "2026-12-20 10:00:00" "$work/idle.script")
  swipes=$(syncs "$bin" "$work/data-$n" "2026-12-20 10:10:00" "$work/swipes.script")
  idle=$(syncs "$bin" "$work/data-$n" "2026-12-20 10:20:00" "$work/idle.script")
  perSwipe=$(awk -v s="$swipes" -v i="$idle" 'BEGIN {printf "%.3f", (s - i) / 200}')
  printf '%-40s %14s %16s %12s %10s\n' "$bin" "$first" "$swipes" "$idle" "$perSwipe"
done
