#!/usr/bin/env python3
"""What a player of the window waits for and pays, under Xvfb with Mesa's software GL.

For each binary given (two: before and after, measured in interleaved rounds):
  startup  process start to the first presented frame of the window (--quit-after-first-frame:
           the game prints a line right after presenting it; the time is taken when the line
           arrives), on a data directory kept between runs, as on a player's machine
  idle     CPU time of the window on the game screen with nobody touching it, in % of one core,
           over --idle-seconds after --settle-seconds of start-up
  tour     the largest resident set (VmHWM) of a windowed run of tour.script: ten minutes
           through every screen, then a minute of swipes (--no-tour to skip it; it takes 11 min)

  bench/window/window_bench.py build-before/billstack build/billstack --rounds 5
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def hwm_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except FileNotFoundError:
        pass
    return None


def root_of(binary):
    # Where the binary finds its assets: the folder above its build folder, when it has them.
    up = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
    return up if os.path.isdir(os.path.join(up, "assets")) else ROOT


def game_args(binary, data_dir, *extra):
    return [binary, "--data-dir", data_dir, "--seed", "5", "--now", "2026-12-20 10:00:00",
            *extra]


def startup_ms(binary, data_dir, env):
    start = time.monotonic()
    proc = subprocess.Popen(game_args(binary, data_dir, "--quit-after-first-frame"), cwd=root_of(binary),
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline()
    elapsed = (time.monotonic() - start) * 1000
    proc.wait()
    if "first frame presented" not in line:
        sys.exit(f"{binary}: no first frame reported (got {line!r})")
    return elapsed


def idle_percent(binary, data_dir, env, settle, seconds):
    proc = subprocess.Popen(game_args(binary, data_dir), cwd=root_of(binary), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        before, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(seconds)
        used, wall = cpu_seconds(proc.pid) - before, time.monotonic() - t0
    finally:
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    return 100 * used / wall


def tour_peak_mb(binary, data_dir, env):
    proc = subprocess.Popen(game_args(binary, data_dir, "--script",
                                      os.path.join(HERE, "tour.script")),
                            cwd=root_of(binary), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE,
                            text=True)
    peak = 0.0
    while proc.poll() is None:
        peak = max(peak, hwm_mb(proc.pid) or 0)
        time.sleep(0.5)
    if proc.returncode != 0:
        sys.exit(f"{binary}: the tour failed: {proc.stderr.read().strip()}")
    return peak


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--settle-seconds", type=float, default=8)
    ap.add_argument("--idle-seconds", type=float, default=20)
    ap.add_argument("--no-tour", action="store_true")
    ap.add_argument("--display", default=":97")
    args = ap.parse_args()

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1080x2340x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=args.display)
    env.pop("SDL_VIDEODRIVER", None)
    work = tempfile.mkdtemp(prefix="billstack-window-bench-")
    results = {b: {"startup": [], "idle": [], "tour": []} for b in args.binaries}
    try:
        dirs = {b: os.path.join(work, str(i)) for i, b in enumerate(args.binaries)}
        for b in args.binaries:  # the first start makes the store; it is not measured
            startup_ms(b, dirs[b], env)
        for r in range(args.rounds):
            order = args.binaries if r % 2 == 0 else list(reversed(args.binaries))
            for b in order:
                results[b]["startup"].append(startup_ms(b, dirs[b], env))
            for b in order:
                results[b]["idle"].append(
                    idle_percent(b, dirs[b], env, args.settle_seconds, args.idle_seconds))
            print(f"round {r + 1}: " + "; ".join(
                f"{b}: start-up {results[b]['startup'][-1]:.0f} ms, idle "
                f"{results[b]['idle'][-1]:.1f} %" for b in order), flush=True)
        if not args.no_tour:
            # The tours run side by side (one each): eleven minutes of real time.
            procs = {}
            for b in args.binaries:
                d = os.path.join(work, "tour-" + os.path.basename(dirs[b]))
                procs[b] = d
            import concurrent.futures
            with concurrent.futures.ThreadPoolExecutor(len(args.binaries)) as pool:
                peaks = {b: pool.submit(tour_peak_mb, b, procs[b], env) for b in args.binaries}
                for b in args.binaries:
                    results[b]["tour"].append(peaks[b].result())
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    print("\nmedians:")
    for b in args.binaries:
        r = results[b]
        line = (f"{b}: start-up to first presented frame {statistics.median(r['startup']):.0f} ms, "
                f"idle window {statistics.median(r['idle']):.1f} % of a core")
        if r["tour"]:
            line += f", peak RSS of the tour {r['tour'][0]:.0f} MB"
        print(line)
    if len(args.binaries) == 2:
        a, b = (results[x] for x in args.binaries)
        ratios = [x / y for x, y in zip(a["startup"], b["startup"])]
        print(f"start-up ratio (first / second), median of rounds: {statistics.median(ratios):.2f}")
        ratios = [x / max(y, 1e-9) for x, y in zip(a["idle"], b["idle"])]
        print(f"idle CPU ratio (first / second), median of rounds: {statistics.median(ratios):.1f}")
        if a["tour"]:
            print(f"peak RSS ratio (first / second): {a['tour'][0] / b['tour'][0]:.2f}")


if __name__ == "__main__":
    main()
