"""The traffic (content/prefabs/GamePlayTraffic.json): cars on loops of waypoints around
blocks, driving on the right-hand lane, and the player's car parked by level 9's start. The
traffic cars are instances of content/prefabs/Car.json; the player's car is the one chosen in
the vehicle selection."""

from .objects import GPM, instance, obj, scene_path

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
        player_car())


# The player's car (chosen in the vehicle selection), parked by level 9's start for the drive to
# the estate: the large car for vehicle 1, the small one otherwise (SelectVehicle).
PLAYER_CARS = {"LargeCar": "LuxurySaloon", "SmallCar": "VederAdidOziza"}


def player_car():
    cars = [instance(prefab, name, comps=[
        {"type": "Traffic", "gpm": scene_path(GPM), "explosion": f"PlayerCar/{name}/Explosion"}],
        children=[instance("Explosion")]) for name, prefab in PLAYER_CARS.items()]
    return obj("PlayerCar", (7.5, 0, -188), comps=[
        {"type": "SelectVehicle", "largeCar": "PlayerCar/LargeCar",
         "smallCar": "PlayerCar/SmallCar"}], children=cars)
