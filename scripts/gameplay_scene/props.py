"""The physical props of the levels at the places that have them, each where its level's story
has it (the table in docs/gameplay_scene.md), and the props demo scene (content/scenes/PropsDemo.json) for what no
level uses. The props are hand-written prefabs: `EscapeVan` (a rammed "Vehicle" with its
health bar), `HangingCrate` (a crate on a chain whose links fail the level when they break),
`SwingPole` (a gate arm opening and closing on a rhythm, lifted for good by the hero's touch)
and `GarbageTruck`; the pulsing lights are `ScalingObject`s on plain meshes.

The demo is driven: the player steers a ram car (the keyboard or a game controller) into a
rammed "Vehicle" and an "Enemy" vehicle, through a swinging gate, against crates held by their
height over the "ground" dock (GroundCollision), past a garbage truck that makes its whole
collection and sends its civilian back on its own (the "GarbageRound" graph calls the truck's
steps)."""

from .objects import GPM, instance, mesh, obj, scene_path, solid

WIRED = [("", "CarHealth", "gpm", scene_path(GPM))]


def beacon(name, pos, color, size=0.45, speed=0.8):
    """A light that pulses in size (from 3x its size down to 1x, then between 1x and 2x)."""
    return obj(name, pos, scale=(size, size, size), comps=[
        mesh("sphere", {"color": color, "emissive": color, "unlit": True}, shadows=False),
        {"type": "ScalingObject", "speed": speed}])


def neon_sign():
    """Level 2, downtown: the gangster's bar sign pulses over the sidewalk."""
    return [obj("NeonSign", (106, 0, 9.2), children=[
        solid("Post", (0, 2, 0), (0.2, 4, 0.2), "Metal"),
        solid("Board", (0, 4.6, 0), (3, 1.2, 0.2), {"color": "#1b1b24"}, collider=False),
        beacon("Glow", (0, 4.6, -0.3), "#ff3ab0", size=0.5)])]


def bridge_crate():
    """Level 3, the central bridge: at its south end a crate hangs on a chain from a davit
    beside the deck, over the river. A chain link that breaks (the crate carried off with the
    power, or hit hard) fails the level."""
    return [instance("HangingCrate", "HangingCrate", (-10.3, 6.5, 33), (0, 180, 0))]


# A car's front bumper that counts as the player's car when it rams a vehicle.
RAM_BAR = obj("RamBar", (0, 0.65, 2.32), scale=(2.1, 0.4, 0.3), tag="playerCar",
              comps=[mesh("box", "Tyre"), {"type": "BoxCollider"}])


def police_yard():
    """Level 4, the police station: the terrorists' escape van waits in the yard behind its
    gate; a patrol car with a ram bar stands on the avenue. The hero may drive it to stop the
    van, but four rams wreck the van, and the level with it."""
    patrol = instance("PoliceCar", "PatrolCar", (93.5, 0, -178), (0, 90, 0), overrides=[
        ("", "Traffic", "gpm", scene_path(GPM)), ("", "SplinePathMover", "moveOnStart", False)],
        children=[RAM_BAR])
    return [
        instance("SwingPole", "YardGate", (100, 0, -184)),
        instance("EscapeVan", "EscapeVan", (112, 0, -178), (0, -90, 0), overrides=WIRED),
        patrol,
    ]


def hospital_gate():
    """Level 5, the hospital: the ambulance drive's gate swings open and shut, and lifts for the
    hero."""
    return [instance("SwingPole", "HospitalGate", (190, 0, 181), (0, 90, 0))]


def helipad_lights():
    """Level 6, the skyscraper: the helipad's corner lights pulse for the leader's escape."""
    x, z, y = 40, -40, 161.3
    return [obj("HelipadLights", children=[
        beacon(f"Light{i}", (x + dx, y, z + dz), "#ff5030")
        for i, (dx, dz) in enumerate(((-5, -5), (5, -5), (-5, 5), (5, 5)))])]


def bank_street():
    """Level 7, the bank: the alarm light pulses over the cash machine."""
    return [beacon("AlarmLight", (-192, 3.4, 186.4), "#ff2020", size=0.35)]


