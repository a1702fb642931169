#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json: the city, the ten levels, the hero, the
cameras, a drivable traffic car and the in-game interface.

The JSON is the content; this script only keeps it maintainable. Run it again
after editing and commit both:  python3 scripts/make_gameplay_scene.py
"""

import json
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "scenes" / "GamePlay.json"
rng = random.Random(7)

# --- object helpers -----------------------------------------------------------


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None,
        active=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(kind, material, static=False, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "materials": [material]}
    if static:
        c["static"] = True
    if not shadows:
        c["castShadows"] = False
    return c


def solid(name, pos, size, material, kind="box", static=True, rot=None, collider=True):
    comps = [mesh(kind, material, static)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, size, comps)


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


GPM = "GameManager"


def gpm_call(op, arg=None):
    return call(GPM, "GamePlayManager", op, arg)


# --- the city -----------------------------------------------------------------

HALF = 300  # the city spans -300..300 on X and Z
ROAD_X = [-240, -160, -80, 0, 80, 160, 240]  # avenues running along Z
ROAD_Z = [-240, -160, -80, 0, 160, 240]  # streets running along X
RIVER = (30, 110)  # the river runs along X between these Z
ROAD_W = 12
WALK = 4

BUILDING_MATERIALS = ["BrickBuilding", "ConcreteBuilding", "PastelBuilding", "GlassTower",
                      "BrickBuilding", "ConcreteBuilding", "PastelBuilding"]

# Landmarks by name: the block centre they take (x, z). The missions use these.
PLACES = {
    "CityMall": (-120, -120),
    "Downtown": (120, 0),
    "CentralBridge": (0, 70),
    "PoliceArea": (120, -200),
    "Accident": (-200, -2),
    "SkyScraper": (40, -40),
    "Bank": (-200, 200),
    "Gangsters": (-40, 160),
    "Hospital": (200, 200),
    "Estate": (270, 270),
    "BurningBuilding": (-120, 270),
}


def spans(lines):
    """The blocks between road lines (and the city edge) as (lo, hi)."""
    edges = [-HALF] + lines + [HALF]
    out = []
    for a, b in zip(edges, edges[1:]):
        lo = a + (ROAD_W / 2 + WALK if a in lines else 0)
        hi = b - (ROAD_W / 2 + WALK if b in lines else 0)
        if a < RIVER[1] and b > RIVER[0] and lines is ROAD_Z:
            # blocks touching the river stop at its banks
            if a < RIVER[0] < b:
                hi = RIVER[0] - 4
            if a < RIVER[1] < b:
                lo = RIVER[1] + 4
            if lo >= hi:
                continue
        out.append((lo, hi))
    return out


def block_of(x, z):
    for bx in spans(ROAD_X):
        for bz in spans(ROAD_Z):
            if bx[0] <= x <= bx[1] and bz[0] <= z <= bz[1]:
                return bx, bz
    return None


def ground():
    south = RIVER[0] + HALF + 20
    north = HALF + 20 - RIVER[1]
    return obj("Ground", children=[
        solid("South", (0, -0.5, (RIVER[0] - HALF - 20) / 2), (2 * HALF + 40, 1, south), "Grass"),
        solid("North", (0, -0.5, (RIVER[1] + HALF + 20) / 2), (2 * HALF + 40, 1, north), "Grass"),
        solid("RiverBed", (0, -6, sum(RIVER) / 2), (2 * HALF + 40, 1, RIVER[1] - RIVER[0]),
              {"color": "#3d4a45"}),
        solid("SouthBank", (0, -3, RIVER[0] - 0.5), (2 * HALF + 40, 6, 1), "Curb"),
        solid("NorthBank", (0, -3, RIVER[1] + 0.5), (2 * HALF + 40, 6, 1), "Curb"),
    ])


def river():
    return obj("River", children=[
        obj("Water", (0, -1.5, sum(RIVER) / 2), None, (2 * HALF + 40, 1, RIVER[1] - RIVER[0] - 2),
            [mesh("plane", "Water", static=True, shadows=False), {"type": "BoxCollider"}],
            tag="Water", layer="Water"),
    ])


def streets():
    kids = []
    # Avenues (along Z), split at the river except the central one, which is the bridge.
    for x in ROAD_X:
        for (z0, z1) in ((-HALF, RIVER[0] - 2), (RIVER[1] + 2, HALF)):
            zc, length = (z0 + z1) / 2, z1 - z0
            kids.append(obj(f"Avenue{x}_{int(zc)}", (x, 0.02, zc), None, (ROAD_W, 1, length),
                            [mesh("plane", "Asphalt", static=True, shadows=False)]))
            for side in (-1, 1):
                kids.append(obj(f"Walk{x}_{int(zc)}_{side}",
                                (x + side * (ROAD_W / 2 + WALK / 2), 0.03, zc), None,
                                (WALK, 1, length),
                                [mesh("plane", "Sidewalk", static=True, shadows=False)]))
    for z in ROAD_Z:
        kids.append(obj(f"Street{z}", (0, 0.025, z), (0, 90, 0), (ROAD_W, 1, 2 * HALF),
                        [mesh("plane", "Asphalt", static=True, shadows=False)]))
        for side in (-1, 1):
            kids.append(obj(f"StreetWalk{z}_{side}", (0, 0.035, z + side * (ROAD_W / 2 + WALK / 2)),
                            None, (2 * HALF, 1, WALK),
                            [mesh("plane", "Sidewalk", static=True, shadows=False)]))
        for x in ROAD_X:
            kids.append(obj(f"Junction{x}_{z}", (x, 0.04, z), None, (ROAD_W, 1, ROAD_W),
                            [mesh("plane", {"color": "#3b3e44", "smoothness": 0.05}, static=True,
                                  shadows=False)]))
            for dz in (-1, 1):
                kids.append(obj(f"Crosswalk{x}_{z}_{dz}", (x, 0.045, z + dz * (ROAD_W / 2 + 1.6)),
                                None, (ROAD_W, 1, 3.2),
                                [mesh("plane", "Crosswalk", static=True, shadows=False)]))
    return obj("Streets", children=kids)


def bridge():
    z0, z1 = RIVER[0] - 2, RIVER[1] + 2
    zc, length = (z0 + z1) / 2, z1 - z0
    kids = [
        solid("Deck", (0, -0.4, zc), (ROAD_W + 6, 0.8, length), "Curb"),
        obj("Road", (0, 0.02, zc), None, (ROAD_W, 1, length),
            [mesh("plane", "Asphalt", static=True, shadows=False)]),
    ]
    for side in (-1, 1):
        kids.append(solid(f"Rail{side}", (side * (ROAD_W / 2 + 2.6), 0.6, zc), (0.4, 1.2, length),
                          "Metal"))
        for i, z in enumerate(range(int(z0) + 10, int(z1), 20)):
            kids.append(solid(f"Tower{side}_{i}", (side * (ROAD_W / 2 + 2.6), 6, z),
                              (0.8, 12, 0.8), "Metal"))
        kids.append(solid(f"Cable{side}", (side * (ROAD_W / 2 + 2.6), 12, zc),
                          (0.3, 0.3, length - 16), "Metal", collider=False))
    for i, z in enumerate((RIVER[0] + 20, RIVER[1] - 20)):
        kids.append(solid(f"Pier{i}", (0, -3.5, z), (8, 6, 4), "ConcreteBuilding"))
    return obj("CentralBridge", children=kids)


def building(name, x, z, w, d, h, material):
    return obj(name, (x, h / 2, z), None, (w, h, d),
               [mesh("box", material, static=True), {"type": "BoxCollider"}])


def special_block(place):
    """Buildings of a landmark block; None for an ordinary block."""
    x, z = PLACES[place]
    if place == "CityMall":
        return [building("Mall", x, z, 56, 44, 14, "GlassTower"),
                solid("MallSign", (x, 16, z - 22), (30, 3, 1),
                      {"color": "#e84a5f", "emissive": "#601020"}, collider=False),
                solid("MallAwning", (x, 4.5, z - 23.5), (50, 0.4, 3), "Awning", collider=False)]
    if place == "SkyScraper":
        return [building("SkyScraper", x, z, 24, 24, 160, "GlassTower"),
                solid("SkyScraperRoof", (x, 160.5, z), (26, 1, 26), "Roof"),
                solid("Helipad", (x, 161.05, z), (10, 0.1, 10), {"color": "#f2c14e"},
                      collider=False),
                building("Annex", x + 24, z + 20, 14, 20, 30, "ConcreteBuilding")]
    if place == "PoliceArea":
        return [building("PoliceStation", x, z - 12, 40, 24, 16,
                         {"color": "#d9dde4", "pattern": "windows", "patternColor": "#23417a",
                          "patternScale": [3, 4]}),
                solid("PoliceStripe", (x, 12, z - 24.05), (40, 2, 0.2), {"color": "#1d4fb8"},
                      collider=False),
                solid("PoliceYard", (x, 0.05, z + 14), (40, 0.1, 24), "Sidewalk", collider=False)]
    if place == "Hospital":
        return [building("Hospital", x, z, 44, 30, 24,
                         {"color": "#f2f2ef", "pattern": "windows", "patternColor": "#5d87a8",
                          "patternScale": [3, 3.6]}),
                solid("HospitalCrossV", (x, 20, z - 15.1), (2.4, 7, 0.3),
                      {"color": "#d62828", "emissive": "#5a0a0a"}, collider=False),
                solid("HospitalCrossH", (x, 20, z - 15.1), (7, 2.4, 0.3),
                      {"color": "#d62828", "emissive": "#5a0a0a"}, collider=False)]
    if place == "Bank":
        return [building("Bank", x, z, 36, 26, 18,
                         {"color": "#cfc4a8", "pattern": "windows", "patternColor": "#3b3a33",
                          "patternScale": [4, 4.5]}),
                solid("BankRoof", (x, 19, z), (38, 2, 28), "Roof"),
                solid("CashMachine", (x + 8, 1.1, z - 14), (1.4, 2.2, 0.8), "Metal"),
                solid("CashMachineScreen", (x + 8, 1.6, z - 14.45), (0.9, 0.6, 0.1),
                      {"color": "#47c1ff", "emissive": "#1f6aa0"}, collider=False)]
    if place == "Estate":
        return [solid("EstateLawn", (x, 0.03, z), (52, 0.06, 52), "Grass", collider=False),
                building("EstateHouse", x, z + 8, 26, 16, 10,
                         {"color": "#f4efe4", "pattern": "windows", "patternColor": "#6b5b45",
                          "patternScale": [3, 3.5]}),
                solid("EstateRoof", (x, 11, z + 8), (28, 2, 18), "Roof"),
                solid("FenceW", (x - 26, 1, z), (0.4, 2, 52), "Metal"),
                solid("FenceE", (x + 26, 1, z), (0.4, 2, 52), "Metal"),
                solid("FenceN", (x, 1, z + 26), (52, 2, 0.4), "Metal"),
                solid("FenceSW", (x - 16, 1, z - 26), (20, 2, 0.4), "Metal"),
                solid("FenceSE", (x + 16, 1, z - 26), (20, 2, 0.4), "Metal")]
    if place == "BurningBuilding":
        return [building("OfficeBlock", x, z, 30, 24, 42, "BrickBuilding"),
                building("OfficeWing", x + 20, z - 4, 10, 16, 20, "ConcreteBuilding")]
    return None


def ordinary_block(prefix, bx, bz):
    kids = []
    w, d = bx[1] - bx[0], bz[1] - bz[0]
    cols = 2 if w > 40 else 1
    rows = 2 if d > 40 else 1
    cw, cd = w / cols, d / rows
    for i in range(cols):
        for j in range(rows):
            cx = bx[0] + cw * (i + 0.5)
            cz = bz[0] + cd * (j + 0.5)
            bw = cw * rng.uniform(0.62, 0.86)
            bd = cd * rng.uniform(0.62, 0.86)
            dist = max(abs(cx), abs(cz))
            tall = 1.0 if dist < 130 else 0.6
            h = rng.choice([12, 16, 20, 26, 34, 44, 56, 70]) * tall
            material = rng.choice(BUILDING_MATERIALS)
            kids.append(building(f"{prefix}_{i}{j}", cx, cz, bw, bd, h, material))
            if h > 30 and rng.random() < 0.5:
                kids.append(solid(f"{prefix}_{i}{j}Top", (cx, h + 2, cz), (bw * 0.5, 4, bd * 0.5),
                                  "Roof"))
    return kids


def buildings():
    kids = []
    taken = {}
    for place in PLACES:
        b = block_of(*PLACES[place])
        if b and place not in ("CentralBridge", "Accident", "Downtown", "Gangsters"):
            taken[b] = place
    for bx in spans(ROAD_X):
        for bz in spans(ROAD_Z):
            prefix = f"B{int(bx[0])}_{int(bz[0])}"
            if (bx, bz) in taken:
                kids += special_block(taken[(bx, bz)])
            elif bz[1] - bz[0] < 30:
                # riverside promenade: grass and trees only
                kids.append(solid(f"{prefix}Park", ((bx[0] + bx[1]) / 2, 0.02, (bz[0] + bz[1]) / 2),
                                  (bx[1] - bx[0], 0.04, bz[1] - bz[0]), "Grass", collider=False))
            else:
                kids += ordinary_block(prefix, bx, bz)
    return obj("Buildings", children=kids)


def tree(name, x, z, s=1.0):
    return obj(name, (x, 0, z), None, (s, s, s), children=[
        obj("Trunk", (0, 1.1, 0), None, (0.35, 1.1, 0.35),
            [mesh("cylinder", "TreeTrunk", static=True)]),
        obj("Crown", (0, 3.3, 0), None, (2.6, 2.4, 2.6), [mesh("sphere", "LeavesDark", static=True)]),
        obj("Top", (0.3, 4.4, 0.2), None, (1.7, 1.6, 1.7), [mesh("sphere", "Leaves", static=True)]),
    ])


def lamp(name, x, z, yaw):
    return obj(name, (x, 0, z), (0, yaw, 0), children=[
        obj("Post", (0, 2.6, 0), None, (0.18, 2.6, 0.18), [mesh("cylinder", "LampPost", static=True)]),
        obj("Arm", (0.7, 5.1, 0), None, (1.5, 0.12, 0.12), [mesh("box", "LampPost", static=True)]),
        obj("Glow", (1.35, 4.95, 0), None, (0.5, 0.25, 0.5),
            [mesh("sphere", "LampGlow", static=True, shadows=False)]),
    ])


def furniture():
    kids = []
    n = 0
    for x in ROAD_X:
        for z in range(-HALF + 10, HALF, 24):
            if RIVER[0] - 4 < z < RIVER[1] + 4 or any(abs(z - s) < 12 for s in ROAD_Z):
                continue
            if abs(x) > 200 and abs(z) > 200:
                continue
            side = 1 if (z // 24) % 2 else -1
            off = ROAD_W / 2 + WALK - 1.2
            kids.append(tree(f"Tree{n}", x + side * off, z, rng.uniform(0.85, 1.2)))
            kids.append(lamp(f"Lamp{n}", x - side * (ROAD_W / 2 + 0.9), z + 12,
                             0 if side > 0 else 180))
            n += 1
    for i in range(14):  # the riverside promenades
        x = -HALF + 20 + i * 43
        kids.append(tree(f"BankTreeS{i}", x, RIVER[0] - 8))
        kids.append(tree(f"BankTreeN{i}", x + 20, RIVER[1] + 10))
    return obj("Furniture", children=kids)


# --- characters ---------------------------------------------------------------

RIG = [  # bone, parent, rest position in parent, segment, thickness, material
    ("Hips", None, (0, 0.95, 0), (0, 0.10, 0), 0.34, "HeroBelt"),
    ("Spine", "Hips", (0, 0.10, 0), (0, 0.20, 0), 0.34, "HeroSuit"),
    ("Chest", "Spine", (0, 0.20, 0), (0, 0.30, 0), 0.44, "HeroSuit"),
    ("Head", "Chest", (0, 0.30, 0), (0, 0.25, 0), 0.24, "Skin"),
    ("LeftEye", "Head", (-0.035, 0.10, 0.09), (0, 0, 0.02), 0, None),
    ("RightEye", "Head", (0.035, 0.10, 0.09), (0, 0, 0.02), 0, None),
    ("LeftUpperArm", "Chest", (-0.19, 0.24, 0), (0, -0.28, 0), 0.11, "HeroSuit"),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.28, 0), (0, -0.26, 0), 0.10, "HeroSuit"),
    ("LeftHand", "LeftLowerArm", (0, -0.26, 0), (0, -0.08, 0), 0.09, "Skin"),
    ("RightUpperArm", "Chest", (0.19, 0.24, 0), (0, -0.28, 0), 0.11, "HeroSuit"),
    ("RightLowerArm", "RightUpperArm", (0, -0.28, 0), (0, -0.26, 0), 0.10, "HeroSuit"),
    ("RightHand", "RightLowerArm", (0, -0.26, 0), (0, -0.08, 0), 0.09, "Skin"),
    ("LeftUpperLeg", "Hips", (-0.10, -0.05, 0), (0, -0.42, 0), 0.15, "HeroSuit"),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.42, 0), (0, -0.42, 0), 0.12, "HeroSuit"),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0), (0, -0.04, 0.12), 0.11, "HeroBelt"),
    ("LeftToes", "LeftFoot", (0, -0.04, 0.12), (0, 0, 0.05), 0, None),
    ("RightUpperLeg", "Hips", (0.10, -0.05, 0), (0, -0.42, 0), 0.15, "HeroSuit"),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.42, 0), (0, -0.42, 0), 0.12, "HeroSuit"),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0), (0, -0.04, 0.12), 0.11, "HeroBelt"),
    ("RightToes", "RightFoot", (0, -0.04, 0.12), (0, 0, 0.05), 0, None),
]


def rig(materials, extras):
    """The humanoid bones with a primitive on each; `extras` adds children by bone."""
    nodes = {}
    for bone, parent, rest, seg, thick, mat in RIG:
        kids = []
        if mat:
            mat = materials.get(mat, mat)
            length = sum(v * v for v in seg) ** 0.5
            centre = tuple(v / 2 for v in seg)
            if bone == "Head":
                kids.append(obj("Shape", centre, None, (thick, 0.28, thick * 1.05),
                                [mesh("sphere", mat)]))
            elif bone in ("Chest", "Spine", "Hips"):
                kids.append(obj("Shape", centre, None, (thick, length + 0.04, thick * 0.6),
                                [mesh("box", mat)]))
            elif bone.endswith("Foot"):
                kids.append(obj("Shape", (0, -0.04, 0.05), None, (thick, 0.08, 0.24),
                                [mesh("box", mat)]))
            else:
                kids.append(obj("Shape", centre, None, (thick, length / 2 + 0.03, thick),
                                [mesh("capsule", mat)]))
        kids += extras.get(bone, [])
        nodes[bone] = obj(bone, rest, children=kids)
    for bone, parent, *_ in RIG:
        if parent:
            nodes[parent].setdefault("children", []).append(nodes[bone])
    return nodes["Hips"]


def hero():
    extras = {
        "Chest": [obj("Cape", (0, -0.12, -0.15), (6, 0, 0), (0.36, 0.72, 0.03),
                      [mesh("box", "HeroCape")]),
                  obj("Emblem", (0, 0.2, 0.135), None, (0.16, 0.16, 0.02),
                      [mesh("box", {"color": "#ffd84a", "emissive": "#5a4a10"})])],
        "Head": [obj("Hair", (0, 0.17, -0.02), None, (0.26, 0.2, 0.27),
                     [mesh("sphere", {"color": "#2a1c14"})]),
                 obj("HeadRings", (0, 0.35, 0), active=False, comps=[{
                     "type": "ParticleSystem", "shape": "Point", "rateOverTime": 2.5,
                     "lifetime": [1.2, 1.2], "speed": [0, 0], "size": [0.7, 0.7],
                     "sizeOverLifetime": [0.6, 3.2], "sprite": "Ring", "alignment": "Horizontal",
                     "additive": True,
                     "colorOverLifetime": ["#9af0ff00", "#7ad8ffff", "#3a70ff00"]}])],
        "RightHand": [obj("Fist", (0, -0.06, 0), tag="punch",
                          comps=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.14}])],
    }
    patient = obj("Patient", (0, 1.1, 0.35), (0, 90, 80), active=False, children=[
        obj("Body", (0, 0, 0), None, (0.4, 0.6, 0.3), [mesh("capsule", {"color": "#5a7fa8"})]),
        obj("Head", (0, 0.75, 0), None, (0.24, 0.26, 0.24), [mesh("sphere", "Skin")]),
    ])
    speed_lines = obj("SpeedLines", (0, 1.2, 0), active=False, comps=[{
        "type": "ParticleSystem", "shape": "Sphere", "shapeRadius": 1.6, "rateOverTime": 40,
        "lifetime": [0.25, 0.4], "speed": [0, 0.5], "size": [0.08, 0.12], "sprite": "Spark",
        "alignment": "Velocity", "worldSpace": False,
        "colorOverLifetime": ["#ffffff00", "#bfe8ffcc", "#ffffff00"]}])
    arrow = obj("Arrow", (0, 2.7, 0), children=[
        obj("Head", (0, 0, 0.35), (90, 0, 0), (0.35, 0.5, 0.35),
            [mesh("cone", {"color": "#ffd84a", "emissive": "#806010"}, shadows=False)]),
        obj("Tail", (0, 0, -0.05), (90, 0, 0), (0.14, 0.3, 0.14),
            [mesh("cylinder", {"color": "#ffd84a", "emissive": "#806010"}, shadows=False)]),
    ], comps=[{"type": "MyLookAt", "distTxt": "Canvas/PlayerControls/Distance"}])
    return obj("Hero", (-120, 0, -162), tag="Player", comps=[
        {"type": "Animator", "graph": "Hero", "humanoid": True},
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True, "angularDrag": 0.05},
        {"type": "CapsuleCollider", "center": [0, 0.92, 0], "radius": 0.32, "height": 1.84},
        {"type": "ThirdPersonController", "camera": "MainCamera", "speedEffect": "Hero/SpeedLines",
         "walkSpeed": 4, "sprintSpeed": 10, "flySpeed": 14, "flySprintSpeed": 32},
        {"type": "Player", "healthBar": "Canvas/PlayerControls/Health/Bar",
         "deathSound": "Sounds/Death", "swordSwosh": "Sounds/Swish"},
    ], children=[rig({}, extras), patient, speed_lines, arrow,
                 obj("CameraTarget", (0, 1.5, 0))])


def figure(name, pos, yaw, body, head="Skin", height=1.0):
    """A standing person or robot made of a few primitives (scenery in cut-scenes)."""
    s = height
    if body.startswith("#"):
        body = {"color": body, "smoothness": 0.3}
    return obj(name, pos, (0, yaw, 0), (s, s, s), children=[
        obj("Legs", (0, 0.45, 0), None, (0.34, 0.45, 0.22), [mesh("box", body)]),
        obj("Torso", (0, 1.2, 0), None, (0.5, 0.6, 0.28), [mesh("box", body)]),
        obj("ArmL", (-0.33, 1.2, 0), None, (0.12, 0.3, 0.12), [mesh("capsule", body)]),
        obj("ArmR", (0.33, 1.2, 0), None, (0.12, 0.3, 0.12), [mesh("capsule", body)]),
        obj("Head", (0, 1.7, 0), None, (0.26, 0.3, 0.26), [mesh("sphere", head)]),
    ])


def car(name, pos, yaw, paint, tag="Traffic", route=None, extras=None):
    kids = [
        obj("Body", (0, 0.75, 0), None, (2.0, 0.8, 4.4), [mesh("box", paint)]),
        obj("Cabin", (0, 1.45, -0.3), None, (1.8, 0.7, 2.3), [mesh("box", "CarGlass")]),
        obj("Roof", (0, 1.82, -0.3), None, (1.7, 0.08, 2.1), [mesh("box", paint)]),
    ]
    for i, (x, z) in enumerate(((-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4))):
        kids.append(obj(f"Wheel{i}", (x, 0.4, z), (0, 0, 90), (0.8, 0.15, 0.8),
                        [mesh("cylinder", "Tyre")]))
    for i, x in enumerate((-0.65, 0.65)):
        kids.append(obj(f"Headlight{i}", (x, 0.85, 2.21), None, (0.45, 0.2, 0.04),
                        [mesh("box", "Headlight", shadows=False)]))
        kids.append(obj(f"TailLight{i}", (x, 0.85, -2.21), None, (0.45, 0.2, 0.04),
                        [mesh("box", "TailLight", shadows=False)]))
    kids += extras or []
    comps = [
        {"type": "Rigidbody", "mass": 1200, "isKinematic": True},
        {"type": "BoxCollider", "center": [0, 0.95, 0], "size": [2.0, 1.5, 4.4]},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [4.5, 2.5, 6.5]},
        {"type": "CarController", "enabled": False},
    ]
    if route:
        comps.append({"type": "SplinePathMover", "waypoints": route, "speed": 9, "loop": True})
    return obj(name, pos, (0, yaw, 0), tag=tag, comps=comps, children=kids)


def traffic():
    # Loops around blocks, driving on the right-hand lane.
    loops = {
        "Route1": [(-3, -3), (-40, -3), (-77, -3), (-77, -40), (-77, -77), (-40, -77), (-3, -77),
                   (-3, -40)],
        "Route2": [(83, -157), (120, -157), (157, -157), (157, -120), (157, -83), (120, -83),
                   (83, -83), (83, -120)],
    }
    kids = []
    for rname, pts in loops.items():
        kids.append(obj(rname, children=[obj(f"P{i}", (x, 0, z)) for i, (x, z) in
                                        enumerate(pts)]))
    kids.append(car("Taxi", (-3, 0, -40), 0, "CarYellow",
                    route=[f"Traffic/Route1/P{i}" for i in range(8)]))
    kids.append(car("RedCar", (120, 0, -157), 90, "CarRed",
                    route=[f"Traffic/Route2/P{i}" for i in range(8)]))
    # Parked by level 9's start, for the drive to the estate.
    kids.append(car("ParkedCar", (7.5, 0, -188), 0, {"color": "#1c1f26", "smoothness": 0.7}))
    return obj("Traffic", children=kids)


# --- levels -------------------------------------------------------------------

CUT_LEVELS = {2, 3, 4, 6, 7, 8}
LEVELS = {  # level: (place, start on a road (x, z, yaw), cast of the cut-scene)
    1: ("CityMall", (-120, -162, 0), []),
    2: ("Downtown", (83, 2, 90), [("Gangster", "#2b2b2b")]),
    3: ("CentralBridge", (2, 10, 0), [("Robot", "Robot")]),
    4: ("PoliceArea", (83, -200, 90), [("Terrorist1", "#4b5320"), ("Terrorist2", "#4b5320")]),
    5: ("Accident", (-168, 2, -90), []),
    6: ("SkyScraper", (3, -40, 90), [("Guard1", "#4b5320"), ("Guard2", "#4b5320"),
                                     ("Guard3", "#4b5320"), ("Leader", "#7a1f1f")]),
    7: ("Bank", (-200, 162, 0), [(f"Robber{i}", "#3a3a55") for i in range(6)]),
    8: ("Gangsters", (-78, 162, 90), [(f"Gangster{i}", "#2b2b2b") for i in range(8)]),
    9: ("Estate", (3, -196, 0), []),
    10: ("BurningBuilding", (-120, 242, 0), []),
}


def marker(x, z, y=0):
    return obj("Marker", (x, y, z), children=[
        obj("Beam", (0, 30, 0), None, (3, 30, 3),
            [mesh("cylinder", {"color": "#ffd84a", "emissive": "#ffb020", "unlit": True},
                  shadows=False)]),
        obj("Ring", (0, 0.3, 0), None, (0.1, 0.1, 0.1), [{
            "type": "ParticleSystem", "shape": "Point", "rateOverTime": 1.5, "lifetime": [2, 2],
            "speed": [0, 0], "size": [6, 6], "sizeOverLifetime": [0.3, 1.6], "sprite": "Ring",
            "alignment": "Horizontal", "colorOverLifetime": ["#ffd84a00", "#ffd84aff",
                                                             "#ff802000"]}]),
    ])


def timer():
    """The level's countdown; every level shows it in the one HUD display."""
    return obj("Timer", comps=[{"type": "Timer", "text": "Canvas/PlayerControls/TimerPill/Time"}])


