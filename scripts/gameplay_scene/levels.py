"""The ten level roots (content/prefabs/GamePlayLevels.json), each shown only while its level
is played, and the hero's start places (Starts/Start<n>), from content/config/levels.json.
A level holds its timer, the light beam at its place, and the cut-scene that opens it: the
cast (character prefab instances) with a camera turning over the place, or the accident."""

import math

from .objects import GPM, instance, mesh, obj, scene_path

TIME_TEXT = scene_path("Canvas/TimerPill/Time")


def timer():
    """The level's countdown; every level shows it in the one HUD display."""
    return obj("Timer", comps=[{"type": "Timer", "text": TIME_TEXT}])


def cut_scene(n, x, y, z, cast):
    kids = []
    r = 3 + len(cast) * 0.4
    for i, who in enumerate(cast):
        a = i * 6.283 / max(1, len(cast))
        px, pz = x + r * math.cos(a), z + r * math.sin(a)
        facing = math.degrees(math.atan2(x - px, z - pz))  # towards the middle of the group
        kids.append(instance(who["prefab"], who["name"], (px, y, pz), (0, facing, 0),
                             overrides=[tuple(o.values()) for o in who.get("overrides", [])]))
    return obj(f"Cut{n}", children=kids)


def cut_camera(n, x, y, z, radius=42, height=24):
    return obj(f"CutCam{n}", (x, y, z), comps=[
        {"type": "ConstantMotion", "angularVelocity": [0, 14, 0], "rotationSpace": "World"}],
        children=[instance("CutLens", "Lens", (0, height, -radius), (28, 0, 0))])


def accident(x, z, opening):
    ambulance = instance("Car", "Ambulance", (x + 2, 0, z), (0, 35, 14), tag="Untagged",
                         overrides=[(p, "MeshRenderer", "materials",
                                     [{"color": "#f4f4f4", "smoothness": 0.4}])
                                    for p in ("Body", "Roof")],
                         children=[
                             obj("Stripe", (0, 0.9, 0), None, (2.04, 0.2, 4.0),
                                 [mesh("box", {"color": "#d62828"})]),
                             obj("Beacon", (0, 1.95, 0.6), None, (0.6, 0.2, 0.3),
                                 [mesh("box", {"color": "#3050ff", "emissive": "#2040ff"})])])
    smoke = obj("Smoke", (x + 2, 1.5, z + 1.8), comps=[{
        "type": "ParticleSystem", "shape": "Cone", "coneAngle": 15, "rateOverTime": 8,
        "lifetime": [2, 3], "speed": [1.5, 2.5], "size": [1, 2], "sizeOverLifetime": [1, 3],
        "sprite": "Smoke", "additive": False,
        "colorOverLifetime": ["#55555500", "#444444aa", "#33333300"]}])
    victim = instance("Casualty", "Civilian", (x - 1.5, 0.2, z - 2), (0, 0, 90))
    return obj("Cut5", comps=[{"type": "AccidentScene", "lm": scene_path(GPM),
                               "fadeAfter": opening["fadeAfter"],
                               "resumeAfter": opening["resumeAfter"]}],
               children=[ambulance, smoke, victim])


def enemies(row, y):
    """The level's enemies (content/prefabs/Enemy*.json), wired to the scene's controller and
    hero; they hunt only while their level's root is shown."""
    kids = []
    for e in row.get("enemies", []):
        x, z = e["position"]
        gunner = e["prefab"] in ("EnemyTerrorist", "EnemyRobber")
        wiring = [("", "EnemyAI2", "gpm", scene_path(GPM)),
                  ("", "EnemyAI2", "player", scene_path("Hero"))] if gunner else [
                  ("", "EnemyAI", "gpm", scene_path(GPM))]
        kids.append(instance(e["prefab"], e["name"], (x, y, z), (0, e["yaw"], 0),
                             overrides=wiring))
    return [obj("Enemies", children=kids)] if kids else []


def parked_cars(row):
    """Traffic cars standing by the road (the power can seize them; the hero can drive them)."""
    return [instance("TrafficCar", c["name"], (c["position"][0], 0, c["position"][1]),
                     (0, c["yaw"], 0),
                     overrides=[("", "Traffic", "gpm", scene_path(GPM)),
                                ("", "SplinePathMover", "moveOnStart", False)])
            for c in row.get("parkedCars", [])]


def fires(row, y):
    """Fires in the street (content/prefabs/Fire.json): they flicker and burn enemies that walk
    into them."""
    return [instance("Fire", f["name"], (f["position"][0], y, f["position"][1]))
            for f in row.get("fires", [])]


# How high above the ground the civilian's pick-up and drop-off reach: a hero hovering about 3 m
# up (his feet there, his body above) still meets them.
REACH = 4.5


def drop_off(table, row):
    """The finish at the level's drop-off place (before its door), shown once the civilian is
    carried. Its place stands 1.5 m above the step; the volume reaches from the step up."""
    hx, hz = table.entrance(row["dropOff"])
    hy = table.ground(row["dropOff"])
    return obj("DropOff", (hx, hy + 1.5, hz), comps=[
        {"type": "BoxCollider", "size": [8, REACH, 8], "center": [0, REACH / 2 - 1.5, 0],
         "isTrigger": True},
        {"type": "DestinationPoint", "gpm": scene_path(GPM)}], tag="Finish", active=False)


def rescue(table, row, x, y, z):
    """The injured civilian's pick-up where he lies, and the finish at the drop-off."""
    n = row["level"]
    pick_up = obj("PickUp", (x - 1.5, y + 1, z - 2), comps=[
        {"type": "BoxCollider", "size": [3, REACH, 3], "center": [0, REACH / 2 - 1, 0],
         "isTrigger": True},
        {"type": "DestinationPoint", "gpm": scene_path(GPM),
         "nextDestination": scene_path(f"Levels/Level{n}/DropOff")}], tag="Start")
    return [pick_up, drop_off(table, row)]


def level_root(table, row):
    n, place = row["level"], row["place"]
    x, z = table.places[place]
    y = table.ground(place)
    kids = [timer(), instance("Marker", None, (x, y, z))]
    opening = row["opening"]
    if opening["kind"] == "Accident":
        kids.append(accident(x, z, opening))
        if "dropOff" in row:
            kids += rescue(table, row, x, y, z)
    elif table.has_cut_scene(row):
        kids.append(cut_scene(n, x, y, z, row["cast"]))
    if table.has_cut_scene(row):
        kids.append(cut_camera(n, x, y, z, **row.get("cutCamera", {})))
    if opening["kind"] == "Accident":
        kids += [obj(f"Accident{i + 1}", comps=[{"type": "AudioSource", "clip": clip}])
                 for i, clip in enumerate(("crash", "scream", "siren"))]
    kids += enemies(row, y) + parked_cars(row) + fires(row, y)
    return obj(f"Level{n}", active=False, children=kids)


def build(scene):
    table = scene.table
    scene.part("GamePlayLevels", "Levels").add(*[level_root(table, row) for row in table.levels])
    scene.add(obj("Starts", children=[
        obj(f"Start{row['level']}", (row["start"]["position"][0], 0, row["start"]["position"][1]),
            (0, row["start"]["yaw"], 0)) for row in table.levels]))
