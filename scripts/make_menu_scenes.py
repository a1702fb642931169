#!/usr/bin/env python3
"""Writes the menu scenes: content/scenes/MainMenu.json, LevelSelection.json,
CharacterSelection.json, VehicleSelection.json and Selection.json (the garage).

The JSON is the content; this script keeps the five screens alike (one look,
one set of helpers). Run it after editing and commit both:
    python3 scripts/make_menu_scenes.py
`--check` only compares and exits 1 when a scene file is out of date.
"""

import json
import sys
from pathlib import Path

import scene_format
from gameplay_scene.table import Table
from scene_format import call, fill, mesh, rect, text

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"

BLUE, RED, GREEN, GREY, GOLD = "#2f7de1ff", "#e1562fff", "#2fb86aff", "#4a5566ff", "#e8a93aff"
INK = "#0b1420e6"
TITLE = "#ffd84aff"
# Touch targets: at 1280 x 720 one dp is about two canvas units, so 48 dp is 96; buttons
# side by side keep a thumb's gap (GAP, about 10 dp) between them.
TOUCH = 96
GAP = 20

# The missions' titles, in level order, from the level table (content/config/levels.json).
MISSIONS = [row["title"] for row in Table().levels]
HEROES = ["Skyguard", "Stormjay", "Crimson", "Volt"]
VEHICLES = ["LuxurySaloon", "VederAdidOziza"]  # prefab names: large car (1), small car (2)

# --- objects ---------------------------------------------------------------------


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    """scene_format.obj with the vectors kept as given: the menus' files are unrounded."""
    o = scene_format.obj(name, pos, rot, scale, comps, children, tag, active)
    for key, v in (("position", pos), ("rotation", rot), ("scale", scale)):
        if v is not None:
            o[key] = list(v)
    return o


def prefab(name, as_name, pos, rot=None, overrides=None, active=None):
    o = {"prefab": name, "name": as_name, "position": list(pos)}
    if rot is not None:
        o["rotation"] = list(rot)
    if overrides:
        o["overrides"] = overrides
    if active is not None:
        o["active"] = active
    return o


# --- interface -------------------------------------------------------------------


def label(name, anchor, pos, size, value, font=24, bold=False, color="#ffffffff",
          align="middleCenter", pivot=(0.5, 0.5)):
    return obj(name, comps=[rect(anchor, pivot, pos, size),
                            text(value, font, bold, align, color)])


