"""The hero: an instance of content/prefabs/Hero1.json (rig, capsule, animator, ragdoll) with
the player's controller, the gameplay pieces it carries, and the four heroes' looks, of which
it wears the one chosen in the hero selection."""

import json
from pathlib import Path

from .objects import mesh, obj, instance

PREFABS = Path(__file__).resolve().parents[2] / "content" / "prefabs"

HEAD = "Hips/Spine/Chest/Head"
RIGHT_HAND = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"
START = (-120, 0, -162)  # where the scene puts the hero before a level places it


def head_rings():
    return obj("HeadRings", (0, 0.35, 0), active=False, parent=HEAD, comps=[{
        "type": "ParticleSystem", "shape": "Point", "rateOverTime": 2.5,
        "lifetime": [1.2, 1.2], "speed": [0, 0], "size": [0.7, 0.7],
        "sizeOverLifetime": [0.6, 3.2], "sprite": "Ring", "alignment": "Horizontal",
        "additive": True, "colorOverLifetime": ["#9af0ff00", "#7ad8ffff", "#3a70ff00"]}])


def speed_lines():
    return obj("SpeedLines", (0, 1.2, 0), active=False, comps=[{
        "type": "ParticleSystem", "shape": "Sphere", "shapeRadius": 1.6, "rateOverTime": 40,
        "lifetime": [0.25, 0.4], "speed": [0, 0.5], "size": [0.08, 0.12], "sprite": "Spark",
        "alignment": "Velocity", "worldSpace": False,
        "colorOverLifetime": ["#ffffff00", "#bfe8ffcc", "#ffffff00"]}])


def arrow(distance_text="Canvas/PlayerControls/Distance"):
    gold = {"color": "#ffd84a", "emissive": "#806010"}
    return obj("Arrow", (0, 2.7, 0), children=[
        obj("Head", (0, 0, 0.35), (90, 0, 0), (0.35, 0.5, 0.35), [mesh("cone", gold, shadows=False)]),
        obj("Tail", (0, 0, -0.05), (90, 0, 0), (0.14, 0.3, 0.14),
            [mesh("cylinder", gold, shadows=False)]),
    ], comps=[{"type": "MyLookAt", "distTxt": distance_text}])


def looks():
    """The four heroes' bodies, worn by the hero's rig one at a time: LoadPlayer shows the one
    chosen in the hero selection. Each is dressed as its prefab (content/prefabs/Hero<k>.json)."""
    out = []
    for k in range(1, 5):
        root = json.loads((PREFABS / f"Hero{k}.json").read_text())["root"]
        body = next(c for c in root["components"] if c["type"] == "HumanoidBody")
        out.append(obj(f"Hero{k}", active=False, comps=[dict(body, rig="Hero")]))
    return obj("Looks", children=out)


def build(scene):
    scene.add(instance("Hero1", "Hero", START, tag="Player", overrides=[
        ("", "HumanoidBody", "enabled", False),  # the body is one of the looks
    ], comps=[
        {"type": "LoadPlayer", "objectsToRender": [f"Hero/Looks/Hero{k}" for k in range(1, 5)]},
        {"type": "ThirdPersonController", "camera": "MainCamera", "speedEffect": "Hero/SpeedLines",
         "walkSpeed": 4, "sprintSpeed": 10, "flySpeed": 14, "flySprintSpeed": 32},
        {"type": "Player", "healthBar": "Canvas/PlayerControls/Health/Bar",
         "deathSound": "Sounds/Death", "swordSwosh": "Sounds/Swish"},
        {"type": "PlayerPowers", "gpm": "GameManager", "blackHole": "MainCamera/BlackHole"},
    ], children=[
        looks(),
        head_rings(),
        obj("Fist", (0, -0.06, 0), tag="punch", layer="IgnoreRaycast", parent=RIGHT_HAND,
            comps=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.14}]),
        instance("Casualty", "Patient", (0, 1.1, 0.35), (0, 90, 80), active=False),
        speed_lines(),
        arrow(),
        # The orbit camera looks at this point from 7 m behind, and its aim test (a 10 m ray
        # along the view) must pass the hero to reach what lies ahead: just above his head,
        # the ray clears him up to a downward pitch of about 50 degrees.
        obj("CameraTarget", (0, 2.0, 0)),
    ]))
