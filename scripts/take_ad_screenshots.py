#!/usr/bin/env python3
"""Takes the screenshots of the start-up and the test ads with the real game in a
window, driven through the automation driver, into docs/screenshots/.

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/take_ad_screenshots.py [build/release/skyguard]
"""
import json
import time

from driven_game import Game


def wait_until(game, check, seconds=30):
    """Waits, the game running in real time, until `check` holds for the ads' state."""
    end = time.time() + seconds
    while time.time() < end:
        if check(game.req(cmd="ads")):
            return
        time.sleep(0.1)
    raise RuntimeError("timed out")


def shot(game, name):
    time.sleep(0.4)  # a few frames for the interface to settle
    game.shot(name)


def main():
    # A longer consent latency keeps the loading screen alone on screen for a moment.
    config = json.dumps({"initLatency": 1.5, "videoSeconds": 5})
    with Game("--adconfig", config) as g:
        g.req(cmd="hello")
        time.sleep(0.6)
        shot(g, "startup_loading.png")
        wait_until(g, lambda a: a["consent"]["form"] == "consent")
        shot(g, "startup_consent_form.png")
        g.req(cmd="ads", press="consent")
        wait_until(g, lambda a: a["showing"] is not None and a["showing"]["format"] == "appOpen")
        shot(g, "startup_app_open_ad.png")
        g.req(cmd="ads", press="close")
        end = time.time() + 15
        while g.req(cmd="step")["scene"] != "MainMenu" and time.time() < end:
            time.sleep(0.2)
        wait_until(g, lambda a: any(b["state"] == "hidden" for b in a["first"]["banners"]))
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="showBigBanner")
        shot(g, "menu_banner_and_medium_rectangle.png")
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="hideBigBanner")
        g.req(cmd="call", path="AdCalls", component="AdCalls", op="showInterstitial")
        shot(g, "ad_interstitial.png")
        g.req(cmd="ads", press="close")
        # The rewarded video as a player reaches it: a lost level's skip button.
        g.req(cmd="load", scene="GamePlay")
        g.req(cmd="call", path="GameManager", component="GamePlayManager", op="GameOver")
        time.sleep(0.5)
        if g.req(cmd="ads")["showing"] is not None:
            g.req(cmd="ads", press="close")  # the failure interstitial
        g.req(cmd="click", path="Panels/Fail/Card/Skip")
        wait_until(g, lambda a: a["showing"] is not None and a["showing"]["format"] == "rewarded")
        time.sleep(1.5)
        shot(g, "ad_rewarded_video.png")


if __name__ == "__main__":
    main()
