"""The static city (content/prefabs/GamePlayCity.json): ground, river, streets, the central
bridge, buildings and street furniture. 600 m x 600 m around the origin, Y up, +Z north.
Everything is static (batched) with box colliders, so the hero stands on it and the
navigation mesh covers the streets."""

import random

from .objects import GPM, instance, mesh, obj, scene_path, solid

HALF = 300  # the city spans -300..300 on X and Z
BOUNDS_MARGIN = 700  # room to fly above and around it; a body beyond is brought back
ROAD_X = [-240, -160, -80, 0, 80, 160, 240]  # avenues running along Z
ROAD_Z = [-240, -160, -80, 0, 160, 240]  # streets running along X
RIVER = (30, 110)  # the river runs along X between these Z
ROAD_W = 12
WALK = 4

BUILDING_MATERIALS = ["BrickBuilding", "ConcreteBuilding", "PastelBuilding", "GlassTower",
                      "BrickBuilding", "ConcreteBuilding", "PastelBuilding"]
# Repeated pieces, each a prefab of one box or plane: material -> prefab.
BLOCK_PREFABS = {"BrickBuilding": "BrickBuilding", "ConcreteBuilding": "ConcreteBuilding",
                 "PastelBuilding": "PastelBuilding", "GlassTower": "GlassTower",
                 "Roof": "RoofTop"}
# Landmark blocks whose buildings the city draws itself (the others are open streets).
LANDMARKS = ("CityMall", "SkyScraper", "PoliceArea", "Hospital", "Bank", "Estate",
             "BurningBuilding")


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


def plane(prefab, name, pos, size, rot=None):
    return instance(prefab, name, pos, rot, size)


def block(name, pos, size, material):
    """A box with a collider: a prefab instance for the repeated materials."""
    if isinstance(material, str) and material in BLOCK_PREFABS:
        return instance(BLOCK_PREFABS[material], name, pos, None, size)
    return solid(name, pos, size, material)


def building(name, x, z, w, d, h, material):
    return block(name, (x, h / 2, z), (w, h, d), material)


def ground():
    south = RIVER[0] + HALF + 20
    north = HALF + 20 - RIVER[1]
    # Nothing stands under the ground and the river bed, so they cast no shadow: in the
    # shadow map they would cover every texel and darken nothing.
    return obj("Ground", children=[
        solid("South", (0, -0.5, (RIVER[0] - HALF - 20) / 2), (2 * HALF + 40, 1, south), "Grass",
              shadows=False),
        solid("North", (0, -0.5, (RIVER[1] + HALF + 20) / 2), (2 * HALF + 40, 1, north), "Grass",
              shadows=False),
        solid("RiverBed", (0, -6, sum(RIVER) / 2), (2 * HALF + 40, 1, RIVER[1] - RIVER[0]),
              {"color": "#3d4a45"}, shadows=False),
        solid("SouthBank", (0, -3, RIVER[0] - 0.5), (2 * HALF + 40, 6, 1), "Curb"),
        solid("NorthBank", (0, -3, RIVER[1] + 0.5), (2 * HALF + 40, 6, 1), "Curb"),
    ])


def river():
    return obj("River", children=[
        obj("Water", (0, -1.5, sum(RIVER) / 2), None, (2 * HALF + 40, 1, RIVER[1] - RIVER[0] - 2),
            [mesh("plane", "Water", static=True, shadows=False), {"type": "BoxCollider"},
             {"type": "DestinationPoint", "gpm": scene_path(GPM)}],  # drowns the hero and enemies
            tag="Water", layer="Water"),
    ])