def button(name, anchor, pos, size, color, caption, clicks, icon=None, font=34, shortcut=None,
           extra=None, active=None):
    """A rounded button with a caption and an optional icon on its left."""
    kids = []
    if icon:
        s = min(size[1] * 0.52, 56)
        kids.append(obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (26, 0), (s, s)),
                                       {"type": "Image", "icon": icon, "raycastTarget": False}]))
    cap_rect = fill() if not icon else {
        "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "anchoredPosition": [24, 0], "sizeDelta": [-48, 0]}
    if caption:
        kids.append(obj("Label", comps=[cap_rect, text(caption, font, True)]))
    b = {"type": "Button", "onClick": clicks}
    if shortcut:
        b["shortcut"] = shortcut
    comps = [rect(anchor, (0.5, 0.5), pos, size),
             {"type": "Image", "shape": "rounded", "cornerRadius": 22, "color": color,
              "borderWidth": 3, "borderColor": "#ffffff55"}, b]
    return obj(name, comps=comps + (extra or []), children=kids, active=active)


def round_button(name, anchor, pos, color, icon, clicks, size=TOUCH, shortcut=None,
                 caption=None):
    kids = [obj("Icon", comps=[fill(size * 0.24),
                               {"type": "Image", "icon": icon, "raycastTarget": False}])]
    if caption:
        kids.append(obj("Caption", comps=[rect((0.5, 1), (0.5, 0), (0, 4), (size + 60, 26)),
                                          text(caption, 20, True)]))
    b = {"type": "Button", "onClick": clicks}
    if shortcut:
        b["shortcut"] = shortcut
    return obj(name, comps=[rect(anchor, (0.5, 0.5), pos, (size, size)),
                            {"type": "Image", "shape": "ellipse", "color": color,
                             "borderWidth": 3, "borderColor": "#ffffff77"}, b],
               children=kids)


def top_bar(title, subtitle=None):
    """The title along the top of the clear area; its backdrop reaches up to the screen's
    edge, behind a banner. Narrow enough to leave the round back button at the left free."""
    kids = [obj("Backdrop", comps=[fill(bleed=True), {"type": "Image", "color": "#07101ab0",
                                                      "raycastTarget": False}]),
            label("Title", (0.5, 0), (0, 14), (720, 70), title, 54, True, TITLE,
                  pivot=(0.5, 0))]
    if subtitle:
        kids.append(label("Subtitle", (0.5, 0), (0, 84), (720, 30), subtitle, 22,
                          pivot=(0.5, 0)))
    return obj("TopBar", comps=[rect((0, 0), (0.5, 0), (0, 0), (0, 124), (1, 0))],
               children=kids)


def panel(name, title, body, buttons, accent=BLUE, size=(700, 400), active=False, extra=None):
    """A modal card over a dimmed screen; it swallows pointers aimed at what lies below."""
    kids = [label("Title", (0.5, 0), (0, 28), (size[0] - 40, 60), title, 44, True, TITLE,
                  pivot=(0.5, 0))]
    if body:
        kids.append(label("Body", (0.5, 0), (0, 104), (size[0] - 80, 130), body, 26,
                          pivot=(0.5, 0)))
    kids += (extra or []) + buttons
    return obj(name, active=active,
               comps=[fill(bleed=True), {"type": "Image", "color": "#03060acc"}],
               children=[obj("Card", comps=[
                   rect((0.5, 0.5), (0.5, 0.5), (0, 0), size),
                   {"type": "Image", "shape": "rounded", "cornerRadius": 28, "color": "#14202ef5",
                    "borderWidth": 4, "borderColor": accent}], children=kids)])


def panel_buttons(buttons, y=-64, width=250, back=None):
    """A row of buttons along a card's bottom: (name, caption, colour, clicks, icon). The one
    named `back` is also pressed by the back key (Escape, the controller's Back)."""
    gap = 30  # a thumb's gap and more
    total = len(buttons) * width + (len(buttons) - 1) * gap
    out = []
    for i, (name, caption, color, clicks, icon) in enumerate(buttons):
        x = -total / 2 + width / 2 + i * (width + gap)
        out.append(button(name, (0.5, 1), (x, y), (width, TOUCH), color, caption, clicks, icon,
                          shortcut="Cancel" if name == back else None))
    return out


def graphics_choice(path, x=0, y=45):
    """The renderer's quality level: a caption and the current choice over a button per
    level (480 x 146 units, centred at x, y in its card)."""
    levels = (("Low", "chooseLow"), ("Medium", "chooseMedium"), ("High", "chooseHigh"),
              ("Auto", "chooseAutomatic"))
    kids = [label("Caption", (0.5, 0), (-90, 0), (220, 40), "Graphics", 28, True, pivot=(0.5, 0)),
            label("Choice", (0.5, 0), (90, 0), (220, 40), "", 28, True, TITLE, pivot=(0.5, 0))]
    for i, (name, op) in enumerate(levels):
        kids.append(button(name, (0.5, 0), (-180 + i * 120, 98), (108, TOUCH), GREY, name,
                           [call(path, "QualityPicker", op)], font=22))
    return obj("Graphics", comps=[rect((0.5, 0.5), (0.5, 0.5), (x, y), (480, 146)),
                                  {"type": "QualityPicker", "label": path + "/Choice"}],
               children=kids)


def loading_overlay(name="Loading", tip="Suit up, hero."):
    return obj(name, active=False, comps=[fill(bleed=True),
                                          {"type": "Image", "color": "#05080cf5"}],
               children=[
                   obj("Label", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -20), (600, 90)),
                                       text("LOADING", 64, True, color=TITLE),
                                       {"type": "ScalingUI", "targetScale": 1.12,
                                        "targetTime": 0.5}]),
                   label("Tip", (0.5, 0.5), (0, 60), (900, 40), tip, 26)])


def reveal():
    """Each screen comes in from black in a third of a second (animators/MenuReveal.json)."""
    return obj("Reveal", comps=[{"type": "Canvas", "sortOrder": 5},
                                {"type": "Animator", "graph": "MenuReveal"}], children=[
        obj("Overlay", comps=[fill(), {"type": "Image", "color": "#05080cff",
                                       "raycastTarget": False}])])


def canvas(name, kids, order=0):
    """A canvas of the screen's titles and buttons: laid out in the clear area, out of a
    banner's band and a phone's notch."""
    return obj(name, comps=[{"type": "Canvas", "sortOrder": order, "area": "clearArea"}],
               children=kids)


