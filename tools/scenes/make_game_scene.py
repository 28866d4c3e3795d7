#!/usr/bin/env python3
"""Writes assets/scenes/GameManager.json, the ride's scene: cameras, light, the session object,
the HUD, the pause, complete and failed panels and the audio sources. Run from the repository
root after changing the layout here; the JSON is what the game loads."""
import json
import os

from ui_nodes import banner_area, banner_placeholder, box, full, game_state_manager, on_enable, rect, screen_utils, state_request, text, ui_anim_manager

GM = "GameScenario"


def call(method, argument=""):
    c = {"target": GM, "method": method}
    if argument:
        c["argument"] = argument
    return c


def image_component(sprite, color):
    return {"type": "Image", "sprite": sprite, "color": list(color)}


def slice_rounded(o):
    """Rounded rectangles stretch by their nine slices, keeping their corners round."""
    for c in o.get("components", []):
        if c.get("type") == "Image" and c.get("sprite", "").startswith("rounded:"):
            c["imageType"] = "Sliced"
    for child in o.get("children", []):
        slice_rounded(child)


def image(name, sprite, anchor, pos, size, color=(1, 1, 1, 1), children=None, active=True, extra=None):
    o = {"name": name, "components": [box(anchor, pos, size), image_component(sprite, color)]}
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, sprite, anchor, pos, size, on_click=None, hold=None, label=None, color=(1, 1, 1, 0.85),
           pointer_only=False):
    b = {"type": "Button"}
    if pointer_only:
        b["navigation"] = "None"  # the keys and the pad have controls of their own for it
    if on_click:
        b["onClick"] = on_click
    if hold:
        b["onPress"] = [call(hold, "true")]
        b["onRelease"] = [call(hold, "false")]
    children = [text("Label", label, (0.5, 0.5), (0, 0), size, 26, color=(0.1, 0.1, 0.12, 1))] if label else None
    return image(name, sprite, anchor, pos, size, color, children, extra=[b])


def panel(name, component, children, active=False):
    o = {"name": name, "active": active,
         "components": [full(), {"type": "Image", "sprite": "white", "color": [0, 0, 0, 0.55]},
                        {"type": "NativeBannerArea"}, banner_area()]}  # clear of the native strip and the banner
    if component:
        o["components"].append(component)
    o["children"] = children
    return o


CENTER = (0.5, 0.5)
# The result panels' backing: a dark rounded board under their texts and buttons, so they read
# over any sky or scenery the panel's dimming lets through.
RESULT_BACKING = (0.1, 0.11, 0.15, 0.92)


def backing():
    return {"type": "Image", "sprite": "rounded:20", "imageType": "Sliced", "color": list(RESULT_BACKING),
            "raycastTarget": False}


def navigable(o, path):
    """A gamepad (or the arrow keys) moves a highlight across the buttons of this panel while it
    is open, and A (or Enter) presses the highlighted one. Panels only: during the ride the
    same stick and buttons drive the bike."""
    o["components"].append({"type": "FocusNavigator", "highlight": path + "/Focus"})
    # Last child: drawn over the buttons.
    o["children"].append({"name": "Focus", "active": False, "components": [
        box(CENTER, (0, 0), (10, 10)),
        {"type": "Image", "sprite": "rounded:16", "color": [1, 0.85, 0.2, 0.45], "raycastTarget": False}]})
    return o


# Dark rounded backings under the HUD's top row, drawn first: its white text reads over any sky
# or scenery behind it.
HUD_BACKING = (0.05, 0.06, 0.1, 0.5)
hud_backings = [
    image("Backing Left", "rounded:16", (0, 1), (150, -70), (280, 120), HUD_BACKING, extra=[]),
    image("Backing Centre", "rounded:16", (0.5, 1), (0, -60), (580, 100), HUD_BACKING),
    image("Backing Right", "rounded:16", (1, 1), (-170, -60), (320, 100), HUD_BACKING),
]
for b in hud_backings:
    b["components"][1]["raycastTarget"] = False