def streets():
    kids = []
    # Avenues (along Z), split at the river except the central one, which is the bridge.
    for x in ROAD_X:
        for (z0, z1) in ((-HALF, RIVER[0] - 2), (RIVER[1] + 2, HALF)):
            zc, length = (z0 + z1) / 2, z1 - z0
            kids.append(plane("Road", f"Avenue{x}_{int(zc)}", (x, 0.02, zc), (ROAD_W, 1, length)))
            for side in (-1, 1):
                kids.append(plane("Sidewalk", f"Walk{x}_{int(zc)}_{side}",
                                  (x + side * (ROAD_W / 2 + WALK / 2), 0.03, zc),
                                  (WALK, 1, length)))
    for z in ROAD_Z:
        kids.append(plane("Road", f"Street{z}", (0, 0.025, z), (ROAD_W, 1, 2 * HALF), (0, 90, 0)))
        for side in (-1, 1):
            kids.append(plane("Sidewalk", f"StreetWalk{z}_{side}",
                              (0, 0.035, z + side * (ROAD_W / 2 + WALK / 2)), (2 * HALF, 1, WALK)))
        for x in ROAD_X:
            kids.append(plane("Junction", f"Junction{x}_{z}", (x, 0.04, z), (ROAD_W, 1, ROAD_W)))
            for dz in (-1, 1):
                kids.append(plane("Crosswalk", f"Crosswalk{x}_{z}_{dz}",
                                  (x, 0.045, z + dz * (ROAD_W / 2 + 1.6)), (ROAD_W, 1, 3.2)))
    return obj("Streets", children=kids)