# --- the stage -------------------------------------------------------------------


def skyline():
    """A low city behind the stage: a row of lit towers."""
    towers = []
    for i in range(17):
        x = -48 + i * 6
        h = 10 + (i * 37 % 23)
        mat = ["GlassTower", "ConcreteBuilding", "BrickBuilding", "PastelBuilding"][i % 4]
        towers.append(obj(f"Tower{i}", (x, h / 2, 40 + (i * 13 % 9)), None, (5, h, 5),
                          [mesh("box", mat)]))
    return obj("Skyline", children=towers)


def stage(with_pedestal=True, wall="#1d2b44"):
    kids = [
        obj("Floor", (0, -0.5, 0), None, (60, 1, 60),
            [mesh("box", {"color": "#2a3140", "smoothness": 0.6}), {"type": "BoxCollider"}]),
        skyline(),
        obj("Sun", (0, 40, 0), (40, 150, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#ffe9c8", "intensity": 0.85,
             "shadows": True}]),
        obj("KeyLight", (-3, 4, -4), comps=[
            {"type": "Light", "color": "#ffd9a8", "intensity": 2.2, "range": 14}]),
        obj("RimLight", (3, 3.5, 3), comps=[
            {"type": "Light", "color": "#7ac8ff", "intensity": 2.0, "range": 12}]),
    ]
    if with_pedestal:
        kids += [
            obj("Pedestal", (0, 0.15, 0), None, (3.6, 0.3, 3.6), [
                mesh("cylinder", {"color": "#3a4a66", "smoothness": 0.7}),
                {"type": "BoxCollider"}]),
            obj("PedestalRing", (0, 0.31, 0), None, (3.8, 0.02, 3.8), [
                mesh("cylinder", {"color": "#ffd84a", "emissive": "#a07a10"}, shadows=False)]),
        ]
    return obj("Stage", children=kids)


def camera(pos, rot, fov=45):
    return obj("MainCamera", pos, rot, tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": fov, "farClip": 200, "skyColor": "#24467a",
         "horizonColor": "#e8b98a"},
        {"type": "AudioListener"}])


def music():
    """The background music; the first scene's keeper stays, later copies remove themselves."""
    return obj("Music", tag="Music", comps=[
        {"type": "BgSoundController"},
        {"type": "AudioSource", "clip": "music", "loop": True, "playOnAwake": True,
         "volume": 0.5, "music": True}])


def sounds():
    return obj("Sounds", children=[obj("Click", comps=[{"type": "AudioSource", "clip": "click"},
                                                        {"type": "ButtonClicks"}])])


HERO_STILL = [{"path": "", "component": "Rigidbody", "field": "isKinematic", "value": True}]


# --- the screens -----------------------------------------------------------------

MM = "MenuManager"


def mm(op, arg=None):
    return call(MM, "MainMenu", op, arg)


