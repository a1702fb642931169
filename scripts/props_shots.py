#!/usr/bin/env python3
"""Screenshot of level 4's escape van with its health bar, with the real game in a window,
driven through the automation driver, into docs/screenshots/rammed_vehicle_health.png: the hero
drives the patrol car into the van until two rams have taken its bar to 34, backs off and gets
out, the van behind the police yard's gate.

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/props_shots.py [build/release/skyguard]
"""
import shutil
import tempfile

from rescue_shots import Game

LEVEL = "Levels/Level4/Props/"
BAR = LEVEL + "EscapeVan/HealthBar/Bar"


def main():
    data = tempfile.mkdtemp(prefix="skyguard-props-shots-")
    game = Game(data)
    try:
        game.req(cmd="step", frames=30)
        if game.req(cmd="ads")["consent"]["form"] == "consent":
            game.req(cmd="ads", press="consent")  # the first start's privacy form
        game.req(cmd="setsetting", key="tutorial", value=1)
        game.req(cmd="setglobal", field="activeLevel", value=4)
        game.req(cmd="load", scene="GamePlay")
        while not game.active("DialogCanvas/Dialog/Close"):
            game.req(cmd="step", frames=6)
        game.req(cmd="click", path="DialogCanvas/Dialog/Close")
        game.req(cmd="setpose", path="Hero", position=[93.5, 0.1, -179.9])  # by the car's door
        game.req(cmd="step", frames=5)
        game.req(cmd="click", path="Canvas/PlayerControls/EnterCar")
        game.req(cmd="advance", seconds=2.5)
        game.req(cmd="input", axis="Vertical", value=1)
        while game.req(cmd="get", path=BAR, component="Slider", field="value")["value"] > 60:
            game.req(cmd="step", frames=2)
        game.req(cmd="input", axis="Vertical", value=-1)
        game.req(cmd="advance", seconds=1.2)
        game.req(cmd="input", axis="Vertical", value=0)
        game.req(cmd="advance", seconds=1.5)
        game.req(cmd="click", path="Canvas/CarControls/ExitCar")
        game.req(cmd="advance", seconds=4)
        game.shot("rammed_vehicle_health.png", data)
        game.req(cmd="quit")
    finally:
        game.proc.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