def garbage_truck(row):
    """The level's garbage truck ("garbageTruck" in the level table): a robber thrown onto it
    costs 3 s (walking robbers go round it)."""
    at = row["garbageTruck"]
    x, z = at["position"]
    return instance("GarbageTruck", "GarbageTruck", (x, 0, z), (0, at["yaw"], 0),
                    overrides=[("", "GarbageTruck", "gpm", scene_path(GPM))])


def hideout_gates():
    """Level 8, the gangsters' street: the yard gates of their hideout swing open and shut."""
    return [instance("SwingPole", f"HideoutGate{i}", (x, 0, 168), (0, 90, 0))
            for i, x in enumerate((-60, -20))]


# By the level's place in the level table.
PLACE_PROPS = {"Downtown": neon_sign, "CentralBridge": bridge_crate, "PoliceArea": police_yard,
               "Accident": hospital_gate, "SkyScraper": helipad_lights, "Bank": bank_street,
               "Gangsters": hideout_gates}


def demo_crates():
    """A dock whose top is the "ground" height, and crates with GroundCollision: those on the
    dock (at or above its top) are held still, those on the floor below it are loose."""
    crate = lambda name, pos, size: obj(name, pos, scale=(size, size, size), comps=[
        mesh("box", {"color": "#b07a3c"}), {"type": "BoxCollider"},
        {"type": "Rigidbody", "mass": 40}, {"type": "GroundCollision", "isControlled": True}])
    return [solid("Dock", (14, 0.75, -8), (8, 1.5, 8), "Curb"),
            obj("DockTop", (14, 1.5, -8), tag="ground"),
            crate("HeldCrate", (14, 2.01, -8), 1), crate("HeldCrate2", (14, 3.02, -8), 1),
            crate("LooseCrate", (9, 0.36, -8), 0.7), crate("LooseCrate2", (9, 1.07, -8), 0.7)]


def demo(scene):
    truck_round = [("", "Animator", "graph", "GarbageRound"),
                   ("", "GarbageTruck", "civilian", "Civilian")]
    objects = [
        solid("Floor", (0, -0.5, 0), (90, 1, 90), "Sidewalk"),
        obj("Sun", (0, 50, 0), (50, 30, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#fff2dc", "intensity": 1.1,
             "shadows": True}]),
        obj("MainCamera", (0, 4, -30), (12, 0, 0), comps=[
            {"type": "Camera", "fieldOfView": 55, "farClip": 300, "skyColor": "#4d8fe0",
             "horizonColor": "#cfe0ef"},
            {"type": "CarCamera", "car": "RamCar", "distance": 9, "height": 3.5},
            {"type": "AudioListener"}]),
        instance("Car", "RamCar", (0, 0, -22), tag="Player", overrides=[
            ("", "Rigidbody", "isKinematic", False), ("", "CarController", "enabled", True),
            ("", "CarController", "playerControlled", True)], children=[RAM_BAR]),
        instance("SwingPole", "Gate", (-3.2, 0, -12), (0, 90, 0)),
        instance("EscapeVan", "Vehicle", (-8, 0, 8), (0, 180, 0)),
        instance("EscapeVan", "EnemyVan", (0, 0, 12), (0, 180, 0), tag="Enemy", overrides=[
            ("HealthBar/Bar", "Slider", "fillColor", "#e8453cff")]),
        instance("GarbageTruck", "GarbageTruck", (-16, 0, -6), overrides=truck_round),
        instance("Civilian", "Civilian", (-15, 0, -12), comps=[
            {"type": "MyWayPoint", "path": "CivilianPath", "go": False, "speed": 1.4}]),
        obj("CivilianPath", children=[obj(f"Point{i}", (-15 + 3 * i, 0, -12 - 4 * i))
                                      for i in range(3)]),
    ] + demo_crates()
    scene.other_scene("PropsDemo", objects)


def build(scene):
    for row in scene.table.levels:
        n = row["level"]
        props = PLACE_PROPS.get(row["place"])
        kids = props() if props else []
        if "garbageTruck" in row:
            kids.append(garbage_truck(row))
        if kids:
            scene.level(n)["children"].append(obj("Props", children=kids))
    demo(scene)