TOUCH_CONTROLS = ["Throttle", "Nitro", "Jump", "Brake", "Lean"]


def legend(name, line):
    """The controls of the keys or the pad in one line along the bottom, in place of the touch
    buttons while that device is the one in use."""
    return {"name": name, "active": False, "components": [box((0.5, 0), (0, 45), (1100, 56)),
                                                          dict(image_component("rounded:16", HUD_BACKING),
                                                               raycastTarget=False)],
            "children": [text("Label", line, CENTER, (0, 0), (1080, 50), 26)]}


hud = {
    "name": "HUD",
    # Shown when the ride starts (and again when it resumes).
    "components": [full(), {"type": "NativeBannerArea"}, banner_area(), on_enable([state_request("SetPlay", "Canvas/HUD")]),
                   {"type": "HudView", "txtLevel": "Canvas/HUD/Level Caption",
                    "currentTimeText": "Canvas/HUD/Clock", "TotalCoinsText": "Canvas/HUD/Coins/Coin Total",
                    "playerDirection": "Canvas/HUD/Progress",
                    "touchControls": ["Canvas/HUD/" + n for n in TOUCH_CONTROLS],
                    "keyHints": "Canvas/HUD/Key Hints", "padHints": "Canvas/HUD/Pad Hints",
                    "lessonText": "Canvas/HUD/Lesson"}],
    "children": hud_backings + [
        # Right thumb: throttle and nitro; left thumb: brake and the two leans; jump above.
        button("Throttle", "arrow:right", (1, 0), (-110, 110), (150, 150), hold="isThrottledefine",
               pointer_only=True),
        button("Nitro", "circle", (1, 0), (-280, 90), (110, 110), hold="isNitrodefine", label="N2O",
               pointer_only=True),
        button("Jump", "arrow:up", (1, 0), (-110, 280), (110, 110), on_click=[call("jump")], pointer_only=True),
        button("Brake", "arrow:left", (0, 0), (110, 110), (150, 150), hold="isbrakedefine", pointer_only=True),
        {"name": "Lean", "components": [box((0, 0), (330, 110), (260, 130))], "children": [
            button("Lean Left", "arrow:left", CENTER, (-65, 0), (120, 120), hold="isLeftdefine",
                   color=(1, 0.85, 0.3, 0.85), pointer_only=True),
            button("Lean Right", "arrow:right", CENTER, (65, 0), (120, 120), hold="isrightdefine",
                   color=(1, 0.85, 0.3, 0.85), pointer_only=True),
        ]},
        button("Pause Button", "icon:pause", (1, 1), (-60, -60), (80, 80), on_click=[call("Buttonsargs", "Pause")],
               pointer_only=True),
        text("Clock", "00 : 00", (0.5, 1), (0, -40), (300, 50), 36),
        image("Coins", "icon:coin", (0, 1), (50, -50), (56, 56), (1, 0.84, 0.2, 1),
              children=[text("Coin Total", "0", (1, 0.5), (110, 0), (200, 50), 30, "MiddleLeft")]),
        text("Level Caption", "Level 1", (0, 1), (200, -110), (300, 44), 28, "MiddleLeft"),
        {"name": "Progress", "components": [box((0.5, 1), (0, -95), (520, 18)),
                                             {"type": "Image", "sprite": "rounded:9", "color": [0, 0, 0, 0.45]},
                                             {"type": "Slider", "fillRect": "Canvas/HUD/Progress/Fill",
                                              "handleRect": "Canvas/HUD/Progress/Handle", "minValue": 0,
                                              "maxValue": 1, "value": 0, "interactable": False}],
         "children": [
             {"name": "Fill", "components": [rect((0, 0), (0, 1), (0, 0), (0, 0)),
                                              {"type": "Image", "sprite": "rounded:9", "color": [0.3, 0.85, 0.35, 1]}]},
             {"name": "Handle", "components": [rect((0, 0), (0, 1), (0, 0), (28, 12)),
                                                {"type": "Image", "sprite": "circle", "color": [1, 1, 1, 1]}]},
         ]},
        {"name": "Speed", "components": [box((1, 1), (-200, -60), (180, 50)),
                                          {"type": "SpeedoMeter", "speedText": "Canvas/HUD/Speed/Value"}],
         "children": [text("Value", "0", (0, 0.5), (50, 0), (100, 50), 34, "MiddleRight"),
                      text("Unit", "km/h", (1, 0.5), (-30, 0), (70, 40), 20, "MiddleLeft")]},
        legend("Key Hints", "SPACE ride     S brake     D / A lean back / forward     W jump     SHIFT nitro"),
        legend("Pad Hints", "RT ride     LT brake     Stick lean back / forward     A jump     X nitro"),
        # The level's lesson, shown by the view while one is due.
        text("Lesson", "", CENTER, (0, 180), (900, 60), 40, color=(1, 0.9, 0.3, 1), active=False),
        {"name": "Spine Anchor", "components": [box(CENTER, (0, 120), (10, 10))]},
    ],
}

