"""The burning building's mission, in the root of the level whose place is "BurningBuilding" in
content/config/levels.json: the office block catches fire, the president is trapped at a
top-floor window, the hero carries him to the hospital.

- `Blast` (a DestinationPoint tagged "Enemy") stands round the gas tanks on the roof. A
  spark (tagged "sno") drifts into it when the level shows: the tanks explode, the roof and
  the windows burn (`sceneToShow`), the president shows on the ledge of his window
  (`patient`: `Cut<n>`, the level setup's cut-scene object, which the pick-up hides), the
  camera over the roof stops turning, the screen fades and the game comes back with the
  burning window next to him (`nextDestination`) and the level's briefing (the scene holds
  the dialog hidden, so this is what opens it).
- `WindowFire` (tagged "fire") is that window: the hero flying into its flames is held while
  the screen fades as he breaks through; then its follow-up shows `Rescue`.
- `Rescue` (tagged "Start") is the pick-up round the president: it hands him to the hero and
  shows the hospital's drop-off (`DropOff`, tagged "Finish"), which completes the level."""

from .city import OFFICE_BLOCK
from .levels import drop_off
from .objects import GPM, instance, mesh, obj, scene_path

PLACE = "BurningBuilding"
ROOF = OFFICE_BLOCK[2]
SPARK_START = 4  # metres from the tanks
SPARK_SPEED = 2  # metres a second: the tanks blow about 1.5 s into the level
FACE = OFFICE_BLOCK[1] / 2  # the block's south face, metres south of its middle
LEDGE = (-2, 36)  # the president's window: x from the block's middle, height of its ledge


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


# Windows on the south face (towards the hero's start) that flames burst out of: (x, height);
# the first is the one beside the president's ledge.
WINDOWS = [(LEDGE[0] - 3, LEDGE[1]), (4, 33), (10, 38), (-12, 27)]


def fire(x, z):
    """What burns once the tanks have blown: the roof and a few windows (Fire prefabs)."""
    front = z - FACE - 0.3  # just outside the south face
    return obj("Fire", active=False, children=[roof_blaze(x, z)] + [
        instance("Fire", f"Window{i + 1}", (x + dx, h, front))
        for i, (dx, h) in enumerate(WINDOWS)])


def blast(x, z, root, n):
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
         "sceneToShow": scene_path(f"{root}/Fire"), "patient": scene_path(f"{root}/Cut{n}"),
         "nextDestination": scene_path(f"{root}/WindowFire"),
         "cam": scene_path(f"{root}/Blast/Cam"),
         "explosion": scene_path(f"{root}/Blast/Explosion")}], children=[
        obj("Tanks", (0, 0.9, 0), None, (2.4, 1.8, 1.2),
            [mesh("cylinder", {"color": "#c8c8c0", "smoothness": 0.6})]),
        spark,
        instance("Explosion", None, (0, 0.5, 0), scale=(2, 2, 2)),
        camera])


def cut_scene(x, z, n):
    """The president waiting on the ledge of his top-floor window."""
    lx, ly = LEDGE
    return obj(f"Cut{n}", (x + lx, ly, z - FACE - 0.9), active=False, children=[
        obj("Ledge", (-1.5, -0.15, 0), None, (6, 0.3, 1.8),
            [mesh("box", {"color": "#8a8a84"}), {"type": "BoxCollider"}]),
        instance("President", None, (0, 0, 0), (0, 180, 0),
                 overrides=[("", "Rigidbody", "isKinematic", True)])])


def window_fire(x, z, root):
    """The burning window beside him (its flames are the fire's `Window1`), the way in."""
    lx, ly = LEDGE
    return obj("WindowFire", (x + lx - 3, ly + 1.1, z - FACE - 0.9), tag="fire", active=False,
               comps=[trigger([2.4, 2.4, 2.4]),
                      {"type": "DestinationPoint", "gpm": scene_path(GPM),
                       "sceneToShow": scene_path(f"{root}/Rescue")}])


def rescue(x, z, root):
    """The pick-up round the president, clear of the burning window beside him."""
    lx, ly = LEDGE
    return obj("Rescue", (x + lx, ly + 1.1, z - FACE - 0.9), tag="Start", active=False, comps=[
        trigger([2.4, 2.4, 2.4]),
        {"type": "DestinationPoint", "gpm": scene_path(GPM),
         "nextDestination": scene_path(f"{root}/DropOff")}])


def build(scene):
    row = scene.table.row_where(lambda r: r["place"] == PLACE, f'at "{PLACE}"')
    n = row["level"]
    root = f"Levels/Level{n}"
    x, z = scene.table.places[PLACE]
    scene.level(n)["children"].extend([
        blast(x, z, root, n), fire(x, z), cut_scene(x, z, n), window_fire(x, z, root),
        rescue(x, z, root),
        drop_off(scene.table, row)])
