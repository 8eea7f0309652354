#!/usr/bin/env bash
# Builds the money benchmark, installs the locked Node peers, runs both on the same operands and
# prints one table of median nanoseconds per operation (text in, text out).
# BUILD_DIR picks the build directory (default build-bench), JOBS the build parallelism.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBILLSTACK_BENCH=ON >/dev/null
cmake --build "$build" --target money_bench -j"${JOBS:-2}" >/dev/null
(cd "$here" && npm ci --no-audit --no-fund --silent)

echo "Running the C++ benchmarks (ours and GMP)..." >&2
"$build/bench/money/money_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out/cpp.json"
echo "Running the Node peers (decimal.js and break_infinity.js)..." >&2
node "$here/bench.js" >"$out/node.json"

echo "Median ns per operation; $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), node $(node --version)"
node "$here/table.js" "$out/cpp.json" "$out/node.json"