def cut_scene(n, x, z, cast, y=0):
    kids = []
    for i, (who, paint) in enumerate(cast):
        a = i * 6.283 / max(1, len(cast))
        r = 3 + len(cast) * 0.4
        px, pz = x + r * math.cos(a), z + r * math.sin(a)
        kids.append(figure(who, (px, y, pz), rng.uniform(0, 360), paint,
                           "RobotEye" if paint == "Robot" else "Skin",
                           1.6 if paint == "Robot" else 1.0))
    return obj(f"Cut{n}", children=kids)


def cut_camera(n, x, z, y=0, radius=42, height=24):
    return obj(f"CutCam{n}", (x, y, z), comps=[
        {"type": "ConstantMotion", "angularVelocity": [0, 14, 0], "rotationSpace": "World"}],
        children=[obj("Lens", (0, height, -radius), (28, 0, 0), comps=[
            {"type": "Camera", "fieldOfView": 50, "farClip": 900, "depth": 1,
             "skyColor": "#4d8fe0", "horizonColor": "#cfe0ef", "fogDensity": 0.0025}])])


def accident(x, z):
    ambulance = car("Ambulance", (x + 2, 0, z), 35, {"color": "#f4f4f4", "smoothness": 0.4},
                    tag="Untagged", extras=[
                        obj("Stripe", (0, 0.9, 0), None, (2.04, 0.2, 4.0),
                            [mesh("box", {"color": "#d62828"})]),
                        obj("Beacon", (0, 1.95, 0.6), None, (0.6, 0.2, 0.3),
                            [mesh("box", {"color": "#3050ff", "emissive": "#2040ff"})])])
    ambulance["rotation"] = [0, 35, 14]
    smoke = obj("Smoke", (x + 2, 1.5, z + 1.8), comps=[{
        "type": "ParticleSystem", "shape": "Cone", "coneAngle": 15, "rateOverTime": 8,
        "lifetime": [2, 3], "speed": [1.5, 2.5], "size": [1, 2], "sizeOverLifetime": [1, 3],
        "sprite": "Smoke", "additive": False,
        "colorOverLifetime": ["#55555500", "#444444aa", "#33333300"]}])
    victim = obj("Civilian", (x - 1.5, 0.2, z - 2), (0, 0, 90), children=[
        obj("Body", (0, 0, 0), None, (0.4, 0.6, 0.3), [mesh("capsule", {"color": "#5a7fa8"})]),
        obj("Head", (0, 0.75, 0), None, (0.24, 0.26, 0.24), [mesh("sphere", "Skin")])])
    return obj("Cut5", comps=[{"type": "AccidentScene", "lm": GPM}],
               children=[ambulance, smoke, victim])