def bridge():
    z0, z1 = RIVER[0] - 2, RIVER[1] + 2
    zc, length = (z0 + z1) / 2, z1 - z0
    kids = [
        solid("Deck", (0, -0.4, zc), (ROAD_W + 6, 0.8, length), "Curb"),
        plane("Road", "Road", (0, 0.02, zc), (ROAD_W, 1, length)),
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
        kids.append(block(f"Pier{i}", (0, -3.5, z), (8, 6, 4), "ConcreteBuilding"))
    return obj("CentralBridge", children=kids)


def windows(color, pattern, scale):
    return {"color": color, "pattern": "windows", "patternColor": pattern, "patternScale": scale}


OFFICE_BLOCK = (30, 24, 42)  # the burning building's width (x), depth (z) and height


def landmark(place, x, z):
    """The buildings of a landmark block."""
    if place == "CityMall":
        return [building("Mall", x, z, 56, 44, 14, "GlassTower"),
                solid("MallSign", (x, 16, z - 22), (30, 3, 1),
                      {"color": "#e84a5f", "emissive": "#601020"}, collider=False),
                solid("MallAwning", (x, 4.5, z - 23.5), (50, 0.4, 3), "Awning", collider=False)]
    if place == "SkyScraper":
        return [building("SkyScraper", x, z, 24, 24, 160, "GlassTower"),
                block("SkyScraperRoof", (x, 160.5, z), (26, 1, 26), "Roof"),
                solid("Helipad", (x, 161.05, z), (10, 0.1, 10), {"color": "#f2c14e"},
                      collider=False),
                building("Annex", x + 24, z + 20, 14, 20, 30, "ConcreteBuilding")]
    if place == "PoliceArea":
        return [building("PoliceStation", x, z - 12, 40, 24, 16,
                         windows("#d9dde4", "#23417a", [3, 4])),
                solid("PoliceStripe", (x, 12, z - 24.05), (40, 2, 0.2), {"color": "#1d4fb8"},
                      collider=False),
                solid("PoliceYard", (x, 0.05, z + 14), (40, 0.1, 24), "Sidewalk", collider=False)]
    if place == "Hospital":
        return [building("Hospital", x, z, 44, 30, 24, windows("#f2f2ef", "#5d87a8", [3, 3.6])),
                solid("HospitalCrossV", (x, 20, z - 15.1), (2.4, 7, 0.3),
                      {"color": "#d62828", "emissive": "#5a0a0a"}, collider=False),
                solid("HospitalCrossH", (x, 20, z - 15.1), (7, 2.4, 0.3),
                      {"color": "#d62828", "emissive": "#5a0a0a"}, collider=False)]
    if place == "Bank":
        return [building("Bank", x, z, 36, 26, 18, windows("#cfc4a8", "#3b3a33", [4, 4.5])),
                block("BankRoof", (x, 19, z), (38, 2, 28), "Roof"),
                solid("CashMachine", (x + 8, 1.1, z - 14), (1.4, 2.2, 0.8), "Metal"),
                solid("CashMachineScreen", (x + 8, 1.6, z - 14.45), (0.9, 0.6, 0.1),
                      {"color": "#47c1ff", "emissive": "#1f6aa0"}, collider=False)]
    if place == "Estate":
        return [solid("EstateLawn", (x, 0.03, z), (52, 0.06, 52), "Grass", collider=False),
                building("EstateHouse", x, z + 8, 26, 16, 10,
                         windows("#f4efe4", "#6b5b45", [3, 3.5])),
                block("EstateRoof", (x, 11, z + 8), (28, 2, 18), "Roof"),
                solid("FenceW", (x - 26, 1, z), (0.4, 2, 52), "Metal"),
                solid("FenceE", (x + 26, 1, z), (0.4, 2, 52), "Metal"),
                solid("FenceN", (x, 1, z + 26), (52, 2, 0.4), "Metal"),
                solid("FenceSW", (x - 16, 1, z - 26), (20, 2, 0.4), "Metal"),
                solid("FenceSE", (x + 16, 1, z - 26), (20, 2, 0.4), "Metal")]
    if place == "BurningBuilding":
        return [building("OfficeBlock", x, z, *OFFICE_BLOCK, "BrickBuilding"),
                building("OfficeWing", x + 20, z - 4, 10, 16, 20, "ConcreteBuilding")]
    raise KeyError(place)


def ordinary_block(prefix, bx, bz, rng):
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
                kids.append(block(f"{prefix}_{i}{j}Top", (cx, h + 2, cz), (bw * 0.5, 4, bd * 0.5),
                                  "Roof"))
    return kids


def buildings(places, rng):
    kids = []
    taken = {}
    for place in LANDMARKS:
        taken[block_of(*places[place])] = place
    for bx in spans(ROAD_X):
        for bz in spans(ROAD_Z):
            prefix = f"B{int(bx[0])}_{int(bz[0])}"
            if (bx, bz) in taken:
                kids += landmark(taken[(bx, bz)], *places[taken[(bx, bz)]])
            elif bz[1] - bz[0] < 30:
                # riverside promenade: grass and trees only
                kids.append(solid(f"{prefix}Park", ((bx[0] + bx[1]) / 2, 0.02, (bz[0] + bz[1]) / 2),
                                  (bx[1] - bx[0], 0.04, bz[1] - bz[0]), "Grass", collider=False))
            else:
                kids += ordinary_block(prefix, bx, bz, rng)
    return obj("Buildings", children=kids)


def tree(name, x, z, s=1.0):
    return instance("Tree", name, (x, 0, z), None, None if s == 1.0 else (s, s, s))


def furniture(rng):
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
            kids.append(instance("LampPost", f"Lamp{n}", (x - side * (ROAD_W / 2 + 0.9), 0, z + 12),
                                 (0, 0 if side > 0 else 180, 0)))
            n += 1
    for i in range(14):  # the riverside promenades
        x = -HALF + 20 + i * 43
        kids.append(tree(f"BankTreeS{i}", x, RIVER[0] - 8))
        kids.append(tree(f"BankTreeN{i}", x + 20, RIVER[1] + 10))
    return obj("Furniture", children=kids)


def city_random():
    """The city's fixed draw: buildings first, then furniture. The stream starts where the
    city was first drawn from it, 22 values in, so the layout stays the one played so far."""
    rng = random.Random(7)
    for _ in range(22):
        rng.random()
    return rng


def build(scene):
    rng = city_random()
    bounds = {"type": "WorldBounds", "extent": HALF + BOUNDS_MARGIN}
    scene.part("GamePlayCity", "City", comps=[bounds]).add(
        ground(), river(), streets(), bridge(), buildings(scene.table.places, rng),
        furniture(rng))
