"""The city's traffic (content/prefabs/GamePlayTraffic.json and each level's root): cars
(content/prefabs/TrafficCar.json, PoliceCar.json) looping over the roads on the right-hand lane
in both directions, pedestrians (StreetWalker.json) walking round the blocks on the sidewalks,
and the street scenery that cycles (arrow boards, a circling helicopter).

Each level has its own traffic (content/prefabs/GamePlayLevel<n>Traffic.json), placed under its
level root: cars on loops round the blocks nearest
the level's start, in both directions, and walkers on those blocks' sidewalks. A loop's points
are written once, on an object under the level traffic's "Paths" (a PathPoints); each car or
walker on it refers to that object and starts from its own point of it, so the cars of one loop
are spread along it. The police car and each paint of the traffic car (named materials,
content/materials/Car*.json) are generated prefabs (content/prefabs/GamePlay<Paint>.json)."""

import math

from .objects import GPM, scene_path

LANE = 3.0  # lane centre from the road's centre line
CORNER = 5.0  # the curve through a junction starts this far before its centre
STEP = 12.0  # at most this far between path points on a straight
WALK_OFFSET = 7.6  # pedestrians' line from the road's centre line (between lamps and trees)


PAINTS = ["CarRed", "CarYellow", "CarBlue", "CarWhite", "CarBlack", "CarGreen", "CarPurple",
          "CarOrange"]
CLOTHES = [("#3aa0c8", "#3b4f7a"), ("#c8503a", "#2a2a2a"), ("#e0c040", "#4a3a2a"),
           ("#6aa84f", "#333a44"), ("#a05ac8", "#1f2a44"), ("#f0f0f0", "#505a6a")]


def _right(d):
    """The right-hand side of a direction of travel on the ground (x east, z north, y up)."""
    return (d[1], -d[0])


def _unit(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz)
    return (dx / n, dz / n)


def lane_loop(junctions, offset=LANE):
    """Points of a closed loop through road junctions (x, z) in order, `offset` to the right
    of the centre lines, with each corner rounded by points CORNER before and after it."""
    n = len(junctions)
    pts = []
    for i in range(n):
        prev, here, nxt = junctions[i - 1], junctions[i], junctions[(i + 1) % n]
        din, dout = _unit(prev, here), _unit(here, nxt)
        rin, rout = _right(din), _right(dout)
        # the corner of the two offset lines
        if abs(din[0] * dout[1] - din[1] * dout[0]) < 1e-6:
            corner = (here[0] + rin[0] * offset, here[1] + rin[1] * offset)
            pts.append(corner)
        else:
            cx = here[0] + rin[0] * offset + rout[0] * offset
            cz = here[1] + rin[1] * offset + rout[1] * offset
            pts.append((cx - din[0] * CORNER, cz - din[1] * CORNER))
            pts.append((cx + dout[0] * CORNER, cz + dout[1] * CORNER))
        # the straight to the next junction, in steps of at most STEP
        a = pts[-1]
        nn = junctions[(i + 2) % n]
        d2 = _unit(nxt, nn)
        r2 = _right(d2)
        if abs(dout[0] * d2[1] - dout[1] * d2[0]) < 1e-6:
            b = (nxt[0] + rout[0] * offset, nxt[1] + rout[1] * offset)
        else:
            b = (nxt[0] + rout[0] * offset + r2[0] * offset - dout[0] * CORNER,
                 nxt[1] + rout[1] * offset + r2[1] * offset - dout[1] * CORNER)
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        k = max(1, math.ceil(length / STEP))
        for j in range(1, k):
            t = j / k
            pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return pts


def loop_length(pts):
    return sum(math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
               for i in range(len(pts)))


def block(x0, x1, z0, z1, clockwise):
    """The junctions round a rectangle of roads; clockwise (seen from above) keeps to the
    inner lanes, anticlockwise to the outer ones."""
    ring = [(x0, z0), (x0, z1), (x1, z1), (x1, z0)]
    return ring if clockwise else ring[::-1]


# The road grid: avenues along z at these x, streets along x at these z. The river runs between
# the streets at z = 0 and z = 160, crossed only by the x = 0 avenue (the central bridge).
AVENUES = [-240, -160, -80, 0, 80, 160, 240]
STREETS = [-240, -160, -80, 0, 160, 240]
RIVER_GAP = (0, 160)

# A run over the bridge and back, for the level that starts there.
BRIDGE_RUN = [(0, -80), (0, 160), (80, 160), (80, 240), (-80, 240), (-80, 160), (0, 160),
              (0, -80), (0, -160), (80, -160), (80, -80)]
EXTRA_LOOPS = {3: [("BridgeRun", BRIDGE_RUN)]}

NEAR_BLOCKS = 4  # the blocks round a level's start whose roads carry its traffic
CARS_PER_LEVEL = 36
WALKERS_PER_LEVEL = 12


