#!/usr/bin/env python3
"""Screenshot of the police chase's escape van with its health bar, with the real game in a window,
driven through the automation driver, into docs/screenshots/rammed_vehicle_health.png: the hero
drives the patrol car into the van until two rams have taken its bar to 34, backs off and gets
out, the van behind the police yard's gate.

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/props_shots.py [build/release/skyguard]
"""
from driven_game import Game
from gameplay_scene.table import Table

NUMBER = Table().level_at("PoliceArea")  # the police yard's level
LEVEL = f"Levels/Level{NUMBER}/Props/"
BAR = LEVEL + "EscapeVan/HealthBar/Bar"


def main():
    with Game() as game:
        game.start_level(NUMBER)
        game.close_briefing()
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
        game.shot("rammed_vehicle_health.png")


if __name__ == "__main__":
    main()
