#!/usr/bin/env python3
"""Screenshots of level 10's rescue with the real game in a window, driven through the
automation driver, into docs/screenshots/: the office block burning after its gas tanks blew
(burning_building.png) and the hero carrying the president, picked up from his window, on its roof
(civilian_carried.png).

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/rescue_shots.py [build/release/skyguard]
"""
import json
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BINARY = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "skyguard"
OUT = ROOT / "docs" / "screenshots"
LEVEL = "Levels/Level10/"


class Game:
    def __init__(self, data_dir):
        self.proc = subprocess.Popen(
            [str(BINARY), "--automation", "--data-dir", str(data_dir)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def req(self, **fields):
        self.proc.stdin.write(json.dumps(fields) + "\n")
        self.proc.stdin.flush()
        reply = json.loads(self.proc.stdout.readline())
        if not reply.get("ok"):
            raise RuntimeError(f"{fields} -> {reply}")
        return reply

    def active(self, path):
        return self.req(cmd="object", path=path)["activeInHierarchy"]

    def at(self, path):
        return self.req(cmd="object", path=path)["position"]

    def fly_to(self, to, speed=10 / 60):
        """The hero moved one frame's flight at a time, as the tests fly it."""
        p = self.at("Hero")
        while True:
            d = math.dist(p, to)
            if d < 1e-3:
                return
            f = min(1, speed / d)
            p = [a + (b - a) * f for a, b in zip(p, to)]
            self.req(cmd="setpose", path="Hero", position=p)
            self.req(cmd="step")

    def shot(self, name, data_dir):
        path = self.req(cmd="screenshot", file=name)["path"]
        shutil.copy(path, OUT / name)
        print(f"wrote {OUT / name}")


def main():
    data = tempfile.mkdtemp(prefix="skyguard-rescue-shots-")
    game = Game(data)
    try:
        game.req(cmd="setsetting", key="tutorial", value=1)
        game.req(cmd="setglobal", field="activeLevel", value=10)
        game.req(cmd="load", scene="GamePlay")
        game.req(cmd="step", frames=20)
        if game.req(cmd="ads")["consent"]["form"] == "consent":
            game.req(cmd="ads", press="consent")  # the first start's privacy form
        game.req(cmd="step", frames=180)  # the tanks have blown; the roof burns
        game.shot("burning_building.png", data)

        while not game.active("DialogCanvas/Dialog/Close"):
            game.req(cmd="step", frames=6)
        game.req(cmd="click", path="DialogCanvas/Dialog/Close")
        game.req(cmd="click", path="Canvas/PlayerControls/Fly")
        game.req(cmd="step", frames=60)
        window = game.at(LEVEL + "WindowFire")
        game.fly_to([window[0], window[1], window[2] - 4])
        game.fly_to(window)
        game.req(cmd="step", frames=90)  # held while the flames go out
        game.fly_to(game.at(LEVEL + "Rescue"))
        game.req(cmd="step", frames=300)  # the pick-up's fade comes and goes
        if game.active("DialogCanvas/Dialog/Close"):
            game.req(cmd="click", path="DialogCanvas/Dialog/Close")
        hero = game.at("Hero")
        game.fly_to([hero[0], 45, hero[2] - 2])
        game.fly_to([hero[0] - 8, 45, hero[2] + 20])  # over the roof's corner clear of the blaze
        # Down on the roof with him (in flight the hero faces the way the view looks), turned
        # side-on to the view.
        game.req(cmd="click", path="Canvas/PlayerControls/Fly")
        game.req(cmd="step", frames=60)
        view = 160  # looking south-east over the burning roof
        game.req(cmd="set", path="MainCamera", component="OrbitCam", field="rotationYAxis",
                 value=view)
        game.req(cmd="setpose", path="Hero", euler=[0, (view + 70) % 360, 0])
        game.req(cmd="step", frames=20)
        game.shot("civilian_carried.png", data)
        game.req(cmd="quit")
    finally:
        game.proc.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
