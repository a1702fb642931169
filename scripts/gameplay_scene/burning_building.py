"""Level 10's mission in its root: the office block catches fire, the president is trapped on
its roof, the hero carries him to the hospital.

- `Blast` (a DestinationPoint tagged "Enemy") stands round the gas tanks on the roof. A
  spark (tagged "sno") drifts into it when the level shows: the tanks explode, the roof and
  the windows burn (`sceneToShow`), the president shows where he is trapped (`patient`, the
  pick-up), the camera over the roof stops turning, the screen fades and the game comes back
  with the level's briefing (the scene holds the dialog hidden, so this is what opens it).
  The blast has no `nextDestination`: the pick-up came with the blast, and a quick hero may
  already have taken the president before the hand-back, which would show him again.
- `Rescue` (tagged "Start") is the pick-up at the president: it hands him to the hero and
  shows the hospital's drop-off (`DropOff`, tagged "Finish"), which completes the level."""

from .levels import drop_off
from .objects import GPM, instance, mesh, obj, scene_path

LEVEL = 10
ROOT = f"Levels/Level{LEVEL}"
ROOF = 42  # height of the office block (scripts/gameplay_scene/city.py)
SPARK_START = 4  # metres from the tanks
SPARK_SPEED = 2  # metres a second: the tanks blow about 1.5 s into the level


def trigger(size):
    return {"type": "BoxCollider", "size": size, "isTrigger": True}


def roof_blaze(x, z):
    """The fire over the roof, with a light that flickers round its own brightness."""
    return obj("Blaze", (x, ROOF + 1, z - 4), comps=[
        {"type": "FireFlickering", "minIntensity": 2.2, "maxIntensity": 3}], children=[
        obj("Flames", comps=[{
            "type": "ParticleSystem", "shape": "Box", "boxSize": [24, 2, 18], "rateOverTime": 90,
            "lifetime": [0.8, 1.4], "speed": [2, 4], "size": [1.5, 3], "sizeOverLifetime": [1, 0.3],
            "sprite": "Soft", "colorOverLifetime": ["#ffd04000", "#ff8020ff", "#c0200000"]}]),
        obj("Smoke", (0, 3, 0), comps=[{
            "type": "ParticleSystem", "shape": "Box", "boxSize": [20, 2, 14], "rateOverTime": 25,
            "lifetime": [3, 5], "speed": [3, 5], "size": [4, 7], "sizeOverLifetime": [1, 3],
            "sprite": "Smoke", "additive": False,
            "colorOverLifetime": ["#30303000", "#282828b0", "#20202000"]}]),
        obj("Glow", (0, 2, 0), comps=[{"type": "Light", "lightType": "Point", "color": "#ff8a3a",
                                        "intensity": 2.5, "range": 40}]),
    ])


# Windows on the south face (towards the hero's start) that flames burst out of: (x, height).
WINDOWS = [(-8, 36), (4, 33), (10, 38), (-12, 27)]


def fire(x, z):
    """What burns once the tanks have blown: the roof and a few windows (Fire prefabs)."""
    front = z - 12.3  # just outside the south face of the 24 m deep block
    return obj("Fire", active=False, children=[roof_blaze(x, z)] + [
        instance("Fire", f"Window{i + 1}", (x + dx, h, front))
        for i, (dx, h) in enumerate(WINDOWS)])


def blast(x, z):
    tanks = (x + 8, ROOF, z + 4)
    spark = obj("Spark", (SPARK_START, 1, 0), tag="sno", comps=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.3},
        {"type": "ConstantMotion", "velocity": [-SPARK_SPEED, 0, 0],
         "translationSpace": "World"},
        mesh("sphere", {"color": "#ffd060", "emissive": "#ff9020", "unlit": True},
             shadows=False)], scale=(0.4, 0.4, 0.4), children=[
        obj("Trail", comps=[{
            "type": "ParticleSystem", "shape": "Sphere", "shapeRadius": 0.2, "rateOverTime": 30,
            "lifetime": [0.3, 0.6], "speed": [0.5, 1.5], "size": [0.05, 0.12],
            "gravityModifier": 0.5, "sprite": "Spark", "colorOverLifetime":
                ["#ffe8a0ff", "#ff902000"]}])])
    camera = obj("Cam", (x - tanks[0], 0, z - tanks[2]), comps=[
        {"type": "ConstantMotion", "angularVelocity": [0, 10, 0], "rotationSpace": "World"}],
        children=[instance("CutLens", "Lens", (0, 18, -46), (21, 0, 0))])
    return obj("Blast", tanks, tag="Enemy", comps=[
        trigger([3, 3, 3]),
        {"type": "DestinationPoint", "gpm": scene_path(GPM),
         "sceneToShow": scene_path(f"{ROOT}/Fire"), "patient": scene_path(f"{ROOT}/Rescue"),
         "cam": scene_path(f"{ROOT}/Blast/Cam"),
         "explosion": scene_path(f"{ROOT}/Blast/Explosion")}], children=[
        obj("Tanks", (0, 0.9, 0), None, (2.4, 1.8, 1.2),
            [mesh("cylinder", {"color": "#c8c8c0", "smoothness": 0.6})]),
        spark,
        instance("Explosion", None, (0, 0.5, 0), scale=(2, 2, 2)),
        camera])


def rescue(x, z):
    """The president at the roof's north-west corner, away from the flames; the pick-up's
    trigger reaches out past him so the hero walks or flies into it before touching him."""
    return obj("Rescue", (x - 10, ROOF + 1.5, z + 9), tag="Start", active=False, comps=[
        trigger([5, 3, 5]),
        {"type": "DestinationPoint", "gpm": scene_path(GPM),
         "nextDestination": scene_path(f"{ROOT}/DropOff")}], children=[
        instance("President", None, (0, -1.5, 0), (0, 180, 0),
                 overrides=[("", "Rigidbody", "isKinematic", True)])])


def build(scene):
    row = next(r for r in scene.table.levels if r["level"] == LEVEL)
    x, z = scene.table.places[row["place"]]
    scene.level(LEVEL)["children"].extend(
        [blast(x, z), fire(x, z), rescue(x, z), drop_off(scene.table, row)])
