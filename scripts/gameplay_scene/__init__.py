"""Builds the "GamePlay" scene: content/scenes/GamePlay.json and the generated prefabs it
places (content/prefabs/GamePlay*.json). Each module below adds one concern to the scene, in
this order (the order of the scene's top-level objects); a new concern is a new module here."""

from . import (burning_building, city, drive, hero, interface, levels, loose_props, manager, props,
               traffic)
from .scene import Scene
from .table import Table

MODULES = [
    manager,
    city,
    hero,
    levels,
    burning_building,  # adds to level 10's root
    traffic,  # adds to the level roots
    drive,  # level 9's content, and the player's car in the traffic part
    props,  # adds to the level roots
    loose_props,  # adds to the level roots
    interface,
]


def build(table=None):
    scene = Scene(table or Table())
    for module in MODULES:
        module.build(scene)
    return scene.files()
