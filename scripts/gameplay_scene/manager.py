"""The level's controller (GameManager: GamePlayManager and LevelManager, every reference
set), the sun, the cameras, the music and the shared sounds."""

import math

from .hero import arrow
from .objects import GPM, obj

SKY = {"skyColor": "#4d8fe0", "horizonColor": "#cfe0ef", "fogDensity": 0.0025, "farClip": 900}


def game_manager(table):
    numbers = table.numbers()
    accident = table.row_where(lambda r: r["opening"]["kind"] == "Accident",
                               "opening with the accident")["level"]
    cut = {row["level"]: table.has_cut_scene(row) for row in table.levels}
    return obj(GPM, tag="GameController", comps=[
        {"type": "GamePlayManager", "player": "Hero", "patinet": "Hero/Patient",
         "mainCam": "MainCamera", "carCam": "CarCamera", "mainCanvas": "Canvas",
         "playerControls": "Canvas/PlayerControls", "carControls": "Canvas/CarControls",
         "pausePanel": "Panels/Pause", "levelFailPanel": "Panels/Fail",
         "levelCompletePanel": "Panels/Complete", "confirmPanel": "Panels/Confirm",
         "rateUsPanel": "Panels/Rate", "tutorialPanel": "Panels/Tutorial",
         "loadingPanel": "Panels/Loading", "lm": GPM, "time": f"Levels/Level{numbers[0]}/Timer",
         "dialogScript": "DialogCanvas/Dialog", "rewardText": "Panels/Fail/Card/RewardText",
         "failReason": "Panels/Fail/Card/Reason", "completeStats": "Panels/Complete/Card/Stats",
         "nextBtn": "Panels/Complete/Card/Next", "arrow": ["Hero/Arrow", "CarCamera/Arrow"],
         "screenFader": "ScreenFader", "sprintBtn": "Canvas/PlayerControls/Sprint",
         "lavitateBtn": "Canvas/PlayerControls/Power", "punchBtn": "Canvas/PlayerControls/Punch",
         "headRings": "Hero/Hips/Spine/Chest/Head/HeadRings",
         "crashSound": "Sounds/Crash", "shortScreamSound": "Sounds/Scream",
         "accidentSound": [f"Levels/Level{accident}/Accident{i}" for i in (1, 2, 3)],
         "enterCarBtn": "Canvas/PlayerControls/EnterCar",
         "exitCarBtn": "Canvas/CarControls/ExitCar"},
        {"type": "LevelManager", "gpm": GPM,
         "levels": [f"Levels/Level{n}" for n in numbers],
         "startingPoints": [f"Starts/Start{n}" for n in numbers],
         "CutScenes": [f"Levels/Level{r['level']}/Cut{r['level']}"
                       if table.has_cut_scene_object(r) else None for r in table.levels],
         "CutScenesCam": [f"Levels/Level{n}/CutCam{n}" if cut[n] else None for n in numbers]},
    ])


def debris(i, count=4, radius=1.9):
    """A chip of rubble circling the marker (RotateAroundBlackHole), each at its own height and
    pace."""
    a = 6.2832 * i / count
    return obj(f"Debris{i}", (radius * math.cos(a), 0.35 * (i % 3 - 1), radius * math.sin(a)),
               (17 * i, 41 * i, 0), (0.22, 0.16, 0.2), comps=[
        {"type": "MeshRenderer", "mesh": "box", "castShadows": False,
         "materials": [{"color": "#3a3046", "emissive": "#2a1050"}]},
        {"type": "RotateAroundBlackHole", "Target": "MainCamera/BlackHole", "Speed": 150 + 40 * i}])