def main_menu():
    sliders = ["Canvas/MusicCard/Music", "Panels/Sound/Card/Music"]

    def slider(name, pos, size, other):
        return obj(name, comps=[
            rect((0.5, 0.5), (0.5, 0.5), pos, size),
            {"type": "Slider", "value": 0.5, "handleSize": 40, "fillColor": "#ffd84aff",
             "onValueChanged": [call(other, "Slider", "setValue"), mm("handleMusic")]}])

    sp = lambda op: call("Panels/Sound", "SettingsPanel", op)  # noqa: E731

    def setting_row(name, caption, y, low, high, value, op):
        """A caption on the left of a slider, in the Settings card."""
        return [label(name + "Caption", (0.5, 0.5), (-380, y), (220, 40), caption, 26, True,
                      align="middleLeft"),
                obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (-130, y), (240, 48)),
                                 {"type": "Slider", "minValue": low, "maxValue": high,
                                  "value": value, "handleSize": 40, "fillColor": "#ffd84aff",
                                  "onValueChanged": [sp(op)]}])]

    promo = []
    for i, (caption, icon) in enumerate([("Sky Racer", "bolt"), ("Robo Smash", "fist"),
                                         ("City Rescue", "heart")]):
        promo.append(obj(f"Promo{i + 1}", comps=[
            rect((0, 0), (0, 0), (4 + i * 130, 40), (TOUCH, TOUCH)),
            {"type": "Image", "shape": "rounded", "cornerRadius": 22,
             "color": ["#7a4ae1ff", "#e1562fff", "#2fb8a0ff"][i], "borderWidth": 3,
             "borderColor": "#ffffff66"},
            {"type": "Button", "onClick": [call(MM, "Marketing", "marketingLink", i + 1)],
             "targetGraphic": f"Canvas/MoreGames/Promo{i + 1}/Icon"}],
            children=[obj("Icon", comps=[fill(24), {"type": "Image", "raycastTarget": False}]),
                      obj("Caption", comps=[rect((0.5, 1), (0.5, 0), (0, 4), (130, 24)),
                                            text(caption, 18, True)])]))
    ui = canvas("Canvas", [
        obj("Shade", comps=[dict(rect((0, 0), (0, 0), (0, 0), (620, 0), (0, 1)), bleed=True),
                            {"type": "Image", "color": "#07101a99", "raycastTarget": False}]),
        # The left column fits the clear area of the widest screens (21:9 under a banner,
        # about 570 units tall); more games stand on the right, under the round buttons.
        label("Title", (0, 0), (60, 20), (620, 100), "SKYGUARD", 92, True, TITLE, "middleLeft",
              (0, 0)),
        label("Subtitle", (0, 0), (64, 118), (620, 36), "The city needs a hero.", 28, False,
              "#ffffffff", "middleLeft", (0, 0)),
        button("Play", (0, 0), (270, 226), (420, 112), GREEN, "PLAY", [mm("toLevelSelection")],
               "play", 48, extra=[{"type": "ScalingUI", "targetScale": 1.06, "targetTime": 0.7}]),
        button("Heroes", (0, 0), (160, 350), (200, TOUCH), BLUE, "HEROES",
               [mm("toCharacterSelection")], "fist", 24),
        button("Vehicles", (0, 0), (380, 350), (200, TOUCH), BLUE, "CARS",
               [mm("toVehicleSelection")], "car", 24),
        button("Garage", (0, 0), (270, 466), (420, TOUCH), GREY, "GARAGE", [mm("toSelection")],
               "menu", 30),
        round_button("Rate", (1, 0), (-200, 70), GOLD, "star", [mm("RateUs")], caption="Rate"),
        round_button("SoundButton", (1, 0), (-320, 70), BLUE, "sound",
                     [call("Panels/Sound", "ActiveSwitch", "setActive", True)],
                     caption="Settings"),
        round_button("Exit", (1, 0), (-80, 70), RED, "exit", [mm("toggleExitScreen", True)],
                     caption="Quit"),
        obj("MusicCard", comps=[rect((1, 1), (1, 1), (-30, -30), (330, 110)),
                                {"type": "Image", "shape": "rounded", "cornerRadius": 20,
                                 "color": INK}], children=[
            obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (18, 0), (48, 48)),
                               {"type": "Image", "icon": "sound", "raycastTarget": False}]),
            label("Caption", (0, 0), (80, 8), (230, 30), "Music", 22, True, align="middleLeft",
                  pivot=(0, 0)),
            slider("Music", (32, 16), (220, 48), sliders[1])]),
        obj("MoreGames", comps=[rect((1, 0), (1, 0), (-30, 170), (360, 164)),
                                {"type": "Image", "color": "#00000000", "raycastTarget": False}],
            children=[label("Caption", (0, 0), (4, 0), (352, 30), "MORE GAMES", 22, True,
                            TITLE, "middleLeft", (0, 0))] + promo),
    ])
    panels = canvas("Panels", [
        panel("Sound", "Settings", None, panel_buttons([
            ("Done", "DONE", GREEN, [call("Panels/Sound", "ActiveSwitch", "setActive", False)],
             "check")], back="Done"), extra=[
            # Two columns, to fit the clear area of 21:9 under a banner: the sliders on the
            # left, the invert button and the graphics row on the right.
            label("Caption", (0.5, 0.5), (-380, -115), (220, 40), "Music volume", 26, True,
                  align="middleLeft"),
            slider("Music", (-130, -115), (240, 48), sliders[0]),
            *setting_row("Effects", "Effects volume", -45, 0, 1, 1, "handleEffects"),
            *setting_row("Look", "Look speed", 25, 0.25, 4, 1, "handleLook"),
            button("Invert", (0.5, 0.5), (250, -98), (360, TOUCH), GREY, "Invert look: OFF",
                   [sp("toggleInvert")], font=26),
            graphics_choice("Panels/Sound/Card/Graphics", 250, 39)], size=(1000, 500)),
        panel("Exit", "Leave Skyguard?", "The city will wait for your return.", panel_buttons([
            ("Yes", "QUIT", RED, [mm("YesExit")], "exit"),
            ("No", "STAY", GREEN, [mm("NoResumePlay")], "close")], back="No"), accent=RED),
        loading_overlay(tip="Tip: hold POWER on a car, then throw it at a robot."),
    ], order=2)
    panels["children"][0]["components"] += [
        {"type": "ActiveSwitch"},
        {"type": "SettingsPanel", "effectsSlider": "Panels/Sound/Card/Effects",
         "lookSlider": "Panels/Sound/Card/Look", "invertLabel": "Panels/Sound/Card/Invert/Label"}]
    panels["children"][1]["components"].append({"type": "MyTest"})
    manager = obj(MM, comps=[
        {"type": "MainMenu", "exitPanel": "Panels/Exit",
         "loading": "Panels/Loading", "musicSlider": sliders},
        {"type": "Marketing", "buttons": [f"Canvas/MoreGames/Promo{i}" for i in (1, 2, 3)],
         "icons": ["bolt", "fist", "heart"],
         "links": ["com.skyguard.skyracer", "com.skyguard.robosmash", "com.skyguard.cityrescue"]}])
    world = [
        stage(),
        prefab("Hero1", "Hero", (0, 0.3, 0), (0, 200, 0), HERO_STILL),
        prefab(VEHICLES[0], "Car", (3.6, 0, 2.8), (0, 235, 0)),
        camera((-1.6, 1.8, -7.2), (6, 0, 0), 42),
    ]
    return {"objects": [manager, *world, music(), sounds(), ui, panels, reveal()]}