def fire(x, z, y):
    return obj("Fire", (x, y, z), children=[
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


def levels():
    roots, starts, cuts, cams = [], [], [], []
    for n in range(1, 11):
        place, (sx, sz, yaw), cast = LEVELS[n]
        x, z = PLACES[place]
        y = 161 if place == "SkyScraper" else 0
        kids = [timer(), marker(x, z, y)]
        starts.append(obj(f"Start{n}", (sx, 0, sz), (0, yaw, 0)))
        if n in CUT_LEVELS:
            kids.append(cut_scene(n, x, z, cast, y))
            kids.append(cut_camera(n, x, z, y))
        if n == 5:
            kids.append(accident(x, z))
            kids.append(cut_camera(5, x, z, radius=22, height=10))
            for i, clip in enumerate(("crash", "scream", "siren")):
                kids.append(obj(f"Accident{i + 1}", comps=[{"type": "AudioSource", "clip": clip}]))
        if n == 10:
            kids.append(fire(x, z - 4, 43))
        roots.append(obj(f"Level{n}", active=False, children=kids))
        cuts.append(f"Levels/Level{n}/Cut{n}" if n in CUT_LEVELS or n == 5 else None)
        cams.append(f"Levels/Level{n}/CutCam{n}" if n in CUT_LEVELS or n == 5 else None)
    return (obj("Levels", children=roots), obj("Starts", children=starts), cuts, cams)


# --- the interface ------------------------------------------------------------


def rect(anchor, pivot, pos, size, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(margin=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-2 * margin, -2 * margin]}


def text(value, size=24, bold=False, align="middleCenter", color="#ffffffff", outline=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if bold:
        t["bold"] = True
    if outline:
        t["outline"] = True
    return t


def round_button(name, anchor, pos, size, color, icon, clicks=None, extra=None, label=None,
                 active=None):
    kids = [obj("Icon", comps=[fill(size * 0.24),
                               {"type": "Image", "icon": icon, "raycastTarget": False}])]
    if label:
        kids.append(obj("Label", comps=[rect((0.5, 1), (0.5, 0), (0, 2), (size + 40, 24)),
                                        text(label, 16, True)]))
    comps = [rect(anchor, (0.5, 0.5), pos, (size, size)),
             {"type": "Image", "shape": "ellipse", "color": color, "borderWidth": 3,
              "borderColor": "#ffffff66"}]
    if clicks is not None:
        comps.append({"type": "Button", "onClick": clicks})
    comps += extra or []
    return obj(name, comps=comps, children=kids, active=active)


def hold_button(name, anchor, pos, size, color, icon, press, release, label=None, input_name=None):
    """A round control acting on press and release; it also holds the Input button `input_name`."""
    b = round_button(name, anchor, pos, size, color, icon, label=label)
    b["components"].append({"type": "VirtualButton", "buttonName": input_name or name,
                            "onPress": press, "onRelease": release})
    return b


def text_button(name, pos, size, color, label, clicks, icon=None, anchor=(0.5, 0.5)):
    label_rect = fill()
    if icon:
        label_rect = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "anchoredPosition": [18, 0], "sizeDelta": [-36, 0]}
    kids = [obj("Label", comps=[label_rect, text(label, 26, True)])]
    if icon:
        kids.append(obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (16, 0), (34, 34)),
                                       {"type": "Image", "icon": icon, "raycastTarget": False}]))
    return obj(name, comps=[rect(anchor, (0.5, 0.5), pos, size),
                            {"type": "Image", "shape": "rounded", "cornerRadius": 16,
                             "color": color},
                            {"type": "Button", "onClick": clicks}], children=kids)


