"""Loose props for the power to seize and throw: crates, barrels, bins, benches and cones (the
hand-written prefabs `Crate`, `Barrel`, `Bin`, `Bench`, `Cone`, tagged "Moveable", each a rigid
body resting where it stands). A prop dropped or thrown onto an enemy hurts it as a thrown car
does.

- `LooseProps` (content/prefabs/GamePlayLooseProps.json): one prop at the south-west corner of
  every ordinary city block, clear of its buildings and off the streets and pavements that the
  traffic and the walkers use.
- `Levels/Level<n>/LooseProps`: a few by each kill level's enemies, beside them as the hero
  comes up (not in the line from the hero's start, nor in their way towards him), so a player
  finds something to throw before the enemies find him."""

from . import city
from .objects import instance, obj

KINDS = ("Crate", "Barrel", "Bin", "Bench", "Cone")

# By each kill level's enemies, keyed by the level's place in the level table: (prefab, [x, z]
# on the level's ground, yaw).
PLACE_PROPS = {
    "CityMall": [("Crate", (-94, -149), 15), ("Bin", (-106, -145), 0),
                 ("Cone", (-92.5, -151.5), 0)],
    "Downtown": [("Crate", (110, 8.5), 10), ("Barrel", (113, 7.5), 0)],
    "CentralBridge": [("Crate", (6, 50), 20), ("Barrel", (-5, 51), 0)],
    "PoliceArea": [("Crate", (114, -192), 0), ("Barrel", (116, -188.5), 0)],
    "SkyScraper": [("Crate", (29.5, -40), 30), ("Barrel", (50.5, -40), 0)],
    "Bank": [("Crate", (-184, 184), 0), ("Bin", (-203, 184.5), 0), ("Bench", (-180, 176), 90)],
    "Gangsters": [("Crate", (-17, 156), 0), ("Barrel", (-15, 161), 0), ("Cone", (-13, 158), 0)],
}


def city_props(places):
    """One prop at the south-west corner of every ordinary block (not a landmark, not a
    riverside park), the kinds taking turns."""
    landmarks = {city.block_of(*places[p]) for p in city.LANDMARKS}
    kids = []
    for bx in city.spans(city.ROAD_X):
        for bz in city.spans(city.ROAD_Z):
            if (bx, bz) in landmarks or bz[1] - bz[0] < 30:
                continue
            kind = KINDS[len(kids) % len(KINDS)]
            kids.append(instance(kind, f"{kind}{len(kids)}", (bx[0] + 1.5, 0, bz[0] + 1.5),
                                 (0, 45 * (len(kids) % 4), 0)))
    return kids


def level_props(table, row):
    y = table.ground(row["place"])
    return obj("LooseProps", children=[
        instance(kind, f"{kind}{i}", (x, y, z), (0, yaw, 0))
        for i, (kind, (x, z), yaw) in enumerate(PLACE_PROPS[row["place"]])])


def build(scene):
    scene.part("GamePlayLooseProps", "LooseProps").add(*city_props(scene.table.places))
    for row in scene.table.levels:
        if row["place"] in PLACE_PROPS:
            scene.level(row["level"])["children"].append(level_props(scene.table, row))
