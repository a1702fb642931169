"""The traffic (content/prefabs/GamePlayTraffic.json): cars on loops of waypoints around
blocks, driving on the right-hand lane, and the car parked by level 9's start. Every car is
an instance of content/prefabs/Car.json."""

from .objects import instance, obj

LOOPS = {
    "Route1": [(-3, -3), (-40, -3), (-77, -3), (-77, -40), (-77, -77), (-40, -77), (-3, -77),
               (-3, -40)],
    "Route2": [(83, -157), (120, -157), (157, -157), (157, -120), (157, -83), (120, -83),
               (83, -83), (83, -120)],
}


def paint(material):
    """Overrides giving a car its body colour."""
    return [(part, "MeshRenderer", "materials", [material]) for part in ("Body", "Roof")]


def car(name, pos, yaw, material=None, route=None, **kw):
    comps = None
    if route:
        comps = [{"type": "SplinePathMover", "speed": 9, "loop": True,
                  "waypoints": [f"{route}/P{i}" for i in range(len(LOOPS[route]))]}]
    return instance("Car", name, pos, (0, yaw, 0), None, paint(material) if material else None,
                    comps, **kw)


def build(scene):
    traffic = scene.part("GamePlayTraffic", "Traffic")
    for route, points in LOOPS.items():
        traffic.add(obj(route, children=[obj(f"P{i}", (x, 0, z)) for i, (x, z) in
                                         enumerate(points)]))
    traffic.add(
        car("Taxi", (-3, 0, -40), 0, "CarYellow", route="Route1"),
        car("RedCar", (120, 0, -157), 90, route="Route2"),  # the prefab's own red
        # Parked by level 9's start, for the drive to the estate.
        car("ParkedCar", (7.5, 0, -188), 0, {"color": "#1c1f26", "smoothness": 0.7}))