LS = "LevelManager"
TILE_HEIGHT = 144  # two rows and the gap fit the clear area of 21:9 under a banner


def ls(op, arg=None):
    return call(LS, "LevelSelection", op, arg)


def level_selection():
    tiles = []
    for n in range(1, len(MISSIONS) + 1):
        col, row = (n - 1) % 5, (n - 1) // 5
        x, y = -440 + col * 220, (row - 0.5) * (TILE_HEIGHT + GAP)
        tiles.append(obj(f"Level{n}", comps=[
            rect((0.5, 0.5), (0.5, 0.5), (x, y), (196, TILE_HEIGHT)),
            {"type": "Image", "shape": "rounded", "cornerRadius": 24,
             "color": "#1f4f8cff" if n % 2 else "#23609eff", "borderWidth": 4,
             "borderColor": "#ffd84aaa"},
            {"type": "Button", "onClick": [ls("selectLevel", n)]}], children=[
            label("Number", (0.5, 0), (0, 6), (180, 80), str(n), 64, True, pivot=(0.5, 0)),
            label("Name", (0.5, 1), (0, -12), (184, 36), MISSIONS[n - 1], 20, True, TITLE,
                  pivot=(0.5, 1)),
            # Shown on a mission already won (its best time stored).
            obj("Finished", active=False, comps=[
                rect((1, 0), (1, 0), (-10, 10), (46, 46)),
                {"type": "Image", "shape": "ellipse", "color": GREEN, "borderWidth": 3,
                 "borderColor": "#ffffffcc", "raycastTarget": False}],
                children=[obj("Icon", comps=[fill(9), {"type": "Image", "icon": "check",
                                                       "raycastTarget": False}])]),
            obj("Lock", comps=[fill(), {"type": "Image", "shape": "rounded", "cornerRadius": 24,
                                        "color": "#05080cc8", "raycastTarget": False}],
                children=[obj("Icon", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -8), (72, 72)),
                                             {"type": "Image", "icon": "lock",
                                              "color": "#c8d0dcff", "raycastTarget": False}])]),
        ]))
    ui = canvas("Canvas", [
        top_bar("SELECT MISSION", "Open missions glow; finish one to open the next."),
        round_button("Back", (0, 0), (80, 62), GREY, "arrowLeft", [ls("toMainMenu")],
                     shortcut="Cancel"),
        # The tiles between the top bar and the bottom row, two rows about the middle.
        obj("Levels", comps=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "anchoredPosition": [0, 2], "sizeDelta": [0, -260]}],
            children=tiles),
        button("Heroes", (0.5, 1), (-140, -64), (250, TOUCH), BLUE, "HEROES",
               [ls("toCharacterSelection")], "fist", 30),
        button("Vehicles", (0.5, 1), (140, -64), (250, TOUCH), BLUE, "CARS",
               [ls("toVehicleSelection")], "car", 30),
        # Confirms the choice held in the game state; a tile already starts its level at once.
        button("SelectButton", (1, 1), (-140, -64), (240, TOUCH), GREEN, "PLAY",
               [ls("toGamePlay")], "play", 34),
    ])
    panels = canvas("Panels", [
        panel("LevelLocked", "Mission locked", "Finish the missions before it to open this one.",
              panel_buttons([("Ok", "OK", GREEN, [ls("toggleLockPanel", False)], "check")],
                            back="Ok"),
              accent=GOLD),
        panel("LoadFailed", "Mission not loaded",
              "This mission could not be loaded. Choose it again, or another one.",
              panel_buttons([("Ok", "OK", GREEN, [ls("toggleLoadFailedPanel", False)], "check")],
                            back="Ok"),
              accent=RED),
        loading_overlay(tip="Tip: a thrown car hits harder than a punch."),
    ], order=2)
    manager = obj(LS, comps=[{
        "type": "LevelSelection", "loading": "Panels/Loading",
        "levelLockedPanel": "Panels/LevelLocked", "loadFailedPanel": "Panels/LoadFailed",
        "locks": [f"Canvas/Levels/Level{n}/Lock" for n in range(1, len(MISSIONS) + 1)],
        "finishedMarks": [f"Canvas/Levels/Level{n}/Finished"
                          for n in range(1, len(MISSIONS) + 1)],
        "selectBtn": "Canvas/SelectButton"}])
    world = [stage(with_pedestal=False), camera((0, 6, -16), (12, 0, 0), 50)]
    return {"objects": [manager, *world, music(), sounds(), ui, panels, reveal()]}


