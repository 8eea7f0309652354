#!/usr/bin/env python3
"""The game-frame benchmarks of one or two builds of game_bench (before, after), rounds
alternating their order: BM_GameFrameIdle and BM_GameFrameSwipeStorm on the real SQLite store and
on the memory store. Prints, per benchmark, the median frame time of each build, the median of the
per-round ratios (first / second), and the store's counters of the last round (syncs, commits,
writes and skipped unchanged writes per swipe and per second of game time) and the scene's nodes.

  bench/game/frames.py BEFORE/bench/game/game_bench build-bench/bench/game/game_bench --rounds 3

The SQLite store lives in a data directory under $TMPDIR (else /tmp): put it on the disk to
measure.
"""
import argparse
import json
import statistics
import subprocess
import sys

COUNTERS = ["syncs/swipe", "commits/swipe", "writes/swipe", "skipped/swipe",
            "syncs/s", "commits/s", "writes/s", "nodes", "tweens"]


def run(binary, min_time):
    out = subprocess.run([binary, "--benchmark_filter=BM_GameFrame", "--benchmark_format=json",
                          f"--benchmark_min_time={min_time}"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if out.returncode != 0:
        sys.exit(f"{binary} failed ({out.returncode})")
    found = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{binary}: {b['name']}: {b.get('error_message')}")
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        found[b["name"]] = {"us": b["real_time"] * scale, **{c: b[c] for c in COUNTERS if c in b}}
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--min-time", default="1", help="seconds per benchmark and round")
    args = ap.parse_args()
    results = {b: [] for b in args.binaries}
    for r in range(args.rounds):
        order = args.binaries if r % 2 == 0 else list(reversed(args.binaries))
        for b in order:
            results[b].append(run(b, args.min_time))
            times = ", ".join(f"{n} {v['us']:.2f} us" for n, v in results[b][-1].items())
            print(f"round {r + 1}: {b}: {times}", flush=True)

    names = list(results[args.binaries[0]][0])
    print("\n| benchmark | " + " | ".join(f"median µs ({i + 1})" for i in range(len(args.binaries)))
          + (" | ratio 1 / 2 |" if len(args.binaries) == 2 else " |"))
    print("|---|" + "---:|" * (len(args.binaries) + (1 if len(args.binaries) == 2 else 0)))
    for n in names:
        cells = [f"{statistics.median(r[n]['us'] for r in results[b]):.2f}" for b in args.binaries]
        if len(args.binaries) == 2:
            a, b = (results[x] for x in args.binaries)
            cells.append(f"{statistics.median(x[n]['us'] / y[n]['us'] for x, y in zip(a, b)):.2f}")
        print(f"| {n} | " + " | ".join(cells) + " |")
    print("\ncounters of the last round:")
    for i, b in enumerate(args.binaries):
        for n in names:
            last = results[b][-1][n]
            shown = ", ".join(f"{c} {last[c]:.4g}" for c in COUNTERS if c in last)
            print(f"({i + 1}) {n}: {shown}")


if __name__ == "__main__":
    main()