def black_hole():
    """The power's marker: a dark core in a swirl with rubble circling it, carried with the
    view; the power shows it and places it where it draws the seized object."""
    return obj("BlackHole", active=False, children=[
        obj("Core", scale=(0.9, 0.9, 0.9), comps=[
            {"type": "MeshRenderer", "mesh": "sphere", "castShadows": False,
             "materials": [{"color": "#05040a", "emissive": "#1a0830", "smoothness": 0.9}]}]),
        obj("Swirl", comps=[{
            "type": "ParticleSystem", "shape": "Sphere", "shapeRadius": 1.6, "rateOverTime": 30,
            "lifetime": [0.6, 0.9], "speed": [-2.4, -1.6], "size": [0.25, 0.45],
            "sizeOverLifetime": [1, 0.2], "sprite": "Soft", "additive": True,
            "colorOverLifetime": ["#8a4dff00", "#b07cffd0", "#2a0a6000"]}])]
        + [debris(i) for i in range(4)])


# The hero's actions, each by HeroSounds' field, its source's name and clip.
HERO_SOUNDS = [("punchSound", "Punch", "punch"), ("hitSound", "Hit", "hit"),
               ("seizeSound", "Seize", "seize"), ("carrySound", "Carry", "hum"),
               ("throwSound", "Throw", "throw"), ("takeOffSound", "TakeOff", "takeoff"),
               ("landingSound", "Landing", "landing"), ("footstepSound", "Footstep", "footstep"),
               ("doorSound", "Door", "door")]


def sounds():
    clips = {"Click": "click", "Death": "death", "Swish": "swish", "Crash": "crash",
             "Scream": "scream"}
    clips.update({name: clip for _, name, clip in HERO_SOUNDS})
    hero = {"type": "HeroSounds", "gpm": GPM}
    hero.update({field: f"Sounds/{name}" for field, name, _ in HERO_SOUNDS})

    def source(clip):
        return {"type": "AudioSource", "clip": clip, **({"loop": True} if clip == "hum" else {})}
    clicks = {"Click": [{"type": "ButtonClicks"}]}  # every button's click
    return obj("Sounds", comps=[hero], children=[obj(k, comps=[source(v)] + clicks.get(k, []))
                                                 for k, v in clips.items()])


def music():
    """Comes first: when the menus' music keeper came along, this copy steps aside before the
    controller looks for the music by its tag."""
    return obj("Music", tag="Music", comps=[
        {"type": "BgSoundController"},
        {"type": "AudioSource", "clip": "music", "loop": True, "playOnAwake": True,
         "volume": 0.5, "music": True}])


def car_arrow():
    """The direction arrow while the hero drives (his own rides hidden in the car): in the
    driver's view, above the car. Hidden until a level that is driven shows it (enemies point
    only the first arrow, so elsewhere it would point nowhere)."""
    a = arrow("Canvas/CarControls/Distance")
    a["position"] = [0, 0.9, 4.5]
    a["active"] = False
    return a


XY_SPEED = round(180 / (30 * 0.1 * 1280), 5)


def build(scene):
    scene.add(
        music(),
        game_manager(scene.table),
        obj("Sun", (0, 80, 0), (42, 118, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#fff2dc", "intensity": 1.05,
             "shadows": True}]),
        obj("MainCamera", (-120, 3.5, -168), (14, 0, 0), tag="MainCamera", comps=[
            dict({"type": "Camera", "fieldOfView": 55, "depth": 0}, **SKY),
            # The aim ray, and so the power's reach, runs 13 m past the hero: well beyond an
            # enemy's 3.6 m notice, so a touch player seizes before he is seen.
            {"type": "OrbitCam", "gpm": GPM, "target": "Hero/CameraTarget", "distance": 7,
             "range": 7 + 13, "aimMark": "Canvas/PlayerControls/AimMark",
             # A drag adds gain x axis to a velocity that keeps 29/30 a frame, so the view
             # turns 30 x gain x (the drag's axis total); the touch area and the mouse give
             # 0.1 a pixel: a swipe across the 1280-pixel screen turns half a turn.
             "xSpeed": XY_SPEED, "ySpeed": XY_SPEED},
            {"type": "AudioListener"}], children=[black_hole()]),
        # Above any scripted scene's camera: the driver's view wins whenever he drives.
        obj("CarCamera", active=False, comps=[
            dict({"type": "Camera", "fieldOfView": 60, "depth": 2}, **SKY),
            {"type": "CarCamera", "distance": 8, "height": 3}], children=[car_arrow()]),
        sounds())
