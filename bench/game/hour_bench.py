#!/usr/bin/env python3
"""A simulated hour of swiping, headless, on the real SQLite store (a fresh data directory on the
disk of the temporary folder): the binary runs a script of one hour of game time with a swipe of
the keyboard (press, drag up, release) five times a second, 18,000 swipes, as fast as it can.
Reports wall time and CPU time (user + system) of the run; with two binaries (before, after) the
rounds alternate their order and the ratios are medians of the per-round ratios. One more run of
each, untimed, with --verbose, gives the store's own counters for the hour (commits, syncs and
write calls of the game's database connections, unchanged values not written), per swipe.

  bench/game/hour_bench.py build-before/billstack build/billstack --rounds 3
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SWIPES_PER_SECOND = 5
SECONDS = 3600
START_BALANCE = 123456789


def write_script(path):
    # "key space" takes four frames; the wait fills the rest of the fifth of a second.
    wait = 1.0 / SWIPES_PER_SECOND - 4 / 60
    with open(path, "w") as f:
        # The rating prompt of the twentieth swipe would cover the stack for the rest of the hour:
        # its three asks are marked as spent.
        f.write(f"set pref LocalScoreNum string {START_BALANCE}\n"
                "set pref BrimtelAskForReviewNowNum int 3\nwait 1\n")
        for _ in range(SWIPES_PER_SECOND * SECONDS):
            f.write(f"key space\nwait {wait:.4f}\n")
        f.write("print pref LocalScoreNum\n")


def root_of(binary):
    # Where the binary finds its assets: the folder above its build folder, when it has them.
    up = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
    return up if os.path.isdir(os.path.join(up, "assets")) else ROOT


def run(binary, script, work, verbose=False):
    data = tempfile.mkdtemp(prefix="data-", dir=work)
    out_path = os.path.join(work, "out.txt")
    err_path = os.path.join(work, "err.txt")
    with open(out_path, "w") as out, open(err_path, "w") as errors:
        start = time.monotonic()
        proc = subprocess.Popen([binary, "--headless", "--seed", "5", "--now",
                                 "2026-12-20 10:00:00", "--data-dir", data, "--script", script]
                                + (["--verbose"] if verbose else []),
                                cwd=root_of(binary), stdout=out, stderr=errors)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
    with open(err_path, errors="replace") as errors:
        err = errors.read().strip()
    if status != 0:
        sys.exit(f"{binary}: the run failed ({status}): {err}")
    # Every swipe earns at least one: an hour whose swipes did not reach the stack measures
    # nothing.
    with open(out_path) as out:
        balance = out.read().strip().rsplit(" ", 1)[-1]
    if not balance.isdigit() or int(balance) - START_BALANCE < SWIPES_PER_SECOND * SECONDS:
        sys.exit(f"{binary}: the swipes did not land (balance {balance!r} after the hour)")
    shutil.rmtree(data, ignore_errors=True)
    if verbose:
        found = re.search(r"Preference store: (\d+) commit\(s\), (\d+) sync\(s\), (\d+) write "
                          r"call\(s\), (\d+) unchanged", err)
        if not found:
            return None  # an older build that does not print them
        return dict(zip(["commits", "syncs", "writes", "skipped"], map(int, found.groups())))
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
        counters = {b: run(b, script, work, verbose=True) for b in args.binaries}
    finally:
        shutil.rmtree(work, ignore_errors=True)
    swipes = SWIPES_PER_SECOND * SECONDS
    print("\nthe store's counters over the hour (start-up included, the exit's checkpoint not):")
    for b in args.binaries:
        c = counters[b]
        if c is None:
            print(f"{b}: no store counters in its --verbose log (an older build)")
            continue
        print(f"{b}: " + ", ".join(f"{k} {v} ({v / swipes:.4f} a swipe)" for k, v in c.items()))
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
