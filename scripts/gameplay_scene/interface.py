"""The in-game interface: the HUD and controls (content/prefabs/GamePlayHud.json, "Canvas"),
the mission briefing (GamePlayDialog.json, "DialogCanvas"), the panels (GamePlayPanels.json,
"Panels": pause, fail, complete, confirm, rate, tutorial, loading) and the screen fader.
Buttons call the scene's GameManager and Hero through scene paths. The canvases keep to the
clear area (out of a banner's band and a phone's notch); backgrounds bleed to the screen's
edges; every button is at least TOUCH units tall."""

from scene_format import fill, rect, text

from .objects import GPM, call, gpm_call, obj, scene_path

TOUCH = 96  # 48 dp on a phone held in landscape


def canvas(name, order, kids):
    return obj(name, comps=[{"type": "Canvas", "sortOrder": order, "area": "clearArea"}],
               children=kids)


def round_button(name, anchor, pos, size, color, icon, clicks=None, extra=None, label=None,
                 active=None, shortcut=None):
    """A round on-screen button; `shortcut` names the Input button (a key, a pad button) that
    presses it too while it is shown (docs/controls.md)."""
    kids = [obj("Icon", comps=[fill(size * 0.24),
                               {"type": "Image", "icon": icon, "raycastTarget": False}])]
    if label:
        kids.append(obj("Label", comps=[rect((0.5, 1), (0.5, 0), (0, 2), (size + 40, 24)),
                                        text(label, 16, True)]))
    comps = [rect(anchor, (0.5, 0.5), pos, (size, size)),
             {"type": "Image", "shape": "ellipse", "color": color, "borderWidth": 3,
              "borderColor": "#ffffff66"}]
    if clicks is not None:
        comps.append(dict({"type": "Button", "onClick": clicks},
                          **({"shortcut": shortcut} if shortcut else {})))
    comps += extra or []
    return obj(name, comps=comps, children=kids, active=active)


def hold_button(name, anchor, pos, size, color, icon, press, release, label=None, input_name=None):
    """A round control acting on press and release; it also holds the Input button `input_name`."""
    b = round_button(name, anchor, pos, size, color, icon, label=label)
    b["components"].append({"type": "VirtualButton", "buttonName": input_name or name,
                            "onPress": press, "onRelease": release})
    return b


def text_button(name, pos, size, color, label, clicks, icon=None, anchor=(0.5, 0.5),
                shortcut=None):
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
                            dict({"type": "Button", "onClick": clicks},
                                 **({"shortcut": shortcut} if shortcut else {}))],
               children=kids)


BLUE, RED, GREEN, GREY, GOLD = "#2f7de1ff", "#e1562fff", "#2fb86aff", "#4a5566ff", "#e8a93aff"


def panel(name, title, body, buttons, active=False, accent="#4aa3ffff", size=(640, 380),
          extra_children=None, body_height=110, lift=0):
    """A card over a dimmed screen; `lift` raises it, clear of the medium rectangle (bottom left)
    on narrow screens where the controller shows that with the card."""
    card_kids = [obj("Title", comps=[rect((0.5, 0), (0.5, 0), (0, 26), (size[0] - 40, 56)),
                                     text(title, 44, True, color="#ffd84aff")])]
    if body is not None:
        card_kids.append(obj("Body", comps=[
            rect((0.5, 0), (0.5, 0), (0, 96), (size[0] - 60, body_height)), text(body, 22)]))
    card_kids += extra_children or []
    card_kids += buttons
    return obj(name, active=active, comps=[fill(bleed=True),
                                           {"type": "Image", "color": "#05080ca8"}],
               children=[obj("Card", comps=[
                   rect((0.5, 0.5), (0.5, 0.5), (0, -lift), size),
                   {"type": "Image", "shape": "rounded", "cornerRadius": 24, "color": "#14202ef0",
                    "borderWidth": 3, "borderColor": accent}], children=card_kids)])


def card_buttons(buttons, y=120, width=180, gap=20, back=None):
    """Buttons in a row near the bottom of a card: (name, label, colour, clicks, icon). The one
    named `back` is also pressed by the back key (Escape, the phone's and the controller's Back)."""
    total = len(buttons) * width + (len(buttons) - 1) * gap
    out = []
    for i, (name, label, color, clicks, icon) in enumerate(buttons):
        x = -total / 2 + width / 2 + i * (width + gap)
        out.append(text_button(name, (x, y), (width, TOUCH), color, label, clicks, icon,
                               shortcut="Cancel" if name == back else None))
    return out