pause = panel("Pause Panel", None, [
    text("Title", "Paused", CENTER, (0, 160), (500, 80), 56),
    button("Resume", "rounded:16", CENTER, (0, 40), (320, 80), [call("Buttonsargs", "Resume")], label="Resume"),
    button("Retry", "rounded:16", CENTER, (0, -60), (320, 80),
           [state_request("SetRestart", "Canvas/Pause Panel/Retry"), call("Buttonsargs", "RetryInter")], label="Retry"),
    button("Home", "rounded:16", CENTER, (0, -160), (320, 80), [call("Buttonsargs", "HomeInter")], label="Home"),
])
navigable(pause, "Canvas/Pause Panel")


def row(name, y, label):
    return {"name": name, "components": [box(CENTER, (0, y), (640, 44))], "children": [
        text("Label", label, (0, 0.5), (170, 0), (340, 44), 26, "MiddleLeft"),
        text("Value", "0", CENTER, (60, 0), (140, 44), 26, "MiddleRight"),
        text("Coins", "0", (1, 0.5), (-80, 0), (160, 44), 26, "MiddleRight", (1, 0.84, 0.2, 1)),
    ]}


CP = "Canvas/Complete Panel"
# The panel's view holds the labels the results count up.
complete = panel("Complete Panel", {"type": "CompletePanelController", "homeBtn": CP + "/Home", "nextBtn": CP + "/Next",
                                    "x2Btn": CP + "/Double Coins",
                                    "frontFlipText": CP + "/Flip Row/Value", "completeNumberText": CP + "/Level Row/Value",
                                    "totalTimeText": CP + "/Time Row/Value", "frontFlipCoinsText": CP + "/Flip Row/Coins",
                                    "completeCoinsText": CP + "/Level Row/Coins",
                                    "totalTimeCoinsText": CP + "/Time Row/Coins", "totalText": CP + "/Total/Value",
                                    "starTextNeededText": CP + "/Star Hint"}, [
    # First child: its second child is the count-up effect. Drawn first, it is the panel's
    # backing: everything after it stands on it. It keeps 10 units from the panel's top and
    # bottom, so it shrinks with the panel while the banner takes the bottom band.
    {"name": "Header", "components": [rect((0.5, 0), (0.5, 1), (0, 0), (780, -20)), backing()], "children": [
        text("Title", "Level Complete!", CENTER, (0, 250), (700, 80), 52, color=(1, 0.9, 0.3, 1)),
        image("Count Effect", "star", CENTER, (300, 250), (70, 70), (1, 0.84, 0.2, 1), active=False),
    ]},
    {"name": "Stars", "components": [box(CENTER, (0, 160), (400, 100)),
                                     {"type": "starFxController", "delay": 0.3,
                                      "starFX": [CP + "/Stars/Star 1", CP + "/Stars/Star 2", CP + "/Stars/Star 3"],
                                      "starSound": "Audio/Star Sound"}],
     "children": [image("Star %d" % (i + 1), "star", CENTER, (-110 + 110 * i, 0), (90, 90), (1, 0.84, 0.2, 1),
                        active=False) for i in range(3)]},
    text("Star Hint", "", CENTER, (0, 95), (640, 36), 22, color=(0.85, 0.85, 0.9, 1)),
    row("Level Row", 40, "Level"),
    row("Flip Row", -10, "Flips"),
    row("Time Row", -60, "Time"),
    {"name": "Total", "components": [box(CENTER, (0, -120), (640, 50))], "children": [
        image("Total Done", "icon:check", (0, 0.5), (30, 0), (40, 40), (0.3, 0.9, 0.4, 1), active=False),
        text("Label", "Total", (0, 0.5), (170, 0), (240, 50), 32, "MiddleLeft"),
        text("Value", "0", (1, 0.5), (-80, 0), (200, 50), 34, "MiddleRight", (1, 0.84, 0.2, 1)),
    ]},
    button("Home", "icon:home", CENTER, (-180, -195), (100, 100), [call("Buttonsargs", "HomeInter")]),
    button("Double Coins", "rounded:16", CENTER, (0, -195), (200, 84), [call("X2CoinClick")], label="x2 Video"),
    button("Next", "arrow:right", CENTER, (180, -195), (100, 100), [call("Buttonsargs", "NextInter")]),
    {"name": "X2 Panel", "active": False, "components": [box(CENTER, (0, 0), (500, 260))], "children": [
        image("Box", "rounded:20", CENTER, (0, 0), (500, 260), (0.15, 0.16, 0.2, 0.95), children=[
            text("Title", "Coins doubled!", CENTER, (0, 80), (460, 60), 40),
            image("Coin", "icon:coin", CENTER, (-120, -10), (60, 60), (1, 0.84, 0.2, 1)),
            text("Amount", "0", CENTER, (40, -10), (260, 60), 40, color=(1, 0.84, 0.2, 1)),
        ]),
    ]},
    button("Continue", "rounded:16", (0.5, 0), (0, 45), (260, 60), [call("Buttonsargs", "NextInter")],
           label="Continue"),
])
complete["children"][-1]["active"] = False  # btnComplete: shown once the count is done
navigable(complete, CP)

