"""The president's drive: the level whose row in content/config/levels.json has a "drive".

- `Traffic/PlayerCar`: the player's car (chosen in the vehicle selection) parked by the level's
  start: the large car for vehicle 1, the small one otherwise (SelectVehicle). Both are "Traffic"
  cars standing still, so the hero gets in as into any traffic car. Each has the president's
  seat (`Passenger`): his figure in the back (`President`) shows once the greeting is hidden.
- Under that level's root (`Levels/Level<n>`):
  - `Greeting`: the opening, the president waiting at his car (tagged "sno") and a camera
    turning over them. `Welcome`, a destination tagged "Enemy" round the president, sees him
    at once and shows the driver's direction arrow (`CarCamera/Arrow`, hidden in the levels
    that are not driven); the screen fades at 5 s and at 6.2 s the greeting is hidden (he has
    got in), the briefing opens with the level's own text and the route's first stop takes the
    arrows.
  - The route's stops (`Turn<i>`, tagged "sno"): reaching one with the president aboard holds
    the car through a fade and then shows the next stop, the last one showing the finish.
  - `Finish` at the estate's gate: the car driven by the hero (tagged "Player" while he drives)
    with the president in it stops there and the level is won 1.2 s later. Its `EndZone`, the
    estate's lawn behind the gate (`Obstacles`, tagged "End"), shows with it: that car driven
    onto the lawn past the gate wins the level 3 s later. Neither takes the hero on foot or in
    another car.
  - `RoadWorks`: barriers on the drive (`Obstacles`, tagged "obstacle"): touching one stops the
    car, blinks the barrier and loses the level 3 s later; and a boom swinging down across a lane
    (`Boom<i>`, whose arm also stops where it struck).
"""

from .levels import cut_camera
from .objects import GPM, instance, mesh, obj, scene_path


# The player's car (chosen in the vehicle selection): the large car for vehicle 1, the small one
# otherwise (SelectVehicle).
PLAYER_CARS = {"LargeCar": "LuxurySaloon", "SmallCar": "VederAdidOziza"}

BARRIER = {"color": "#ff7a1a", "smoothness": 0.3}
WARNING = {"color": "#ff2020", "emissive": "#ff1010"}
STRIPE = {"color": "#f4f4f4"}


def _xz(p, y=0):
    return (p[0], y, p[1])