def graphics_choice():
    """The pause panel's quality row: a caption and the current choice over a button per level
    (146 units tall)."""
    me = "Pause/Card/Graphics"  # paths below the panels' prefab root
    buttons = []
    for i, (name, op) in enumerate((("Low", "chooseLow"), ("Medium", "chooseMedium"),
                                    ("High", "chooseHigh"), ("Auto", "chooseAutomatic"))):
        buttons.append(text_button(name, (-225 + i * 150, 98), (130, TOUCH), GREY,
                                   name, [call(me, "QualityPicker", op)], anchor=(0.5, 0)))
    return obj("Graphics", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 27), (640, 146)),
                                  {"type": "QualityPicker", "label": me + "/Choice"}], children=[
        obj("Caption", comps=[rect((0.5, 0), (0.5, 0), (-90, 0), (220, 36)),
                              text("GRAPHICS", 22, True, color="#ffd84aff")]),
        obj("Choice", comps=[rect((0.5, 0), (0.5, 0), (90, 0), (220, 36)), text("", 22, True)]),
    ] + buttons)


def distance_text():
    """Where the direction arrow shows how far its target is."""
    return obj("Distance", comps=[rect((0.5, 0), (0.5, 0), (0, 88), (360, 32)),
                                  text("", 22, True, color="#ffd84aff")])


def hud():
    controls = [
        obj("Look", comps=[fill(bleed=True), {"type": "TouchPad"}]),
        # At the view centre, shown by the orbit camera while the power could seize what is there.
        obj("AimMark", active=False, comps=[dict(rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48)),
                                                 bleed=True),
                                            {"type": "Image", "icon": "ring", "color": "#c9a6ffe6",
                                             "raycastTarget": False}]),
        obj("Stick", comps=[rect((0, 1), (0, 1), (50, -40), (250, 250)),
                            {"type": "VirtualJoystick", "baseColor": "#ffffff40",
                             "knobColor": "#ffffffc0",
                             "onPress": [gpm_call("toggleJoystick", True)],
                             "onRelease": [gpm_call("toggleJoystick", False)]}]),
        round_button("Punch", (1, 1), (-120, -120), 150, "#e1562fd9", "fist",
                     [gpm_call("togglePunch", True)], label="PUNCH", shortcut="Fire1"),
        round_button("Power", (1, 1), (-300, -90), 110, "#7b3fe4d9", "bolt",
                     extra=[{"type": "VirtualButton", "buttonName": "Fire2"}], label="POWER"),
        hold_button("Sprint", (1, 1), (-120, -310), 100, "#2fb86ad9", "arrowRight",
                    [gpm_call("toggleSprint", True),
                     call(scene_path("Hero"), "ThirdPersonController", "setSprinting", True)],
                    [gpm_call("toggleSprint", False),
                     call(scene_path("Hero"), "ThirdPersonController", "setSprinting", False)],
                    label="SPRINT"),
        round_button("Fly", (1, 1), (-280, -260), TOUCH, "#2f7de1d9", "arrowUp",
                     [gpm_call("toggleFlying"), call(scene_path("Hero"), "ThirdPersonController",
                                                     "toggleFlying")], label="FLY",
                     shortcut="Fly"),
        round_button("EnterCar", (1, 1), (-460, -80), TOUCH, "#e8a93ad9", "car",
                     [gpm_call("enterCarCheck")], label="CAR", shortcut="Use"),
        obj("Health", comps=[rect((0, 0), (0, 0), (24, 24), (330, 90))], children=[
            obj("Heart", comps=[rect((0, 0), (0, 0), (0, 0), (44, 44)),
                                {"type": "Image", "icon": "heart", "color": "#ff4d5eff"}]),
            obj("Bar", comps=[rect((0, 0), (0, 0), (54, 4), (270, 36)),
                              {"type": "Slider", "minValue": 0, "maxValue": 3, "value": 3,
                               "interactable": False, "handleSize": 0, "trackThickness": 0.7,
                               "backgroundColor": "#0b0f16c0", "fillColor": "#35d07fff"}]),
            obj("Lives", comps=[rect((0, 0), (0, 0), (54, 50), (200, 34)), dict(
                {"type": "UserHealth"},
                **{f"health{i}": f"PlayerControls/Health/Lives/Life{i}"
                   for i in range(1, 6)})], children=[
                obj(f"Life{i}", comps=[rect((0, 0), (0, 0), (i * 36, 0), (30, 30)),
                                       {"type": "Image", "icon": "heart", "color": "#ff6b7aff"}])
                for i in range(1, 6)]),
        ]),
        distance_text(),
    ]
    car_controls = [
        obj("Wheel", comps=[rect((0, 1), (0, 1), (50, -40), (250, 250)),
                            {"type": "VirtualJoystick", "baseColor": "#ffffff40",
                             "knobColor": "#ffffffc0"}]),
        round_button("ExitCar", (1, 1), (-120, -120), 120, "#e1562fd9", "exit",
                     [gpm_call("exitCarCheck")], label="EXIT", shortcut="Use"),
        distance_text(),
    ]
    return canvas("Canvas", 0, [
        obj("PlayerControls", comps=[fill()], children=controls),
        obj("CarControls", active=False, comps=[fill()], children=car_controls),
        # On foot and at the wheel alike.
        obj("TimerPill", comps=[rect((0.5, 0), (0.5, 0), (0, 18), (200, 64)),
                                {"type": "Image", "shape": "rounded", "cornerRadius": 30,
                                 "color": "#0b0f16b0", "borderWidth": 2,
                                 "borderColor": "#ffd84aff"}], children=[
            obj("Time", comps=[fill(), text("1:30", 38, True)])]),
        obj("PauseButton", comps=[rect((1, 0), (1, 0), (-24, 24), (TOUCH, TOUCH)),
                                  {"type": "Image", "shape": "rounded", "cornerRadius": 18,
                                   "color": "#0b0f16b0"},
                                  {"type": "Button", "shortcut": "Pause",
                                   "onClick": [gpm_call("pauseGame")]}],
            children=[obj("Icon", comps=[fill(18), {"type": "Image", "icon": "pause",
                                                    "raycastTarget": False}])]),
    ])