FP = "Canvas/Failed Panel"
failed = panel("Failed Panel", {"type": "FailPanelLoading"}, [
    # First child: the plain failure view; second: the revive offer.
    {"name": "Plain View", "components": [box(CENTER, (0, 0), (820, 560)), backing()], "children": [
        text("Title", "Level Failed", CENTER, (0, 200), (700, 90), 56, color=(1, 0.4, 0.35, 1)),
        button("Retry", "icon:restart", CENTER, (-180, -40), (110, 110),
               [state_request("SetRestart", FP + "/Plain View/Retry"), call("Buttonsargs", "RetryInter")]),
        button("Home", "icon:home", CENTER, (0, -40), (110, 110), [call("Buttonsargs", "HomeInter")]),
        button("Skip Level", "rounded:16", CENTER, (200, -40), (200, 90), [call("Buttonsargs", "passlevel")],
               label="Skip (video)"),
    ]},
    {"name": "Revive Offer", "active": False,
     "components": [box(CENTER, (0, 0), (880, 560)), backing(), {"type": "FailPanelControler", "isTime": 5, "failPanel": FP + "/Plain View",
                             "timeLeftTxt": FP + "/Revive Offer/Countdown", "noButton": FP + "/Revive Offer/No"}],
     "children": [
         text("Title", "Continue from the checkpoint?", CENTER, (0, 200), (800, 70), 40),
         text("Countdown", "5", CENTER, (0, 100), (200, 100), 80, color=(1, 0.84, 0.2, 1)),
         button("Watch Video", "rounded:16", CENTER, (-160, -40), (260, 90), [call("Buttonsargs", "reward")],
                label="Revive (video)"),
         button("Use Coins", "rounded:16", CENTER, (160, -40), (260, 90), [call("Buttonsargs", "usecoins")],
                label="Revive (coins)"),
         text("Price", "1500", CENTER, (160, -110), (260, 40), 24, color=(1, 0.84, 0.2, 1)),
         {"name": "No", "components": [box(CENTER, (0, -200), (200, 70)),
                                       {"type": "Image", "sprite": "rounded:16", "color": [1, 1, 1, 0.6]},
                                       {"type": "Button", "onClick": [{"target": FP + "/Revive Offer",
                                                                        "method": "CrossBack"}]}],
          "children": [text("Label", "No thanks", CENTER, (0, 0), (200, 70), 26, color=(0.1, 0.1, 0.12, 1))]},
     ]},
])

