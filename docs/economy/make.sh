#!/bin/sh
# The README's economy plots: two hours of the cheapest bot at 3 swipes a second, once with the
# game alone and once with the reward layer open and every ad watched. Run from the repository
# root after a build (cmake --build build --target billstack-sim); the reports go to
# $OUT (default /tmp/billstack-economy), the plots the README shows to docs/economy/.
set -eu
OUT=${OUT:-/tmp/billstack-economy}
SIM=${SIM:-build/billstack-sim}
"$SIM" --strategy cheapest --hours 2 --reward-service closed --out "$OUT/closed"
"$SIM" --strategy cheapest --hours 2 --reward-service open --ads accept --out "$OUT/open-accept"
for run in closed open-accept; do
  for plot in balance tap_income purchases popups; do
    cp "$OUT/$run/plots/$plot.png" "docs/economy/${run}_$plot.png"
  done
  # The summary beside them, its pictures pointing at the copies.
  sed -e "s#(plots/\([a-z_]*\)\.png) (\[SVG\](plots/[a-z_]*\.svg))#(${run}_\1.png)#" \
    -e "s#^The data: .*#The data of this run: \`$OUT/$run/\`.#" \
    "$OUT/$run/summary.md" >"docs/economy/${run}_summary.md"
done
