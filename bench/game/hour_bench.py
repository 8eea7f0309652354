#!/usr/bin/env python3
"""A simulated hour of swiping, headless, on the real SQLite store (a fresh data directory on the
disk of the temporary folder): the binary runs a script of one hour of game time with a swipe of
the keyboard (press, drag up, release) five times a second, 18,000 swipes, as fast as it can.
Reports wall time and CPU time (user + system) of the run; with two binaries (before, after) the
rounds alternate their order and the ratios are medians of the per-round ratios.

  bench/game/hour_bench.py build-before/billstack build/billstack --rounds 3
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SWIPES_PER_SECOND = 5
SECONDS = 3600


def write_script(path):
    # "key space" takes four frames; the wait fills the rest of the fifth of a second.
    wait = 1.0 / SWIPES_PER_SECOND - 4 / 60
    with open(path, "w") as f:
        f.write("set pref LocalScoreNum string 123456789\nwait 1\n")
        for _ in range(SWIPES_PER_SECOND * SECONDS):
            f.write(f"key space\nwait {wait:.4f}\n")


def root_of(binary):
    # Where the binary finds its assets: the folder above its build folder, when it has them.
    up = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
    return up if os.path.isdir(os.path.join(up, "assets")) else ROOT


def run(binary, script, work):
    data = tempfile.mkdtemp(prefix="data-", dir=work)
    start = time.monotonic()
    proc = subprocess.Popen([binary, "--headless", "--seed", "5", "--now", "2026-12-20 10:00:00",
                             "--data-dir", data, "--script", script], cwd=root_of(binary),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    err = proc.stderr.read().decode(errors="replace").strip()
    if status != 0:
        sys.exit(f"{binary}: the run failed ({status}): {err}")
    shutil.rmtree(data, ignore_errors=True)
    return wall, usage.ru_utime + usage.ru_stime


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="billstack-hour-bench-")
    try:
        script = os.path.join(work, "hour.script")
        write_script(script)
        results = {b: [] for b in args.binaries}
        for r in range(args.rounds):
            order = args.binaries if r % 2 == 0 else list(reversed(args.binaries))
            for b in order:
                results[b].append(run(b, script, work))
                wall, cpu = results[b][-1]
                print(f"round {r + 1}: {b}: wall {wall:.2f} s, cpu {cpu:.2f} s", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("\nmedians:")
    for b in args.binaries:
        print(f"{b}: wall {statistics.median(w for w, _ in results[b]):.2f} s, "
              f"cpu {statistics.median(c for _, c in results[b]):.2f} s")
    if len(args.binaries) == 2:
        a, b = (results[x] for x in args.binaries)
        print(f"wall ratio (first / second): "
              f"{statistics.median(x[0] / y[0] for x, y in zip(a, b)):.2f}")
        print(f"cpu ratio (first / second): "
              f"{statistics.median(x[1] / y[1] for x, y in zip(a, b)):.2f}")


if __name__ == "__main__":
    main()