failed["components"].append(on_enable([state_request("SetGameOver", FP)]))
complete["components"].append(on_enable([state_request("SetComplete", CP)]))
navigable(failed, FP)

not_enough = image("Not Enough Coins", "rounded:20", CENTER, (0, 0), (520, 220), (0.15, 0.16, 0.2, 0.95), children=[
    text("Message", "Not enough coins", CENTER, (0, 40), (480, 60), 36),
    {"name": "OK", "components": [box(CENTER, (0, -60), (160, 64)),
                                  {"type": "Image", "sprite": "rounded:16", "color": [1, 1, 1, 0.85]},
                                  {"type": "Button", "onClick": [{"target": "Canvas/Not Enough Coins",
                                                                   "method": "SetHide"}]}],
     "children": [text("Label", "OK", CENTER, (0, 0), (160, 64), 28, color=(0.1, 0.1, 0.12, 1))]},
], active=False, extra=[
    # The session turns the notice on; it fades in over the failed panel, whose rectangle ad
    # steps aside (the hook), and OK takes it away at once.
    {"type": "UIAnim", "animationIn": "FadeIn", "positionStart": "ParentPosition", "timeAnimationIn": 0.15,
     "animationOut": "FadeOut", "positionOut": "ParentPosition", "timeAnimationOut": 0},
    on_enable([{"target": "Canvas/Not Enough Coins", "method": "SetShow"}]),
    {"type": "AdsManagerMrecHelper", "uiAnim": "Canvas/Not Enough Coins"}])
navigable(not_enough, "Canvas/Not Enough Coins")

canvas = {"name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    # The arrows, the d-pad or the stick move a highlight across the buttons of the open
    # panel, Enter or A presses; Escape and the pad's B and start are the session's own.
    {"type": "FocusNavigator", "highlight": "Canvas/Focus"}, screen_utils(), ui_anim_manager()],
    # The unlock-bike offer and the rating prompt come from the menu's screens; they open over
    # the complete panel.
    "children": [hud, pause, complete, failed, not_enough,
                 {"name": "Unlock Bike", "template": "UI/UnlockBikeComplete", "active": False},
                 {"name": "Rate Us", "template": "UI/RateUs", "active": False},
                 # The keyboard and gamepad focus, framed as in the menus.
                 {"name": "Focus", "active": False, "components": [
                     box(CENTER, (0, 0), (10, 10)),
                     {"type": "Image", "sprite": "frame:20:6", "imageType": "Sliced", "color": [0.35, 0.8, 1, 0.95],
                      "raycastTarget": False}]},
                 banner_placeholder()]}


def source(name, clip, loop=False, volume=1.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False,
                                          "volume": volume}]}


audio = {"name": "Audio", "children": [
    source("Ride Music", "music_ride_1", loop=True, volume=0.5),
    source("Complete Sound", "fanfare"),
    source("Failed Sound", "crash"),
    source("Checkpoint Sound", "checkpoint"),
    source("Button Sound", "click"),
    source("Coin Sound", "coin", loop=True),
    source("Firework Sound", "whoosh"),
    source("Good Job Sound", "fanfare"),
    source("Star Sound", "star"),
]}

# 3-star target times (s) by level, copied from the level-times record, which keeps them.
ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
with open(os.path.join(ASSETS, "settings", "level-times.json")) as f:
    targets = json.load(f)["target_time_for_3_stars"]

