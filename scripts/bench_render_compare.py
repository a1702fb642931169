#!/usr/bin/env python3
"""Before and after, side by side in one run: the windowed city benchmark
(bench_render_city) of an older build against this one, at each quality level.

  scripts/bench_render_compare.py --before OLD/bench_render_city [--after NEW/bench_render_city]
                                  [--rounds N] [--busiest-level L] [--window WxH] [--no-crowd]
                                  [--levels before,low,medium,high,automatic,before-high,...]

The machine may be shared, so wall times are noisy: the runs alternate (before,
low, medium, high, automatic, before, ...) and each figure is the median over
the rounds; CPU time per frame (all threads) is given next to the wall time.
"Automatic" is the level this machine gets at first start with the dynamic
resolution on (the level it settled on is in the table); the others are drawn at
full resolution; `before-low` and the like run the older build at a level of its
own. `--window` sizes the window (and the display) for both builds. Prints a
Markdown table with the floor under the views (an empty frame, the sky alone),
then this build's submission cost with 100 characters and 100 cars in view.
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VIEWS = {"BM_City/0": "street", "BM_City/1": "flight 100 m", "BM_City/2": "busiest level"}
BARE = {"BM_Bare/0": "empty frame", "BM_Bare/1": "sky alone"}
LEVELS = ["low", "medium", "high"]
CROWD_KEYS = ["submit_ms_median", "submit_cpu_ms_median", "gather_ms_median", "moving_drawn"]
KEYS = ["fps", "wall_ms_median", "wall_ms_p95", "cpu_ms_median", "render_cpu_ms_median",
        "draw_calls", "triangles", "shadow_triangles", "render_scale", "quality"]


def run(binary, extra, busiest, window, cases="BM_City/"):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {window}x24", binary,
                        f"--busiest-level={busiest}", f"--window={window}",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json",
                        f"--benchmark_filter={cases}", *extra],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = json.load(open(out.name))
    result = {}
    for b in data["benchmarks"]:
        name = b["name"].split("/iterations")[0]
        result[VIEWS.get(name, BARE.get(name, name))] = {k: b.get(k, 0) for k in KEYS + CROWD_KEYS}
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", default=os.path.join(ROOT, "build/release/bench/bench_render_city"))
    ap.add_argument("--rounds", type=int, default=2)
    ap.add_argument("--busiest-level", type=int, default=8)
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--no-crowd", action="store_true", help="leave out the crowd's submission")
    ap.add_argument("--levels", default="before,low,medium,high,automatic",
                    help="which of before, low, medium, high, automatic and before-LEVEL to run")
    a = ap.parse_args()
    every = {"before": (a.before, []),
             "low": (a.after, ["--quality=low"]),
             "medium": (a.after, ["--quality=medium"]),
             "high": (a.after, ["--quality=high"]),
             "automatic": (a.after, ["--render-scale=0"])}
    for level in LEVELS:
        every["before-" + level] = (a.before, [f"--quality={level}"])
    cases = {c: every[c] for c in a.levels.split(",")}
    rounds = {c: [] for c in cases}
    for _ in range(a.rounds):
        for case, (binary, extra) in cases.items():
            rounds[case].append(run(binary, extra, a.busiest_level, a.window,
                                    "BM_City/|BM_Bare"))
    print("| view | build | fps | wall ms (median / p95) | CPU ms per frame (all threads) | "
          "render CPU ms | draw calls | triangles (shadow) | level, scale |")
    print("|---|---|---|---|---|---|---|---|---|")
    views = list(VIEWS.values()) + list(BARE.values())
    for view in views:
        for case in cases:
            if any(view not in r for r in rounds[case]):
                continue
            med = {k: statistics.median(r[view][k] for r in rounds[case]) for k in KEYS}
            level = LEVELS[int(med["quality"])] if case in ("automatic", "before") else case
            print(f"| {view} | {case} | {med['fps']:.1f} | {med['wall_ms_median']:.1f} / "
                  f"{med['wall_ms_p95']:.1f} | {med['cpu_ms_median']:.1f} | "
                  f"{med['render_cpu_ms_median']:.1f} | {med['draw_calls']:.0f} | "
                  f"{med['triangles']:.0f} ({med['shadow_triangles']:.0f}) | "
                  f"{level}, {med['render_scale']:.2f} |")
    if a.no_crowd:
        return
    # Submission with a crowd in view, this build at the automatic level.
    crowd = [run(a.after, ["--render-scale=0"], a.busiest_level, a.window, "BM_CrowdSubmission")
             for _ in range(a.rounds)]
    med = {k: statistics.median(r["BM_CrowdSubmission"][k] for r in crowd)
           for k in ["submit_ms_median", "submit_cpu_ms_median", "gather_ms_median",
                     "moving_drawn", "draw_calls", "triangles"]}
    print(f"\n100 characters and 100 cars in view (automatic level, rasterisation off): "
          f"submission {med['submit_ms_median']:.2f} ms (the drawing thread's CPU time "
          f"{med['submit_cpu_ms_median']:.2f} ms; gathering {med['gather_ms_median']:.2f} "
          f"ms), {med['moving_drawn']:.0f} moving pieces drawn, {med['draw_calls']:.0f} draw "
          f"calls, {med['triangles']:.0f} triangles")


if __name__ == "__main__":
    main()
