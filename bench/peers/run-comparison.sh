#!/usr/bin/env bash
# Builds the money benchmark, installs the locked Node peers, writes the operands (1000 pairs per
# size, the same for every peer), then runs ROUNDS rounds (default 5), each the C++ side (ours and
# GMP) and the Node side (decimal.js, break_infinity.js), alternating which goes first, and prints
# one table: median ns per operation and the median of the per-round ratios best peer / ours.
# BUILD_DIR picks the build directory (default build-bench), JOBS the build parallelism.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
rounds="${ROUNDS:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBILLSTACK_BENCH=ON >/dev/null
cmake --build "$build" --target money_bench -j"${JOBS:-2}" >/dev/null
(cd "$here" && npm ci --no-audit --no-fund --silent)
node "$here/operands.js" "$out/operands.json"
export BILLSTACK_MONEY_OPERANDS="$out/operands.json"

cpp() {
  "$build/bench/money/money_bench" --benchmark_min_time=0.1 --benchmark_format=json \
    >"$out/cpp-$1.json"
}
js() { node "$here/bench.js" "$out/operands.json" >"$out/node-$1.json"; }
for r in $(seq 1 "$rounds"); do
  echo "Round $r of $rounds..." >&2
  if ((r % 2)); then cpp "$r" && js "$r"; else js "$r" && cpp "$r"; fi
done

echo "Median ns per operation over $rounds rounds; $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), node $(node --version)"
node "$here/table.js" "$out" "$rounds"
