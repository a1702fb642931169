#!/usr/bin/env python3
"""A minute of level 1 played in a window (under Xvfb) with SDL's disk audio driver, which writes
what the game plays to a file instead of a sound card. The play, in real time through the
automation driver: walk to the car by the mall, get in and out, punch, back off and seize the car
with the power, throw it, take off, fly, land, walk to the robot and fight it. Prints the clips
the game started (its own counts: the driver's "audio"), how many distinct effects that is (the
music and the loading loop left out), and how loud each second of the captured file is; fails
when the file is silent or an action's effect is missing.

    scripts/sound_capture.py [BINARY] [--keep FILE]

Needs xvfb-run. Takes a little over a minute. The figures of a run are in docs/audio.md.
"""
import argparse
import array
import math
import os
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from driven_game import ROOT, Game  # noqa: E402

RATE, CHANNELS = 48000, 2  # what the game asks of the device: 32-bit float stereo
LOOPS = {"music", "loading"}
# The effect of each action the minute makes (a throw's car blows up 4 s later).
EXPECTED = {"footstep", "door", "punch", "seize", "hum", "throw", "explosion", "takeoff",
            "landing", "click"}
CONTROLS = "Canvas/PlayerControls"


class Player:
    def __init__(self, game):
        self.game = game

    def axis(self, name, value):
        self.game.req(cmd="input", axis=name, value=value)

    def button(self, name, down):
        self.game.req(cmd="input", button=name, down=down)

    def press(self, name):
        self.button(name, True)
        time.sleep(0.1)
        self.button(name, False)

    def click(self, path):
        self.game.req(cmd="click", path=path)

    def until(self, done, seconds):
        """Real time passes (the game runs its own frames) until `done()` or `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if done():
                return True
            time.sleep(0.05)
        return done()

    def walk_to(self, path, within, seconds):
        """Walks with the movement axes towards the object at `path`, in the view's frame."""
        def there():
            h, t = self.game.at("Hero"), self.game.at(path)
            dx, dz = t[0] - h[0], t[2] - h[2]
            d = math.hypot(dx, dz)
            if d < within:
                return True
            yaw = math.radians(self.game.req(cmd="get", path="MainCamera", component="OrbitCam",
                                             field="rotationYAxis")["value"])
            self.axis("Horizontal", (dx * math.cos(yaw) - dz * math.sin(yaw)) / d)
            self.axis("Vertical", (dx * math.sin(yaw) + dz * math.cos(yaw)) / d)
            return False
        reached = self.until(there, seconds)
        self.axis("Horizontal", 0)
        self.axis("Vertical", 0)
        return reached


def play_a_minute(game):
    p = Player(game)
    game.start_level(1)
    game.close_briefing()
    started = time.monotonic()
    # Up the street to the car by the mall and into it (footsteps, the door both ways).
    p.axis("Vertical", 1)
    p.until(lambda: game.active(CONTROLS + "/EnterCar"), 8)
    p.axis("Vertical", 0)
    p.click(CONTROLS + "/EnterCar")
    time.sleep(2.5)
    p.click("Canvas/CarControls/ExitCar")
    time.sleep(1.0)
    for _ in range(4):  # punches at the air
        p.click(CONTROLS + "/Punch")
        time.sleep(0.6)
    # Back off, and forward again until the view rests on the car and the power is offered.
    p.axis("Vertical", -1)
    time.sleep(2.5)
    p.axis("Vertical", 1)
    p.until(lambda: game.active(CONTROLS + "/Power"), 6)
    p.axis("Vertical", 0)
    p.press("Fire2")  # seized: carried with its hum
    time.sleep(2.0)
    p.press("Fire2")  # thrown; it blows up 4 s later
    time.sleep(1.0)
    p.click(CONTROLS + "/Fly")  # take-off
    time.sleep(1.5)
    p.axis("Vertical", 1)
    time.sleep(3.0)
    p.axis("Vertical", 0)
    p.click(CONTROLS + "/Fly")  # flight off: he falls and lands
    time.sleep(3.0)
    # To the robot, and a fight with it until the minute is up.
    p.walk_to("Levels/Level1/Enemies/Robot", 1.5, 15)
    while time.monotonic() - started < 60:
        p.click(CONTROLS + "/Punch")
        time.sleep(0.5)
    return game.req(cmd="audio")


def loudness(path):
    """Peak level of each second of the raw capture."""
    samples = array.array("f")
    data = Path(path).read_bytes()
    samples.frombytes(data[: len(data) // 4 * 4])
    per_second = RATE * CHANNELS
    return [max((abs(v) for v in samples[i:i + per_second]), default=0.0)
            for i in range(0, len(samples), per_second)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("binary", nargs="?", default=str(ROOT / "build" / "release" / "skyguard"))
    ap.add_argument("--keep", help="keep the raw capture (32-bit float stereo, 48 kHz) here")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="skyguard-sound-") as tmp:
        capture = args.keep or os.path.join(tmp, "capture.raw")
        os.environ["SDL_AUDIODRIVER"] = "disk"
        os.environ["SDL_DISKAUDIOFILE"] = capture
        with Game("--window", "1280x720", binary=args.binary,
                  wrapper=["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]) as game:
            audio = play_a_minute(game)
        plays = audio["plays"]
        effects = sorted(set(plays) - LOOPS)
        print("device:", "SDL audio driver" if audio["device"] else "none (silent)")
        print("clips started:", ", ".join(f"{c} {n}" for c, n in sorted(plays.items())))
        print(f"distinct effects: {len(effects)} ({', '.join(effects)})")
        peaks = loudness(capture)
        heard = sum(1 for p in peaks if p > 0.01)
        print(f"capture: {len(peaks)} s, {heard} s with sound (peak above 0.01), "
              f"loudest {max(peaks, default=0):.2f}")
        print("peak per second:", " ".join(f"{p:.2f}" for p in peaks))
        missing = sorted(EXPECTED - set(plays))
        if not audio["device"] or heard == 0:
            sys.exit("the capture is silent")
        if missing:
            sys.exit(f"no sound for: {', '.join(missing)}")


if __name__ == "__main__":
    main()