def _trigger(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": list(size)}
    if center:
        c["center"] = list(center)
    return c


# Where the president sits in each car: the back seat on the kerb side, under its cabin's roof.
SEATS = {"LargeCar": (0.45, 0.9, -1.0), "SmallCar": (0.4, 1.0, -0.6)}
SUIT = {"color": "#1c2233", "smoothness": 0.3}


def seated_president(seat):
    """The president's figure on his seat, hidden until he gets in."""
    return obj("President", seat, active=False, children=[
        obj("Body", (0, 0.25, 0), None, (0.42, 0.3, 0.3), [mesh("capsule", SUIT)]),
        obj("Head", (0, 0.62, 0), None, (0.22, 0.24, 0.22), [mesh("sphere", "Skin")]),
        obj("Hair", (0, 0.7, -0.02), None, (0.23, 0.12, 0.23),
            [mesh("sphere", {"color": "#b9b9b9"})])])


def player_car(car, waiting):
    cars = [instance(prefab, name, tag="Traffic", comps=[
        {"type": "Traffic", "gpm": scene_path(GPM), "explosion": f"PlayerCar/{name}/Explosion"},
        {"type": "Passenger", "rider": f"PlayerCar/{name}/President", "waiting": waiting}],
        children=[instance("Explosion"), seated_president(SEATS[name])])
        for name, prefab in PLAYER_CARS.items()]
    return obj("PlayerCar", _xz(car["position"]), (0, car["yaw"], 0), comps=[
        {"type": "SelectVehicle", "largeCar": "PlayerCar/LargeCar",
         "smallCar": "PlayerCar/SmallCar"}], children=cars)


def greeting(n, drive, at):
    """The president at his car with the opening's camera, and the destination that sees him
    there and opens the briefing."""
    p = drive["president"]
    president = instance("President", "President", _xz(p["position"]), (0, p["yaw"], 0),
                         tag="sno", overrides=[("", "Animator", "graph", "Waiting")])
    cx, cz = drive["car"]["position"]
    scene = obj("Greeting", children=[president, cut_camera(n, cx, 0, cz, radius=13, height=5)])
    first = f"{at}Turn0" if drive["via"] else f"{at}Finish"
    # The destination's own place stands above the president, so the hero's arrow (over his
    # head) never comes within the 2 m that would hide it while it points here.
    welcome = obj("Welcome", _xz(p["position"], 6), tag="Enemy", layer="IgnoreRaycast", comps=[
        _trigger((1.6, 3, 1.6), (0, -4.5, 0)),
        {"type": "DestinationPoint", "gpm": scene_path(GPM), "cam": f"{at}Greeting",
         "patient": scene_path("CarCamera/Arrow"), "nextDestination": first}])
    return [scene, welcome]


def route(drive, at):
    """The stops of the route, each shown by the one before, and the finish after the last with
    the end zone behind it. Each takes only the car the president rides in."""
    stops = []
    for i, (x, z) in enumerate(drive["via"]):
        after = f"{at}Turn{i + 1}" if i + 1 < len(drive["via"]) else f"{at}Finish"
        stops.append(obj(f"Turn{i}", (x, 1.5, z), tag="sno", layer="IgnoreRaycast", active=False,
                         comps=[_trigger((12, 3, 12)),
                                {"type": "DestinationPoint", "gpm": scene_path(GPM),
                                 "sceneToShow": after, "needsPassenger": True}]))
    f, e = drive["finish"], drive["endZone"]
    fx, fz = f["position"]
    ex, ez = e["position"]
    end_zone = obj("EndZone", (ex - fx, 0, ez - fz), tag="End", layer="IgnoreRaycast", comps=[
        _trigger(e["size"]),
        {"type": "Obstacles", "gpm": scene_path(GPM), "needsPassenger": True}])
    stops.append(obj("Finish", _xz(f["position"], 1.5), tag="Finish", layer="IgnoreRaycast",
                     active=False, children=[end_zone],
                     comps=[_trigger(f["size"]),
                            {"type": "DestinationPoint", "gpm": scene_path(GPM),
                             "needsPassenger": True}]))
    return stops


def road_works(drive):
    """The barriers and booms on the drive."""
    kids = []
    for b in drive["obstacles"]:
        w, h, d = b["size"]
        kids.append(obj(b["name"], _xz(b["position"], h / 2), (0, b.get("yaw", 0), 0), (w, h, d),
                        tag="obstacle", comps=[
                            mesh("box", BARRIER), _trigger((1, 1.2, 1.6)),
                            {"type": "Obstacles", "gpm": scene_path(GPM),
                             "materialToRender": WARNING}],
                        children=[obj("Stripe", (0, 0.1, 0), None, (1.01, 0.25, 1.02),
                                      [mesh("box", STRIPE)])]))
    for b in drive.get("booms", []):
        kids.append(boom(b))
    return obj("RoadWorks", children=kids)


def boom(b):
    """A boom barrier that swings down across a lane and up again on a 6 s rhythm (the
    "BoomSweep" graph): up for 2 s, down for 1 s, lying across the lane for 2 s, up for 1 s. A
    car it touches stops it where it is."""
    length = b["length"]
    arm = obj("Arm", (0, 0, length / 2), scale=(0.2, 0.2, length), tag="obstacle", comps=[
        mesh("box", {"color": "#f4f4f4", "pattern": "stripes", "patternColor": "#d62828",
                     "patternScale": [0.8, 0.8]}),
        _trigger((6, 6, 1)),
        {"type": "Obstacles", "gpm": scene_path(GPM), "materialToRender": WARNING,
         "isAnimator": True}])
    return obj(b["name"], _xz(b["position"]), (0, b.get("yaw", 0), 0),
               comps=[{"type": "Animator", "graph": "BoomSweep"}], children=[
                   obj("Post", (0, 0.6, -0.3), scale=(0.4, 1.2, 0.4),
                       comps=[mesh("box", "Metal"), {"type": "BoxCollider"}]),
                   obj("Hinge", (0, 1.05, 0), children=[arm])])


def build(scene):
    """Runs after the levels module (the level roots) and the traffic module (its part)."""
    row = scene.table.row_where(lambda r: "drive" in r, 'with a "drive"')
    n, drive = row["level"], row["drive"]
    at = scene_path(f"Levels/Level{n}/")
    scene.level(n).setdefault("children", []).extend(
        greeting(n, drive, at) + route(drive, at) + [road_works(drive)])
    scene.part("GamePlayTraffic", "Traffic").add(player_car(drive["car"], f"{at}Greeting"))