CS = "CharacterManager"


def cs(op, arg=None):
    return call(CS, "CharacterSelection", op, arg)


def stage_controls(manager, component, select_caption="SELECT"):
    c = lambda op, arg=None: call(manager, component, op, arg)  # noqa: E731
    return [
        round_button("Back", (0, 0), (80, 62), GREY, "arrowLeft", [c("toMainMenu")],
                     shortcut="Cancel"),
        round_button("Prev", (0, 0.5), (150, 20), BLUE, "arrowLeft", [c("prevCar")], size=120),
        round_button("Next", (1, 0.5), (-150, 20), BLUE, "arrowRight", [c("nextCar")], size=120),
        button("Select", (0.5, 1), (0, -74), (340, 108), GREEN, select_caption,
               [c("toLevelSelection")], "check", 42),
    ]


def character_selection():
    roster = []
    for k, name in enumerate(HEROES, start=1):
        roster.append(obj(f"Hero{k}", active=(k == 1), children=[
            prefab(f"Hero{k}", "Model", (0, 0.3, 0), (0, 195, 0), HERO_STILL),
            obj("NameTag", comps=[{"type": "Canvas", "sortOrder": 1, "area": "clearArea"}],
                children=[
                label("Name", (0.5, 0), (0, 128), (700, 56), name.upper(), 44, True,
                      pivot=(0.5, 0))])]))
    unlock_text = "Heroes beyond the first arrive with a later update of the city."
    ui = canvas("Canvas", [
        top_bar("CHOOSE YOUR HERO"),
        *stage_controls(CS, "CharacterSelection"),
        obj("Lock", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 10), (150, 150)),
                                         {"type": "Image", "shape": "ellipse",
                                          "color": "#05080cc0", "raycastTarget": False}],
            children=[obj("Icon", comps=[fill(28), {"type": "Image", "icon": "lock",
                                                     "color": "#ffd84aff",
                                                     "raycastTarget": False}])]),
        button("Unlock", (0.5, 1), (0, -74), (340, 108), GOLD, "UNLOCK", [cs("unlockCharacter")],
               "lock", 42, active=False),
    ])
    panels = canvas("Panels", [
        panel(f"Unlock{k}", f"{HEROES[k - 1]} is locked", unlock_text, panel_buttons([
            ("Close", "CLOSE", GREY, [cs(op, False)], "close")], back="Close"), accent=GOLD)
        for k, op in ((2, "toggleConfirmationPanel"), (3, "toggleCompletionPanel"),
                      (4, "toggleCompletionPanel2"))], order=2)
    manager = obj(CS, comps=[{
        "type": "CharacterSelection",
        "characters": [f"Roster/Hero{k}" for k in range(1, 5)], "lockImg": "Canvas/Lock",
        "selectBtn": "Canvas/Select", "unlockBtn": "Canvas/Unlock",
        "confirmationPanel": "Panels/Unlock2", "completionPanel": "Panels/Unlock3",
        "completionPanel2": "Panels/Unlock4"}])
    world = [stage(), obj("Roster", children=roster), camera((0, 1.5, -6.8), (5, 0, 0), 40)]
    return {"objects": [manager, *world, music(), sounds(), ui, panels, reveal()]}