# The controls card's hints for the device in use (HowToPlay; keys as docs/controls.md binds them).
HINTS = {
    "touchHints": "Left stick: move.  Drag: look around.\nFLY takes off, SPRINT speeds up, "
                  "PUNCH strikes,\nPOWER seizes objects, CAR drives the car next to you.",
    "keyboardHints": "W A S D: move.  Hold the left button and move the mouse: look.\n"
                     "Tab flies, Left Shift sprints, J punches,\nF seizes and throws, "
                     "E drives the car next to you.",
    "controllerHints": "Left stick: move.  Right stick: look around.\nY flies, the left "
                       "shoulder sprints, X punches,\nB seizes and throws, the right shoulder "
                       "drives the car.",
}


def tutorial():
    """The controls card of a first level start: the briefing waits until it is closed."""
    card = panel("Tutorial", "How to play", None, card_buttons(
        [("GotIt", "Got it", GREEN, [gpm_call("setTutorial")], "check")], back="GotIt"),
        active=True, size=(900, 400), extra_children=[
            obj("Hints", comps=[rect((0.5, 0), (0.5, 0), (0, 92), (840, 150)),
                                text(HINTS["touchHints"], 24)])])
    card["components"].append(dict({"type": "HowToPlay", "hints": "Tutorial/Card/Hints"},
                                   **HINTS))
    return card


# The end panels' three buttons reach past the 300-unit medium rectangle at 4:3 unless raised.
MREC_LIFT = 40