def blocks():
    """Every block with a road on all four sides: (x0, x1, z0, z1) of those roads."""
    out = []
    for x0, x1 in zip(AVENUES, AVENUES[1:]):
        for z0, z1 in zip(STREETS, STREETS[1:]):
            if (z0, z1) != RIVER_GAP:
                out.append((x0, x1, z0, z1))
    return out


def blocks_near(x, z, count=NEAR_BLOCKS):
    """The `count` blocks nearest (x, z) on its side of the river."""
    middle = sum(RIVER_GAP) / 2
    def key(b):
        across = ((b[2] + b[3]) / 2 > middle) != (z > middle)
        return (across, math.hypot((b[0] + b[1]) / 2 - x, (b[2] + b[3]) / 2 - z))
    return sorted(blocks(), key=key)[:count]


def level_loops(level, start):
    """Named loops of junctions for a level: clockwise round each of the blocks nearest its
    start (the inner lanes, so neighbouring blocks use the two lanes of the road between them)
    and anticlockwise round all of them together (the outer lanes), then any loop of its own.
    No two loops share a lane."""
    near = blocks_near(*start)
    loops = []
    for b in near:
        tag = f"{b[0]}_{b[2]}".replace("-", "m")
        loops.append((f"Block{tag}", block(*b, True)))
    x0, x1 = min(b[0] for b in near), max(b[1] for b in near)
    z0, z1 = min(b[2] for b in near), max(b[3] for b in near)
    if not (z0 < RIVER_GAP[1] and z1 > RIVER_GAP[0]):  # its avenues would cross the river
        loops.append(("Round", block(x0, x1, z0, z1, False)))
    return loops + EXTRA_LOOPS.get(level, [])


def _heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


CLEAR = 15.0  # no car starts this close to the hero's start


def car_places(loops, count, clear_of=None):
    """(loop name, index, the car's first point on the loop) for `count` cars spread over the
    named loops of points in proportion to their lengths; none starts within CLEAR of `clear_of`
    (a car there would start with the hero inside it)."""
    total = sum(loop_length(p) for p in loops.values())
    names = list(loops)
    shares = {n: loop_length(loops[n]) / total * count for n in names}
    per = {n: int(shares[n]) for n in names}
    for n in sorted(names, key=lambda n: shares[n] - per[n], reverse=True)[:count - sum(per.values())]:
        per[n] += 1
    out = []
    for n in names:
        pts = loops[n]
        for k in range(per[n]):
            start = (k * len(pts)) // per[n]
            while clear_of and math.dist(pts[start % len(pts)], clear_of) < CLEAR:
                start += 1
            out.append((n, k, start % len(pts)))
    return out


def _on_path(path, pts, start):
    """Where a mover on the loop `pts` (the object at `path`) starts from its point `start`, and
    the overrides that put it there."""
    here, ahead = pts[start], pts[(start + 1) % len(pts)]
    place = {"position": [round(here[0], 2), 0, round(here[1], 2)], "rotation": [0, round(_heading(here, ahead), 2), 0]}
    overrides = [{"path": "", "component": "SplinePathMover", "field": "path", "value": path}]
    if start:
        overrides.append({"path": "", "component": "SplinePathMover", "field": "startIndex",
                          "value": start})
    return place, overrides


def _path_object(name, pts):
    return {"name": name, "components": [
        {"type": "PathPoints", "points": [[round(x, 2), 0, round(z, 2)] for x, z in pts]}]}


def car_kinds(scene):
    """The cars of this scene's traffic, one generated prefab each: the police car and a
    traffic car in each paint, all reporting to the GamePlayManager."""
    gpm = {"path": "", "component": "Traffic", "field": "gpm", "value": scene_path(GPM)}
    def kind(name, prefab, paint=None):
        paints = [{"path": part, "component": "MeshRenderer", "field": "materials",
                   "value": [paint]} for part in ("Body", "Roof")] if paint else []
        return scene.prefab(f"GamePlay{name}", {"prefab": prefab, "overrides": [gpm, *paints]})
    police = kind("PoliceCar", "PoliceCar")
    return police, [kind(paint, "TrafficCar", paint) for paint in PAINTS]


def _car(name, path, pts, start, kinds, paint_index):
    police, painted = kinds
    prefab = police if paint_index % 9 == 4 else painted[paint_index % len(PAINTS)]
    place, on_path = _on_path(path, pts, start)
    return {"prefab": prefab, "name": name, **place, "overrides": on_path}


def walker_places(count, loops):
    """(loop index, first point) for `count` walkers, spread round the sidewalk loops."""
    out = []
    for i in range(count):
        pts = loops[i % len(loops)]
        k = i // len(loops)
        rounds = (count + len(loops) - 1) // len(loops)
        start = (k * len(pts)) // rounds + (i * 3) % 5
        out.append((i % len(loops), start % len(pts)))
    return out


def _walker(name, i, path, pts, start):
    shirt, trousers = CLOTHES[i % len(CLOTHES)]
    place, on_path = _on_path(path, pts, start)
    return {"prefab": "StreetWalker", "name": name, **place,
            "overrides": [
                *on_path,
                {"path": "", "component": "SplinePathMover", "field": "speed",
                 "value": round(1.2 + 0.1 * (i % 4), 2)},
                {"path": "", "component": "HumanoidBody", "field": "shirt",
                 "value": {"color": shirt}},
                {"path": "", "component": "HumanoidBody", "field": "trousers",
                 "value": {"color": trousers}}]}