VS = "VehicleManager"


def vehicle_selection():
    ui = canvas("Canvas", [
        top_bar("CHOOSE YOUR RIDE", "The car waiting for you where a mission has one."),
        *stage_controls(VS, "VehicleSelection"),
        label("CarName", (0.5, 0), (0, 140), (800, 60), "Luxury Saloon", 44, True,
              pivot=(0.5, 0)),
    ])
    turntable = obj("Turntable", (0, 0.3, 0), comps=[
        {"type": "ConstantMotion", "angularVelocity": [0, 22, 0]}], children=[
        prefab(VEHICLES[0], "LargeCar", (0, 0, 0), (0, 210, 0)),
        prefab(VEHICLES[1], "SmallCar", (0, 0, 0), (0, 210, 0), active=False)])
    manager = obj(VS, comps=[{
        "type": "VehicleSelection",
        "smallCar": "Stage/Turntable/SmallCar", "largeCar": "Stage/Turntable/LargeCar",
        "carName": "Canvas/CarName"}])
    st = stage()
    st["children"][-2]["scale"] = [6.4, 0.3, 6.4]  # a wider pedestal for a car
    st["children"][-1]["scale"] = [6.6, 0.02, 6.6]
    st["children"].append(turntable)
    world = [st, camera((0, 2.6, -9.5), (11, 0, 0), 44)]
    return {"objects": [manager, *world, music(), sounds(), ui, reveal()]}


def selection():
    """The garage: where the hero and the car are chosen, one step from the menu."""
    def card(name, x, title, body, icon, op):
        return obj(name, comps=[
            rect((0.5, 0.5), (0.5, 0.5), (x, 40), (440, 330)),
            {"type": "Image", "shape": "rounded", "cornerRadius": 30, "color": INK,
             "borderWidth": 4, "borderColor": "#ffd84aaa"},
            {"type": "Button", "onClick": [call(LS, "LevelSelection", op)]}], children=[
            obj("Icon", comps=[rect((0.5, 0), (0.5, 0), (0, 34), (120, 120)),
                               {"type": "Image", "icon": icon, "raycastTarget": False}]),
            label("Title", (0.5, 0), (0, 170), (400, 60), title, 44, True, TITLE,
                  pivot=(0.5, 0)),
            label("Body", (0.5, 0), (0, 236), (380, 70), body, 22, pivot=(0.5, 0))])
    ui = canvas("Canvas", [
        top_bar("GARAGE", "Pick your hero and your car, then head out."),
        round_button("Back", (0, 0), (80, 62), GREY, "arrowLeft",
                     [call(LS, "LevelSelection", "toMainMenu")], shortcut="Cancel"),
        card("Heroes", -250, "HEROES", "Four heroes of the city.", "fist", "toCharacterSelection"),
        card("Vehicles", 250, "VEHICLES", "A saloon or a nimble city car.", "car",
             "toVehicleSelection"),
    ])
    manager = obj(LS, comps=[{"type": "LevelSelection"}])
    world = [stage(with_pedestal=False), camera((0, 2.4, -9), (8, 0, 0), 50)]
    return {"objects": [manager, *world, music(), sounds(), ui, reveal()]}


BUILDERS = {"MainMenu": main_menu, "LevelSelection": level_selection,
            "CharacterSelection": character_selection, "VehicleSelection": vehicle_selection,
            "Selection": selection}


def render(scene):
    return json.dumps(scene, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    stale = []
    for name, build in BUILDERS.items():
        path = SCENES / f"{name}.json"
        want = render(build())
        if check:
            if not path.exists() or path.read_text() != want:
                stale.append(path.relative_to(ROOT))
        else:
            path.write_text(want)
            print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print("out of date (run scripts/make_menu_scenes.py): " +
              ", ".join(str(s) for s in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
