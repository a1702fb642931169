#!/usr/bin/env python3
"""Screenshots of the "GamePlay" city through the automation driver, windowed.

Each shot starts the binary in its own data folder under xvfb-run with a screen
of the window's size, plays the level's opening for a number of frames at the
fixed frame time and saves the frame:

  scripts/render_shots.py OUT_DIR NAME [--binary B] [--level N] [--frames F]
                          [--window WxH] [--quality low|medium|high]

The render scale is pinned to 1 (where the binary has quality levels) so shots
of one place compare pixel for pixel.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("name")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/skyguard"))
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--frames", type=int, default=150)
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--quality")
    ap.add_argument("--close-briefing", action="store_true",
                    help="close the mission briefing first, so the controls show")
    a = ap.parse_args()
    data = tempfile.mkdtemp(prefix="skyguard-shots-")
    args = ["xvfb-run", "-a", "-s", f"-screen 0 {a.window}x24", a.binary, "--automation",
            "--data-dir", data, "--scene", "GamePlay"]
    if a.window != "1280x720":
        args += ["--window", a.window]
    if a.quality:
        args += ["--quality", a.quality]
    game = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)

    def ask(req):
        game.stdin.write(json.dumps(req) + "\n")
        game.stdin.flush()
        reply = json.loads(game.stdout.readline())
        if not reply.get("ok"):
            sys.exit(f"{req['cmd']}: {reply.get('error')}")
        return reply

    try:
        ask({"cmd": "setsetting", "key": "tutorial", "value": 1})  # no first-run help over the view
        ask({"cmd": "setglobal", "field": "activeLevel", "value": a.level})
        ask({"cmd": "load", "scene": "GamePlay"})
        if a.quality:
            ask({"cmd": "quality", "renderScale": 1})
        ask({"cmd": "step", "frames": a.frames})
        if a.close_briefing:
            ask({"cmd": "click", "path": "DialogCanvas/Dialog/Close"})
            ask({"cmd": "step", "frames": 60})
        shot = ask({"cmd": "screenshot", "file": a.name + ".png"})["path"]
        os.makedirs(a.out_dir, exist_ok=True)
        shutil.copy(shot, os.path.join(a.out_dir, a.name + ".png"))
        ask({"cmd": "quit"})
    finally:
        game.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
