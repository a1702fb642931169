#!/usr/bin/env python3
"""Takes the layout screenshots in docs/screenshots/ with the real game in a window, driven
through the automation driver: the main menu, each selection screen and the HUD in level 1,
with the top banner up, at 16:9, 20:9, 4:3 and 21:9 (layout_<shape>_<screen>.png), and the
tallest panel (the settings, at 21:9) and a first game's controls card (at 20:9). The windows
are 540 pixels tall to keep the files small; the interface lays out the same at any size of a
shape.

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/layout_screenshots.py [build/release/skyguard]
"""
import time

from driven_game import Game

SHAPES = {"16x9": "960x540", "20x9": "1200x540", "4x3": "720x540", "21x9": "1260x540"}
SCREENS = (("menu", "MainMenu"), ("levels", "LevelSelection"), ("heroes", "CharacterSelection"),
           ("cars", "VehicleSelection"), ("garage", "Selection"))


def wait_until(game, check, seconds=40):
    """Waits, the game running in real time, until `check` holds for the ads' state."""
    end = time.time() + seconds
    while time.time() < end:
        state = game.req(cmd="ads")
        if check(state):
            return state
        time.sleep(0.2)
    raise RuntimeError("timed out waiting for the ads")


def banner_up(ads):
    return any(b["state"] == "visible" for b in ads["first"]["banners"])


def shot(game, name):
    time.sleep(0.6)  # the fade in from black and a few frames to settle
    game.shot(name)


def take(shape, window):
    with Game("--window", window) as g:
        g.req(cmd="hello")
        # Start-up as a player meets it: the consent form, the app-open ad, then the banner.
        ads = wait_until(g, lambda a: a["consent"]["form"] or a["first"]["initialized"])
        if ads["consent"]["form"]:
            g.req(cmd="ads", press="consent")
        end = time.time() + 40
        while not banner_up(g.req(cmd="ads")) and time.time() < end:
            if g.req(cmd="ads")["showing"] is not None:
                g.req(cmd="ads", press="close")
            time.sleep(0.2)
        g.req(cmd="setsetting", key="unlockedLevels", value=4)
        for name, scene in SCREENS:
            g.req(cmd="load", scene=scene)
            if g.req(cmd="ads")["showing"] is not None:
                g.req(cmd="ads", press="close")
            shot(g, f"layout_{shape}_{name}.png")
            if scene == "MainMenu" and shape == "21x9":
                g.req(cmd="click", path="Canvas/SoundButton")
                shot(g, f"layout_{shape}_settings.png")
                g.req(cmd="click", path="Panels/Sound/Card/Done")
        if shape == "20x9":  # a first game: the controls card on its own
            g.req(cmd="setglobal", field="activeLevel", value=1)
            g.req(cmd="load", scene="GamePlay")
            shot(g, f"layout_{shape}_howtoplay.png")
        # The HUD in level 1, the controls tutorial seen and the briefing closed.
        g.req(cmd="setsetting", key="tutorial", value=1)
        g.req(cmd="setglobal", field="activeLevel", value=1)
        g.req(cmd="load", scene="GamePlay")
        g.close_briefing()
        time.sleep(1.5)  # the interface back after the briefing
        if not banner_up(g.req(cmd="ads")):
            raise RuntimeError("the banner went away")
        shot(g, f"layout_{shape}_hud.png")


def main():
    for shape, window in SHAPES.items():
        take(shape, window)


if __name__ == "__main__":
    main()
