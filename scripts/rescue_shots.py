#!/usr/bin/env python3
"""Screenshots of the burning building's rescue with the real game in a window, driven through the
automation driver, into docs/screenshots/: the office block burning after its gas tanks blew
(burning_building.png) and the hero carrying the president, picked up from his window, on its roof
(civilian_carried.png).

    xvfb-run -a -s "-screen 0 1280x720x24" scripts/rescue_shots.py [build/release/skyguard]
"""
from driven_game import Game
from gameplay_scene.burning_building import PLACE
from gameplay_scene.table import Table

NUMBER = Table().level_at(PLACE)
LEVEL = f"Levels/Level{NUMBER}/"


def main():
    with Game() as game:
        game.start_level(NUMBER)
        game.req(cmd="step", frames=200)  # the tanks have blown; the roof burns
        game.shot("burning_building.png")

        game.close_briefing()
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
        game.shot("civilian_carried.png")


if __name__ == "__main__":
    main()
