#!/usr/bin/env python3
"""Cold start to first frame, windowed (run it under a display, e.g. xvfb-run -a -s
"-screen 0 1280x720x24"): each run starts the binary in a fresh data folder with the
automation driver, asks for one frame and times the process start to the answer, then
lets the first scene show for a while (--wait frames, as a loading screen does) and times
the first frame of each later scene loaded through the driver. Beside the wall time to the first
frame it gives the CPU time the process (all its threads) had spent by then, which a busy
machine moves far less.

  scripts/startup_time.py [--binary B ...] [--runs N] [--scene Loading] [--wait 30]
                          [--then MainMenu GamePlay]

Several binaries are run alternately, run by run, so a shared machine's load falls on all
alike; it prints each run, the medians and the load average before and after.
"""
import argparse
import os
import statistics
import time

from driven_game import Game

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of a live process and its threads, finished ones included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def one_run(binary, scene, wait, then):
    started = time.perf_counter()
    with Game("--scene", scene, binary=binary) as game:
        game.req(cmd="step", frames=1)
        times = [time.perf_counter() - started, cpu_seconds(game.proc.pid)]
        if wait:
            game.req(cmd="step", frames=wait)
        for later in then:
            t0 = time.perf_counter()
            game.req(cmd="load", scene=later)
            times.append(time.perf_counter() - t0)
    return times


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", action="append")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--scene", default="Loading")
    ap.add_argument("--wait", type=int, default=30)
    ap.add_argument("--then", nargs="*", default=[])
    a = ap.parse_args()
    binaries = a.binary or [os.path.join(ROOT, "build/release/skyguard")]
    columns = [f"start to first {a.scene} frame", "CPU time by then"] + [
        f"first {s} frame" for s in a.then]
    print(f"load average before: {os.getloadavg()}")
    runs = {b: [] for b in binaries}
    for i in range(a.runs):
        for b in binaries:
            t = one_run(b, a.scene, a.wait, a.then)
            runs[b].append(t)
            print(f"run {i + 1} {b}: " + ", ".join(f"{x * 1000:.0f} ms" for x in t))
    print(f"load average after: {os.getloadavg()}")
    for b in binaries:
        medians = [statistics.median(r[k] for r in runs[b]) for k in range(len(columns))]
        print(f"{b}: median " + "; ".join(f"{c} {m * 1000:.0f} ms"
                                          for c, m in zip(columns, medians)))


if __name__ == "__main__":
    main()
