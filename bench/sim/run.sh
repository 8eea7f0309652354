#!/bin/bash
# The economy simulator's speed: one simulated hour of the cheapest bot at 3 swipes a second with
# the game alone, on one core, three times (the median is the figure); then 1, 2, 4 and 8 such
# runs at once through --runs. Run from the repository root after a release build:
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build --target billstack-sim
#   bench/sim/run.sh              # SIM=... for another binary, CORE=... for the pinned core
# PROFILE=1 also records a perf profile of one hour and prints where the time goes.
set -euo pipefail
SIM=${SIM:-build/billstack-sim}
CORE=${CORE:-2}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ARGS=(--strategy cheapest --swipes-per-second 3 --reward-service closed --hours 1 --quiet)

wall() {  # "WALL CPU": seconds of wall time and of CPU time (user + system, children included)
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }'
}

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "one simulated hour on core $CORE (216000 frames):"
times=()
for k in 1 2 3; do
  read -r t _ < <(wall taskset -c "$CORE" "$SIM" "${ARGS[@]}" --out "$WORK/one-$k")
  frame=$(grep -o '[0-9.]* µs per simulated frame' "$WORK/one-$k/summary.md")
  printf '  run %d: %.2f s wall (the run itself: %s)\n' "$k" "$t" "$frame"
  times+=("$t")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 2p)
printf '  median %.2f s, %.1f µs per simulated frame (process start and report included)\n' \
  "$median" "$(awk -v m="$median" 'BEGIN { print m * 1000000 / 216000 }')"

echo "runs at once (each one simulated hour, --runs K, all cores):"
printf '  %-5s %-10s %-14s %-22s %s\n' K wall "CPU per run" "simulated h per wall s" "vs one run"
base=""
for k in 1 2 4 8; do
  read -r t cpu < <(wall "$SIM" "${ARGS[@]}" --runs "$k" --out "$WORK/many-$k")
  rate=$(awk -v k="$k" -v t="$t" 'BEGIN { print k / t }')
  [ -z "$base" ] && base=$rate
  printf '  %-5d %-10.2f %-14.2f %-22.2f %.2fx\n' "$k" "$t" "$(awk -v c="$cpu" -v k="$k" 'BEGIN { print c / k }')" \
    "$rate" "$(awk -v r="$rate" -v b="$base" 'BEGIN { print r / b }')"
done

if [ "${PROFILE:-0}" = 1 ]; then
  perf record -q -F 999 -g -o "$WORK/perf.data" taskset -c "$CORE" "$SIM" "${ARGS[@]}" \
    --out "$WORK/profile" 2>/dev/null
  perf report -i "$WORK/perf.data" --no-children --percent-limit 1.5 --stdio 2>/dev/null |
    grep -E '^ +[0-9]' | head -30
fi