BLUE, RED, GREEN, GREY, GOLD = "#2f7de1ff", "#e1562fff", "#2fb86aff", "#4a5566ff", "#e8a93aff"


def panel(name, title, body, buttons, active=False, accent="#4aa3ffff", size=(640, 380),
          extra_children=None):
    card_kids = [obj("Title", comps=[rect((0.5, 0), (0.5, 0), (0, 26), (size[0] - 40, 56)),
                                     text(title, 44, True, color="#ffd84aff")])]
    if body is not None:
        card_kids.append(obj("Body", comps=[rect((0.5, 0), (0.5, 0), (0, 96), (size[0] - 60, 110)),
                                            text(body, 22)]))
    card_kids += extra_children or []
    card_kids += buttons
    return obj(name, active=active, comps=[fill(), {"type": "Image", "color": "#05080ca8"}],
               children=[obj("Card", comps=[
                   rect((0.5, 0.5), (0.5, 0.5), (0, 0), size),
                   {"type": "Image", "shape": "rounded", "cornerRadius": 24, "color": "#14202ef0",
                    "borderWidth": 3, "borderColor": accent}], children=card_kids)])


def card_buttons(specs, y=120, width=180, gap=20):
    """Buttons in a row near the bottom of a card: (name, label, colour, clicks, icon)."""
    total = len(specs) * width + (len(specs) - 1) * gap
    out = []
    for i, (name, label, color, clicks, icon) in enumerate(specs):
        x = -total / 2 + width / 2 + i * (width + gap)
        out.append(text_button(name, (x, y), (width, 64), color, label, clicks, icon))
    return out


