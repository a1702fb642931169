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
import os

from driven_game import Game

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
    options = ["--scene", "GamePlay"]
    if a.window != "1280x720":
        options += ["--window", a.window]
    if a.quality:
        options += ["--quality", a.quality]
    xvfb = ["xvfb-run", "-a", "-s", f"-screen 0 {a.window}x24"]
    with Game(*options, binary=a.binary, wrapper=xvfb) as game:
        game.req(cmd="setsetting", key="tutorial", value=1)  # no first-run help over the view
        game.req(cmd="setglobal", field="activeLevel", value=a.level)
        game.req(cmd="load", scene="GamePlay")
        if a.quality:
            game.req(cmd="quality", renderScale=1)
        game.req(cmd="step", frames=a.frames)
        if a.close_briefing:
            game.req(cmd="click", path="DialogCanvas/Dialog/Close")
            game.req(cmd="step", frames=60)
        game.shot(a.name + ".png", a.out_dir)


if __name__ == "__main__":
    main()