A = "Audio/"
session = {"name": GM, "components": [{
    "type": "GameManager",
    "speedoMeter": "Canvas/HUD/Speed",
    "LevelFailedPanel": FP, "LevelCompletepanel": CP, "UnLockBikePanel": "Canvas/Unlock Bike", "ratesUsPanel": "Canvas/Rate Us", "LevelPausePanel": "Canvas/Pause Panel",
    "HUDPanel": "Canvas/HUD", "bike": ["Bikes/Bike%d" % i for i in range(8)], "playerbikepos": "Spawn Point",
    "mainCamera": "Cameras", "staranimated": CP + "/Stars",
    "throttleButton": "Canvas/HUD/Throttle", "brakeButton": "Canvas/HUD/Brake", "leftRightButton": "Canvas/HUD/Lean",
    "jumpButton": "Canvas/HUD/Jump", "NotEnoughCoins": "Canvas/Not Enough Coins",
    "target_time_for_3_stars": targets,
    "btnComplete": CP + "/Continue", "x2Panel": CP + "/X2 Panel",
    "UseCoinsText": FP + "/Revive Offer/Price",
    "allmainAudioSound": ["music_ride_1", "music_ride_2"],
    "CompleteSound": A + "Complete Sound", "FailedSound": A + "Failed Sound", "chechkpointsound": A + "Checkpoint Sound",
    "buttonsound": A + "Button Sound", "gamePlayeAudio": A + "Ride Music", "CoinSound": A + "Coin Sound",
    "FireWorkSound": A + "Firework Sound", "GoodJobSound": A + "Good Job Sound",
    "flipAnimSpine": "UI/FlipAnim", "chekpointAnimSpine": "UI/CheckpointAnim", "reviveAnimSpine": "UI/ReviveAnim",
    "posAnimSpine": "Canvas/HUD/Spine Anchor",
    "gamePlayCamUI": "UI Camera",
}, {"type": "EventManager"},
    # The control record and the keyboard and gamepad bridges that write it with the HUD buttons.
    {"type": "controlHub"}, {"type": "keyboardControls"}, {"type": "GamepadControls"}]}

scene = {"objects": [
    game_state_manager(),
    {"name": "Render Settings", "components": [
        {"type": "RenderSettings", "ambient": [0.34, 0.36, 0.42], "skyTop": [0.22, 0.45, 0.85],
         "skyHorizon": [0.75, 0.85, 0.95], "skyBottom": [0.4, 0.4, 0.42],
         "fog": True, "fogColor": [0.75, 0.85, 0.95], "fogStart": 60, "fogEnd": 260, "clouds": 0.45}]},
    # The switcher stays active when it turns the follow camera off for the orbit camera.
    {"name": "Cameras", "components": [
        {"type": "AudioListener"},
        {"type": "CameraRotateSwitcher", "backCamera": "Cameras/Main Camera", "aroundCamera": "Cameras/Around Camera"}],
     "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10], "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 600},
            # The course runs along +x: the follow camera trails the bike's yaw, near enough that
            # the bike and rider fill a fair part of the frame and high enough to read the ground ahead.
            {"type": "SmoothFollow", "distance": 6.5, "height": 2.2, "heightDamping": 2, "rotationDamping": 3}]},
        {"name": "Around Camera", "position": [0, 5, -10], "components": [
            {"type": "Camera", "enabled": False, "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 600}]}]},
    {"name": "UI Camera", "components": [
        {"type": "Camera", "renderType": "overlay", "clearFlags": "depth", "depth": 1, "cullingMask": ["UI"]}]},
    {"name": "Sun", "rotation": [45, 60, 0], "components": [
        {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.0, "shadows": "hard", "shadowStrength": 0.8,
         "shadowDistance": 60}]},
    {"name": "Spawn Point", "position": [0, 1, 0], "rotation": [0, 90, 0]},
    canvas,
    audio,
    session,
]}

for o in scene["objects"]:
    slice_rounded(o)

root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "GameManager.json")
with open(root, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