def hud():
    controls = [
        obj("Look", comps=[fill(), {"type": "TouchPad"}]),
        obj("Stick", comps=[rect((0, 1), (0, 1), (50, -40), (250, 250)),
                            {"type": "VirtualJoystick", "baseColor": "#ffffff40",
                             "knobColor": "#ffffffc0",
                             "onPress": [gpm_call("toggleJoystick", True)],
                             "onRelease": [gpm_call("toggleJoystick", False)]}]),
        round_button("Punch", (1, 1), (-120, -120), 150, "#e1562fd9", "fist",
                     [gpm_call("togglePunch", True)], label="PUNCH"),
        round_button("Power", (1, 1), (-280, -90), 110, "#7b3fe4d9", "bolt",
                     extra=[{"type": "VirtualButton", "buttonName": "Fire2"}], label="POWER"),
        hold_button("Sprint", (1, 1), (-120, -300), 100, "#2fb86ad9", "arrowRight",
                    [gpm_call("toggleSprint", True),
                     call("Hero", "ThirdPersonController", "setSprinting", True)],
                    [gpm_call("toggleSprint", False),
                     call("Hero", "ThirdPersonController", "setSprinting", False)],
                    label="SPRINT"),
        round_button("Fly", (1, 1), (-260, -250), 96, "#2f7de1d9", "arrowUp",
                     [gpm_call("toggleFlying"), call("Hero", "ThirdPersonController",
                                                     "toggleFlying")], label="FLY"),
        round_button("EnterCar", (1, 1), (-400, -80), 86, "#e8a93ad9", "car",
                     [gpm_call("enterCarCheck")], label="CAR"),
        obj("Health", comps=[rect((0, 0), (0, 0), (24, 24), (330, 90))], children=[
            obj("Heart", comps=[rect((0, 0), (0, 0), (0, 0), (44, 44)),
                                {"type": "Image", "icon": "heart", "color": "#ff4d5eff"}]),
            obj("Bar", comps=[rect((0, 0), (0, 0), (54, 4), (270, 36)),
                              {"type": "Slider", "minValue": 0, "maxValue": 3, "value": 3,
                               "interactable": False, "handleSize": 0, "trackThickness": 0.7,
                               "backgroundColor": "#0b0f16c0", "fillColor": "#35d07fff"}]),
            obj("Lives", comps=[rect((0, 0), (0, 0), (54, 50), (200, 34)), dict(
                {"type": "UserHealth"},
                **{f"health{i}": f"Canvas/PlayerControls/Health/Lives/Life{i}"
                   for i in range(1, 6)})], children=[
                obj(f"Life{i}", comps=[rect((0, 0), (0, 0), (i * 36, 0), (30, 30)),
                                       {"type": "Image", "icon": "heart", "color": "#ff6b7aff"}])
                for i in range(1, 6)]),
        ]),
        obj("TimerPill", comps=[rect((0.5, 0), (0.5, 0), (0, 18), (200, 64)),
                                {"type": "Image", "shape": "rounded", "cornerRadius": 30,
                                 "color": "#0b0f16b0", "borderWidth": 2,
                                 "borderColor": "#ffd84aff"}], children=[
            obj("Time", comps=[fill(), text("1:30", 38, True)])]),
        obj("Distance", comps=[rect((0.5, 0), (0.5, 0), (0, 88), (360, 32)),
                               text("", 22, True, color="#ffd84aff")]),
    ]
    car_controls = [
        obj("Wheel", comps=[rect((0, 1), (0, 1), (50, -40), (250, 250)),
                            {"type": "VirtualJoystick", "baseColor": "#ffffff40",
                             "knobColor": "#ffffffc0"}]),
        round_button("ExitCar", (1, 1), (-120, -120), 120, "#e1562fd9", "exit",
                     [gpm_call("exitCarCheck")], label="EXIT"),
    ]
    return obj("Canvas", comps=[{"type": "Canvas", "sortOrder": 0}], children=[
        obj("PlayerControls", comps=[fill()], children=controls),
        obj("CarControls", active=False, comps=[fill()], children=car_controls),
        obj("PauseButton", comps=[rect((1, 0), (1, 0), (-24, 24), (76, 76)),
                                  {"type": "Image", "shape": "rounded", "cornerRadius": 18,
                                   "color": "#0b0f16b0"},
                                  {"type": "Button", "shortcut": "Pause",
                                   "onClick": [gpm_call("pauseGame")]}],
            children=[obj("Icon", comps=[fill(18), {"type": "Image", "icon": "pause",
                                                    "raycastTarget": False}])]),
    ])


