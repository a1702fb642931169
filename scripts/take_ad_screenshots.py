#!/usr/bin/env python3
"""Takes the screenshots of the start-up and the test ads with the real game in a
window, driven through the automation driver, into docs/screenshots/.

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/take_ad_screenshots.py [build/release/skyguard]
"""
import json
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BINARY = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "skyguard"
OUT = ROOT / "docs" / "screenshots"


class Game:
    def __init__(self, data_dir):
        # A longer consent latency keeps the loading screen alone on screen for a moment.
        config = json.dumps({"initLatency": 1.5, "videoSeconds": 5})
        self.proc = subprocess.Popen(
            [str(BINARY), "--automation", "--data-dir", str(data_dir), "--adconfig", config],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.data_dir = Path(data_dir)

    def req(self, **fields):
        self.proc.stdin.write(json.dumps(fields) + "\n")
        self.proc.stdin.flush()
        reply = json.loads(self.proc.stdout.readline())
        if not reply.get("ok"):
            raise RuntimeError(f"{fields} -> {reply}")
        return reply

    def wait_until(self, check, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            if check(self.req(cmd="ads")):
                return
            time.sleep(0.1)
        raise RuntimeError("timed out")

    def shot(self, name):
        time.sleep(0.4)  # a few frames for the interface to settle
        path = self.req(cmd="screenshot", file=name)["path"]
        shutil.copy(path, OUT / name)
        print("wrote", OUT / name)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        g = Game(data)
        g.req(cmd="hello")
        time.sleep(0.6)
        g.shot("startup_loading.png")
        g.wait_until(lambda a: a["consent"]["form"] == "consent")
        g.shot("startup_consent_form.png")
        g.req(cmd="ads", press="consent")
        g.wait_until(lambda a: a["showing"] is not None and a["showing"]["format"] == "appOpen")
        g.shot("startup_app_open_ad.png")
        g.req(cmd="ads", press="close")
        end = time.time() + 15
        while g.req(cmd="step")["scene"] != "MainMenu" and time.time() < end:
            time.sleep(0.2)
        g.wait_until(lambda a: any(b["state"] == "hidden" for b in a["first"]["banners"]))
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="showBigBanner")
        g.shot("menu_banner_and_medium_rectangle.png")
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="hideBigBanner")
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="showInterstitial")
        g.shot("ad_interstitial.png")
        g.req(cmd="ads", press="close")
        # The rewarded video as a player reaches it: a lost level's skip button.
        g.req(cmd="load", scene="GamePlay")
        g.req(cmd="call", path="GameManager", component="GamePlayManager", op="GameOver")
        time.sleep(0.5)
        if g.req(cmd="ads")["showing"] is not None:
            g.req(cmd="ads", press="close")  # the failure interstitial
        g.req(cmd="click", path="Panels/Fail/Card/Skip")
        g.wait_until(lambda a: a["showing"] is not None and a["showing"]["format"] == "rewarded")
        time.sleep(1.5)
        g.shot("ad_rewarded_video.png")
        g.req(cmd="quit")
        g.proc.wait(timeout=30)


if __name__ == "__main__":
    main()
