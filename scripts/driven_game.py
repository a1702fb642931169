"""The real game in a window with the automation driver (docs/automation.md), for the scripts that
take screenshots or times with it: started in a data folder of its own, asked one request a line,
and its shots copied into docs/screenshots/ (or a folder given). The binary is the one given, else
the script's first argument, else the release build's.

    with Game() as game:
        game.req(cmd="step", frames=30)
        game.shot("name.png")

    with Game("--scene", "GamePlay", binary=b, wrapper=["xvfb-run", "-a"]) as game: ...
"""
import json
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "docs" / "screenshots"


class Game:
    def __init__(self, *options, binary=None, wrapper=()):
        """`options` are the game's own (after the driver's); `wrapper` is a command to start it
        under, such as xvfb-run and its flags."""
        if binary is None:
            binary = sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "release" / "skyguard"
        self.binary = str(binary)
        self.data_dir = Path(tempfile.mkdtemp(prefix="skyguard-shots-"))
        self.proc = subprocess.Popen(
            [*wrapper, self.binary, "--automation", "--data-dir", str(self.data_dir), *options],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.proc.poll() is None:
            self.proc.stdin.close()  # the end of input quits the game
        self.proc.wait(timeout=30)
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def req(self, **fields):
        self.proc.stdin.write(json.dumps(fields) + "\n")
        self.proc.stdin.flush()
        reply = json.loads(self.proc.stdout.readline())
        if not reply.get("ok"):
            raise RuntimeError(f"{self.binary}: {fields} -> {reply}")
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

    def start_level(self, level):
        """A returning player (the controls tutorial done) in `level`, past the first start's
        privacy form."""
        self.req(cmd="step", frames=30)
        if self.req(cmd="ads")["consent"]["form"] == "consent":
            self.req(cmd="ads", press="consent")
        self.req(cmd="setsetting", key="tutorial", value=1)
        self.req(cmd="setglobal", field="activeLevel", value=level)
        self.req(cmd="load", scene="GamePlay")

    def close_briefing(self):
        while not self.active("DialogCanvas/Dialog/Close"):
            self.req(cmd="step", frames=6)
        self.req(cmd="click", path="DialogCanvas/Dialog/Close")

    def shot(self, name, out=OUT):
        path = self.req(cmd="screenshot", file=name)["path"]
        out = Path(out)
        out.mkdir(parents=True, exist_ok=True)
        shutil.copy(path, out / name)
        print(f"wrote {out / name}")