def panels():
    kids = [
        panel("Pause", "Paused", "The city waits for you.", card_buttons([
            ("Resume", "Resume", GREEN, [gpm_call("resumeGame")], "play"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")]), accent=BLUE),
        panel("Fail", "Mission Failed", None, card_buttons([
            ("Restart", "Retry", BLUE, [gpm_call("restartGame")], "restart"),
            ("Skip", "Skip", GOLD, [gpm_call("ShowRewardedAd")], "play"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")], width=170),
            accent="#e1562fff", extra_children=[
                obj("RewardText", comps=[rect((0.5, 0), (0.5, 0), (0, 100), (560, 90)),
                                         text("Watch a video to skip this level", 24)])]),
        panel("Complete", "Mission Complete", "The city is safe again.", card_buttons([
            ("Next", "Next", GREEN, [gpm_call("restartGameWithAd")], "arrowRight"),
            ("Replay", "Replay", BLUE, [gpm_call("restartGame")], "restart"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")], width=170),
            accent="#2fb86aff"),
        panel("Confirm", "Leave the mission?", "Your progress in this level will be lost.",
              card_buttons([("Yes", "Leave", RED, [gpm_call("toMainMenu")], "exit"),
                            ("No", "Stay", GREEN, [gpm_call("toggleConfirmPanel", False)],
                             "close")])),
        panel("Rate", "Enjoying Skyguard?", "Rate the game and help other heroes find it.",
              card_buttons([("RateNow", "Rate", GOLD, [gpm_call("RateUs")], "star"),
                            ("Later", "Later", GREY, [gpm_call("toggleRatePanel", False)],
                             None)])),
        panel("Tutorial", "How to play",
              "Left stick: move.  Drag: look around.\nFLY takes off, SPRINT speeds up, "
              "PUNCH strikes,\nPOWER seizes objects, CAR drives the car next to you.",
              card_buttons([("GotIt", "Got it", GREEN, [gpm_call("setTutorial")], "check")]),
              active=True, size=(760, 400)),
        obj("Loading", active=False, comps=[fill(), {"type": "Image", "color": "#05080cff"}],
            children=[obj("Label", comps=[fill(), text("Loading...", 40, True)])]),
    ]
    return obj("Panels", comps=[{"type": "Canvas", "sortOrder": 2}], children=kids)


def dialog():
    box = obj("Dialog", active=False, comps=[
        rect((0.5, 1), (0.5, 1), (0, -30), (900, 190)),
        {"type": "Image", "shape": "rounded", "cornerRadius": 24, "color": "#14202ef0"},
        {"type": "DialogScript", "dialogText": "DialogCanvas/Dialog/Line", "gpm": GPM},
        {"type": "Animator", "graph": "Dialog"}], children=[
        obj("Portrait", comps=[rect((0, 0.5), (0, 0.5), (28, 0), (120, 120)),
                               {"type": "Image", "shape": "ellipse", "color": "#2f7de1ff"}],
            children=[obj("Icon", comps=[fill(28), {"type": "Image", "icon": "bolt",
                                                    "raycastTarget": False}])]),
        obj("Caption", comps=[rect((0, 0), (0, 0), (170, 18), (500, 34)),
                              text("MISSION BRIEFING", 22, True, "middleLeft", "#ffd84aff")]),
        obj("Line", comps=[rect((0, 0), (0, 0), (170, 58), (640, 150)),
                           text("", 26, False, "upperLeft")]),
        obj("Close", comps=[rect((1, 0), (1, 0), (-18, 18), (60, 60)),
                            {"type": "Image", "shape": "ellipse", "color": "#e1562fff"},
                            {"type": "Button", "shortcut": "Submit",
                             "onClick": [call("DialogCanvas/Dialog", "DialogScript",
                                              "hideObjBox")]}],
            children=[obj("Icon", comps=[fill(16), {"type": "Image", "icon": "close",
                                                    "raycastTarget": False}])]),
    ])
    return obj("DialogCanvas", comps=[{"type": "Canvas", "sortOrder": 1}], children=[box])


def fader():
    return obj("ScreenFader", comps=[
        {"type": "Canvas", "sortOrder": 3},
        {"type": "MyScreenFader", "anim": "ScreenFader"},
        {"type": "Animator", "graph": "ScreenFader"}], children=[
        obj("Overlay", active=False, comps=[fill(), {"type": "Image", "color": "#000000ff",
                                                     "raycastTarget": False}])])


def sounds():
    clips = {"Click": "click", "Death": "death", "Swish": "swish", "Crash": "crash",
             "Scream": "scream"}
    return obj("Sounds", children=[obj(k, comps=[{"type": "AudioSource", "clip": v}])
                                   for k, v in clips.items()])


def game_manager(cuts, cams):
    return obj(GPM, tag="GameController", comps=[
        {"type": "GamePlayManager", "player": "Hero", "patinet": "Hero/Patient",
         "mainCam": "MainCamera", "carCam": "CarCamera", "mainCanvas": "Canvas",
         "playerControls": "Canvas/PlayerControls", "carControls": "Canvas/CarControls",
         "pausePanel": "Panels/Pause", "levelFailPanel": "Panels/Fail",
         "levelCompletePanel": "Panels/Complete", "confirmPanel": "Panels/Confirm",
         "rateUsPanel": "Panels/Rate", "tutorialPanel": "Panels/Tutorial",
         "loadingPanel": "Panels/Loading", "lm": GPM, "time": "Levels/Level1/Timer",
         "dialogScript": "DialogCanvas/Dialog", "rewardText": "Panels/Fail/Card/RewardText",
         "nextBtn": "Panels/Complete/Card/Next", "arrow": ["Hero/Arrow"],
         "screenFader": "ScreenFader", "sprintBtn": "Canvas/PlayerControls/Sprint",
         "lavitateBtn": "Canvas/PlayerControls/Power", "punchBtn": "Canvas/PlayerControls/Punch",
         "headRings": "Hero/Hips/Spine/Chest/Head/HeadRings", "BtnSound": "Sounds/Click",
         "crashSound": "Sounds/Crash", "shortScreamSound": "Sounds/Scream",
         "accidentSound": [f"Levels/Level5/Accident{i}" for i in (1, 2, 3)],
         "enterCarBtn": "Canvas/PlayerControls/EnterCar",
         "exitCarBtn": "Canvas/CarControls/ExitCar"},
        {"type": "LevelManager", "gpm": GPM,
         "levels": [f"Levels/Level{n}" for n in range(1, 11)],
         "startingPoints": [f"Starts/Start{n}" for n in range(1, 11)],
         "CutScenes": cuts, "CutScenesCam": cams},
    ])


def cameras():
    sky = {"skyColor": "#4d8fe0", "horizonColor": "#cfe0ef", "fogDensity": 0.0025,
           "farClip": 900}
    return [
        obj("MainCamera", (-120, 3.5, -168), (14, 0, 0), tag="MainCamera", comps=[
            dict({"type": "Camera", "fieldOfView": 55, "depth": 0}, **sky),
            {"type": "OrbitCam", "gpm": GPM, "target": "Hero/CameraTarget", "distance": 7},
            {"type": "AudioListener"}]),
        obj("CarCamera", active=False, comps=[
            dict({"type": "Camera", "fieldOfView": 60, "depth": 0}, **sky),
            {"type": "CarCamera", "distance": 8, "height": 3}]),
    ]


def scene():
    level_root, start_root, cuts, cams = levels()
    objects = [
        game_manager(cuts, cams),
        obj("Sun", (0, 80, 0), (42, 118, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#fff2dc", "intensity": 1.05,
             "shadows": True}]),
        *cameras(),
        obj("Music", tag="Music", comps=[{"type": "AudioSource", "clip": "music", "loop": True,
                                          "playOnAwake": True, "volume": 0.5}]),
        ground(), river(), streets(), bridge(), buildings(), furniture(), traffic(),
        hero(), level_root, start_root, sounds(),
        hud(), dialog(), panels(), fader(),
    ]
    return {"objects": objects}


if __name__ == "__main__":
    OUT.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"wrote {OUT.relative_to(ROOT)}")