def _arrow_board(prefix, name, x, z, yaw):
    """Three chevrons lit one after another, pointing drivers round a corner."""
    chevrons = [{"name": f"Arrow{i}", "position": [-0.9 + 0.9 * i, 0, 0], "rotation": [0, 0, -90],
                 "scale": [0.5, 0.6, 0.1],
                 "components": [{"type": "MeshRenderer", "mesh": "cone", "castShadows": False,
                                 "materials": [{"color": "#ffb020", "emissive": "#ff9000"}]}]}
                for i in range(3)]
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "children": [
        {"name": "Post", "position": [0, 1, 0], "scale": [0.12, 1, 0.12],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "materials": ["Metal"]}]},
        {"name": "Board", "position": [0, 2.4, 0], "scale": [3, 1, 0.1],
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"color": "#202020"}]}]},
        {"name": "Chevrons", "position": [0, 2.4, -0.08], "children": chevrons,
         "components": [{"type": "DirectionArrowAnim", "interval": 0.7,
                         "Arrows": [f"{prefix}{name}/Chevrons/Arrow{i}" for i in range(3)]}]},
    ]}


def _helicopter(prefix):
    """A police helicopter circling the skyscraper's top."""
    centre = {"name": "HeliCentre", "position": [40, 140, -40]}
    body = {"name": "Helicopter", "position": [40, 140, -100], "children": [
        {"name": "Hull", "scale": [1.6, 1.4, 3.6],
         "components": [{"type": "MeshRenderer", "mesh": "capsule",
                         "materials": [{"color": "#1b2a66", "smoothness": 0.6}]}]},
        {"name": "Tail", "position": [0, 0.3, -3], "scale": [0.3, 0.3, 3],
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"color": "#1b2a66"}]}]},
        {"name": "Rotor", "position": [0, 1.1, 0], "scale": [8, 0.05, 0.4],
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["Metal"]},
                        {"type": "ConstantMotion", "angularVelocity": [0, 900, 0]}]},
        ],
        "components": [{"type": "RotateAround", "target": f"{prefix}HeliCentre", "speedMod": 0.6}]}
    return [centre, body]


def level_traffic(level, start, kinds, prefix, cars=CARS_PER_LEVEL, walkers=WALKERS_PER_LEVEL):
    """The "Traffic" object of a level's root: `cars` cars on the roads round the blocks nearest
    the level's start (x, z) and `walkers` pedestrians on their sidewalks, with the loops they
    follow under "Paths". `kinds`: the car prefabs (car_kinds); `prefix`: the path of this
    object in the file it goes into."""
    loops = {name: lane_loop(j) for name, j in level_loops(level, start)}
    walks = {}
    for b in blocks_near(*start):
        walks["Walk" + f"{b[0]}_{b[2]}".replace("-", "m")] = lane_loop(block(*b, True), WALK_OFFSET)
    paths = {**loops, **walks}
    kids = [{"name": "Paths", "children": [_path_object(n, pts) for n, pts in paths.items()]}]
    at = lambda name: f"{prefix}Paths/{name}"
    for i, (route, k, first) in enumerate(car_places(loops, cars, start)):
        kids.append(_car(f"{route}Car{k}", at(route), loops[route], first, kinds, i + level))
    walk_names = list(walks)
    for i, (w, first) in enumerate(walker_places(walkers, list(walks.values()))):
        kids.append(_walker(f"Walker{i}", i + level, at(walk_names[w]), walks[walk_names[w]], first))
    return {"name": "Traffic", "children": kids}


def scenery(prefix):
    """The "StreetScenery" object: arrow boards at corners, a helicopter circling the tower.
    `prefix` is the path of its children in the file it goes into."""
    kids = [_arrow_board(prefix, "ArrowBoardMall", -86.5, -153.5, 45),
            _arrow_board(prefix, "ArrowBoardBridge", 8.5, -6.5, 0),
            _arrow_board(prefix, "ArrowBoardDowntown", 153.5, -6.5, -45)]
    kids += _helicopter(prefix)
    return {"name": "StreetScenery", "children": kids}


def build(scene):
    """Each level's traffic under its root; the scenery in the traffic part.
    Runs after the levels module, which makes the level roots."""
    kinds = car_kinds(scene)
    for row in scene.table.levels:
        x, z = row["start"]["position"]
        n = row["level"]
        # Built when the level is shown: the other nine levels' traffic costs the load nothing.
        traffic = scene.prefab(f"GamePlayLevel{n}Traffic", level_traffic(n, (x, z), kinds, ""))
        scene.level(n).setdefault("components", []).append(
            {"type": "PrefabOnAwake", "prefab": traffic})
    scene.part("GamePlayTraffic", "Traffic").add(scenery("StreetScenery/"))