def panels():
    kids = [
        panel("Pause", "Paused", "The city waits for you.", card_buttons([
            ("Resume", "Resume", GREEN, [gpm_call("resumeGame")], "play"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")], y=166),
            accent=BLUE, size=(700, 520), extra_children=[graphics_choice()]),
        panel("Fail", "Mission Failed", None, card_buttons([
            ("Restart", "Retry", BLUE, [gpm_call("restartGame")], "restart"),
            ("Skip", "Skip", GOLD, [gpm_call("ShowRewardedAd")], "play"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")], width=170),
            accent="#e1562fff", lift=MREC_LIFT, extra_children=[
                # Why the level was lost, written by the controller when the panel opens.
                obj("Reason", comps=[rect((0.5, 0), (0.5, 0), (0, 90), (580, 40)),
                                     text("", 28, True, color="#ff8a6bff")]),
                obj("RewardText", comps=[rect((0.5, 0), (0.5, 0), (0, 136), (560, 56)),
                                         text("Watch a video to skip this level", 24)])]),
        panel("Complete", "Mission Complete", "The city is safe again.", card_buttons([
            ("Next", "Next", GREEN, [gpm_call("restartGameWithAd")], "arrowRight"),
            ("Replay", "Replay", BLUE, [gpm_call("restartGame")], "restart"),
            ("MainMenu", "Menu", GREY, [gpm_call("toMainMenu")], "home")], width=170),
            accent="#2fb86aff", body_height=36, lift=MREC_LIFT, extra_children=[
                # Time left, kills and the best time, written by the controller at the win.
                obj("Stats", comps=[rect((0.5, 0), (0.5, 0), (0, 136), (580, 64)),
                                    text("", 24, True)])]),
        panel("Confirm", "Leave the mission?", "Your progress in this level will be lost.",
              card_buttons([("Yes", "Leave", RED, [gpm_call("toMainMenu")], "exit"),
                            ("No", "Stay", GREEN, [gpm_call("toggleConfirmPanel", False)],
                             "close")], back="No")),
        panel("Rate", "Enjoying Skyguard?", "Rate the game and help other heroes find it.",
              card_buttons([("RateNow", "Rate", GOLD, [gpm_call("RateUs")], "star"),
                            ("Later", "Later", GREY, [gpm_call("toggleRatePanel", False)],
                             None)], back="Later")),
        tutorial(),
        obj("Loading", active=False, comps=[fill(bleed=True),
                                            {"type": "Image", "color": "#05080cff"}],
            children=[obj("Label", comps=[fill(), text("Loading...", 40, True)])]),
    ]
    return canvas("Panels", 2, kids)


def dialog():
    box = obj("Dialog", active=False, comps=[
        rect((0.5, 1), (0.5, 1), (0, -30), (900, 190)),
        {"type": "Image", "shape": "rounded", "cornerRadius": 24, "color": "#14202ef0"},
        {"type": "DialogScript", "dialogText": "Dialog/Line", "gpm": scene_path(GPM)},
        {"type": "Animator", "graph": "Dialog"}], children=[
        obj("Portrait", comps=[rect((0, 0.5), (0, 0.5), (28, 0), (120, 120)),
                               {"type": "Image", "shape": "ellipse", "color": "#2f7de1ff"}],
            children=[obj("Icon", comps=[fill(28), {"type": "Image", "icon": "bolt",
                                                    "raycastTarget": False}])]),
        obj("Caption", comps=[rect((0, 0), (0, 0), (170, 18), (500, 34)),
                              text("MISSION BRIEFING", 22, True, "middleLeft", "#ffd84aff")]),
        obj("Line", comps=[rect((0, 0), (0, 0), (170, 58), (600, 120)),
                           text("", 26, False, "upperLeft")]),
        obj("Close", comps=[rect((1, 0), (1, 0), (-14, 14), (TOUCH, TOUCH)),
                            {"type": "Image", "shape": "ellipse", "color": "#e1562fff"},
                            {"type": "Button", "shortcut": "Submit",
                             "onClick": [call("Dialog", "DialogScript", "hideObjBox")]}],
            children=[obj("Icon", comps=[fill(26), {"type": "Image", "icon": "close",
                                                    "raycastTarget": False}])]),
    ])
    return canvas("DialogCanvas", 1, [box])


def fader():
    return obj("ScreenFader", comps=[
        {"type": "Canvas", "sortOrder": 3},
        {"type": "MyScreenFader", "anim": "ScreenFader"},
        {"type": "Animator", "graph": "ScreenFader"}], children=[
        obj("Overlay", active=False, comps=[fill(), {"type": "Image", "color": "#000000ff",
                                                     "raycastTarget": False}])])


def build(scene):
    for prefab, root in (("GamePlayHud", hud()), ("GamePlayDialog", dialog()),
                         ("GamePlayPanels", panels())):
        part = scene.part(prefab, root["name"])
        part.root.update(root)
    scene.add(fader())
