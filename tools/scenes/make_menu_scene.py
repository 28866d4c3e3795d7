#!/usr/bin/env python3
"""Writes assets/scenes/MainMenu.json (the menu: 3D scenery with the chosen bike on a turntable,
the home panel and its popups) and assets/scenes/LoadScene.json (the scene between the start-up
flow and the menu). Run from the repository root after changing the layout here; the JSON is
what the game loads."""
import json
import os

MENU = "Menu"
ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
BIKES = 8


def call(method, argument="", target=MENU):
    c = {"target": target, "method": method}
    if argument != "":
        c["argument"] = argument
    return c


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def box(anchor, pos, size):
    return rect(anchor, anchor, pos, size)


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text(name, value, anchor, pos, size, font_size=28, align="MiddleCenter", color=(1, 1, 1, 1)):
    return {"name": name, "components": [box(anchor, pos, size),
            {"type": "Text", "text": value, "fontSize": font_size, "alignment": align, "color": list(color),
             "raycastTarget": False}]}


def image(name, sprite, anchor, pos, size, color=(1, 1, 1, 1), children=None, extra=None, active=True):
    img = {"type": "Image", "sprite": sprite, "color": list(color)}
    if sprite.startswith("rounded:"):
        img["imageType"] = "Sliced"
    o = {"name": name, "components": [box(anchor, pos, size), img]}
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, pos, size, on_click, label=None, sprite="rounded:16", anchor=CENTER, color=(1, 1, 1, 0.9),
           label_size=26):
    children = [text("Label", label, CENTER, (0, 0), size, label_size, color=(0.1, 0.1, 0.12, 1))] if label else None
    return image(name, sprite, anchor, pos, size, color, children, extra=[{"type": "Button", "onClick": on_click}])


def panel(name, children, components=None, active=False, dim=0.6):
    o = {"name": name, "active": active,
         "components": [full(), {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, dim]}]
         + (components or []), "children": children}
    return o


def popup_box(name, size, children, color=(0.13, 0.15, 0.2, 0.97)):
    return image(name, "rounded:20", CENTER, (0, 0), size, color, children)


C = "Canvas/"

# Home: the bike showcase stays visible behind; buttons along the bottom and the right.
home = {"name": "Home", "components": [full()], "children": [
    text("Title", "KICKSTAND", (0.5, 1), (0, -70), (800, 100), 72),
    image("Coins", "icon:coin", (1, 1), (-260, -50), (50, 50), (1, 0.84, 0.2, 1), children=[
        text("Total", "0", (1, 0.5), (100, 0), (160, 50), 30, "MiddleLeft")],
        extra=[{"type": "CoinTextController", "coinText": C + "Home/Coins/Total"}]),
    button("Add Coins", (-70, -50), (60, 60), [call("buttonsargs", "Cashadd")], sprite="icon:plus", anchor=(1, 1)),
    button("Play", (0, 90), (320, 100), [call("buttonsargs", "select")], "PLAY", anchor=(0.5, 0), label_size=40),
    button("Garage", (-260, 90), (180, 80), [call("buttonsargs", "Garage")], "GARAGE", anchor=(0.5, 0)),
    button("Daily", (260, 90), (180, 80), [call("SetActive", "true", C + "Daily Reward")], "DAILY", anchor=(0.5, 0)),
    button("Settings", (70, 150), (80, 80), [call("buttonsargs", "Setting")], sprite="icon:gear", anchor=(0, 0)),
    button("Rate", (70, 250), (80, 80), [call("buttonsargs", "RateUs"), call("SetActive", "true", C + "Rate Us")],
           sprite="star", anchor=(0, 0)),
    button("Policy", (70, 350), (80, 80), [call("PoilicyOpen", "true", C + "Policy")], sprite="icon:menu",
           anchor=(0, 0)),
    button("Quit", (70, 50), (80, 80), [call("SetActive", "true", C + "Quit Panel")], sprite="icon:close",
           anchor=(0, 0)),
]}

# The level list, with the map behind its toggle (tools/scenes/make_level_menus.py).
level_select = {"name": "Level Selection", "template": "UI/LevelSelect", "active": False}

deals = panel("Deal Panel", [popup_box("Box", (640, 420), [
    text("Title", "Get more coins", CENTER, (0, 150), (600, 70), 44),
    button("Watch Video", (0, 50), (420, 80), [call("WatchVideoReward", "500")], "Watch a video: +500"),
    button("Unlock All Levels", (0, -50), (420, 80), [call("UnlockAllLevel")], "Unlock all levels: 70000"),
    button("Back", (0, -150), (200, 70), [call("buttonsargs", "Dealbackbtn")], "Back"),
])])


def setting_row(name, y, label, method, image_name):
    return {"name": name, "components": [box(CENTER, (0, y), (520, 70))], "children": [
        text("Label", label, (0, 0.5), (170, 0), (340, 60), 30, "MiddleLeft"),
        image(image_name, "icon:check", (1, 0.5), (-50, 0), (64, 64), (1, 1, 1, 1),
              extra=[{"type": "Button", "onClick": [call(method, "", C + "Settings")]}]),
    ]}


S = C + "Settings/Box/"
settings = panel("Settings", [popup_box("Box", (640, 520), [
    text("Title", "Settings", CENTER, (0, 200), (600, 70), 46),
    setting_row("Sound", 110, "SOUND ON", "SoundControler", "Toggle"),
    setting_row("Music", 30, "MUSIC ON", "MusicControler", "Toggle"),
    setting_row("Vibration", -50, "VIBRA ON", "VibraControler", "Toggle"),
    setting_row("Graphics", -130, "HD GRAPHICS", "HDGraphicControler", "Toggle"),
    button("Back", (0, -210), (200, 70), [call("buttonsargs", "SettingBack")], "Back"),
])], components=[{"type": "GameSettingControler",
                  "imageSound": S + "Sound/Toggle", "imageMusic": S + "Music/Toggle",
                  "imageVibra": S + "Vibration/Toggle", "imageGraphic": S + "Graphics/Toggle",
                  "Soundtext": S + "Sound/Label", "musictext": S + "Music/Label", "vibraText": S + "Vibration/Label",
                  "spriteOn": "icon:check", "spriteOf": "icon:close"}])

# Placed by the daily reward and garage screens; these stand in with their close buttons.
daily = panel("Daily Reward", [popup_box("Box", (700, 420), [
    text("Title", "Daily reward", CENTER, (0, 150), (600, 70), 46),
    button("Close", (0, -150), (200, 70), [call("CloseDailyReward")], "Close"),
])])
garage = panel("Garage", [popup_box("Box", (900, 560), [
    text("Title", "Garage", CENTER, (0, 220), (600, 70), 46),
    button("Close", (0, -220), (200, 70), [call("SetActive", "false", C + "Garage")], "Close"),
])])

loading = panel("Loading", [
    text("Title", "Loading...", CENTER, (0, 60), (600, 80), 48),
    image("Bar Back", "rounded:9", CENTER, (0, -40), (620, 26), (0, 0, 0, 0.5)),
    {"name": "Bar", "components": [box(CENTER, (0, -40), (600, 18)),
                                   {"type": "Image", "sprite": "white", "color": [0.3, 0.85, 0.35, 1],
                                    "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]},
], components=[{"type": "LoadingPanelScripts", "loadingbar": C + "Loading/Bar"}], dim=1.0)

message = panel("Message", [popup_box("Box", (560, 240), [
    text("Text", "", CENTER, (0, 40), (520, 70), 36),
    button("OK", (0, -60), (160, 64), [call("SetActive", "false", C + "Message")], "OK"),
])])

R = C + "Rate Us"
rate = panel("Rate Us", [popup_box("Box", (640, 360), [
    text("Title", "Enjoying the ride? Rate us!", CENTER, (0, 110), (600, 60), 34),
    {"name": "Stars", "components": [box(CENTER, (0, 10), (560, 100))], "children": [
        button("Star %d" % (i + 1), (-220 + 110 * i, 0), (96, 96),
               [call("Rate5" if i == 4 else "Rate14", "", R)], sprite="star", color=(1, 0.84, 0.2, 1))
        for i in range(5)]},
    button("Later", (0, -120), (200, 64), [call("SetActive", "false", R)], "Later"),
])], components=[{"type": "RatesUsView"}])

P = C + "Policy"
policy = {"name": "Policy", "components": [full(), {"type": "PolicyViewScripts", "policy": P + "/Page"}],
          "children": [panel("Page", [popup_box("Box", (700, 420), [
              text("Title", "Privacy policy", CENTER, (0, 150), (600, 70), 44),
              text("Body", "How we use your data is on our web site.", CENTER, (0, 60), (620, 80), 26),
              button("Open", (0, -40), (320, 76), [call("UlrPolicy", "", P)], "Read the policy"),
              button("Close", (0, -140), (200, 64), [call("PoilicyOpen", "false", P)], "Close"),
          ])])]}

quit_panel = panel("Quit Panel", [popup_box("Box", (560, 260), [
    text("Title", "Quit the game?", CENTER, (0, 60), (520, 70), 40),
    button("Yes", (-110, -60), (180, 70), [call("buttonsargs", "Yes")], "Yes"),
    button("No", (110, -60), (180, 70), [call("buttonsargs", "No"), call("SetActive", "false", C + "Quit Panel")],
           "No"),
])])

highlight = {"name": "Focus", "active": False, "components": [
    box(CENTER, (0, 0), (10, 10)),
    {"type": "Image", "sprite": "rounded:16", "color": [1, 0.85, 0.2, 0.45], "raycastTarget": False}]}

canvas = {"name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    {"type": "FocusNavigator", "highlight": "Canvas/Focus", "onBack": [call("back_operation")]}],
    # Later children draw on top: popups after the panels they cover.
    "children": [home, level_select, garage, deals, settings, daily, rate, policy, quit_panel, message, loading,
                 highlight]}


STRIP = {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "WheelCollider", "BikeController",
         "BikeSkid", "collide", "BodyTrigger", "BikerAnim", "AnimWinCharactorScripts", "Animator"}
DROP = {"RiderWin", "CoM", "lookPoint"}


def still(node):
    """A bike or rider tree as a still model: the same meshes, no physics and no control."""
    if "template" in node:
        with open(os.path.join(ASSETS, "templates", node["template"] + ".json")) as f:
            base = json.load(f)
        base.update({k: v for k, v in node.items() if k != "template"})
        node = base
    out = {k: v for k, v in node.items() if k not in ("components", "children")}
    comps = [c for c in node.get("components", []) if c.get("type") not in STRIP]
    if comps:
        out["components"] = comps
    kids = [still(c) for c in node.get("children", []) if c.get("name") not in DROP]
    if kids:
        out["children"] = kids
    return out


def showcase(i):
    return {"name": "Bike%d" % i, "template": "Menu/BikeShowcase%d" % i, "active": i == 0,
            "position": [0, 0.55, 0], "rotation": [0, 90, 0]}


environment = {"name": "Menu Environment", "children": [
    {"name": "Floor", "position": [0, -0.05, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 9, "height": 0.1, "segments": 48},
         "material": "MenuFloor"}]},
    {"name": "Turntable", "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 1.6, "height": 0.2, "segments": 40},
         "material": "MenuTurntable"},
        {"type": "BikeRotationScript", "target": "Menu Environment", "autoRotateOn": True, "autoRotateSpeed": 0.2}],
     "children": [showcase(i) for i in range(BIKES)]},
    # Props of the courses around the stand, clear of the bike.
    {"name": "Ramp", "position": [-5.5, 0.5, 3.5], "rotation": [0, 30, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "wedge", "size": [3, 1, 2]}, "material": "MenuRamp"}]},
    {"name": "Crate A", "position": [5.2, 0.5, 3.2], "rotation": [0, 20, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 1, 1]}, "material": "MenuCrate"}]},
    {"name": "Crate B", "position": [6.0, 0.4, 1.8], "rotation": [0, -10, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.8, 0.8, 0.8]}, "material": "MenuCrate"}]},
    {"name": "Crate C", "position": [5.5, 1.45, 3.1], "rotation": [0, 45, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.9, 0.9, 0.9]}, "material": "MenuCrate"}]},
]}

menu = {"name": MENU, "components": [{
    "type": "MainMenu",
    "garragePanel": C + "Home", "DealPanel": C + "Deal Panel", "LevelSelectionPanel": C + "Level Selection",
    "LoadingPanel": C + "Loading", "SettingPanel": C + "Settings", "weeklyRewardPanel": C + "Daily Reward",
    "garagePanel": C + "Garage", "mainMenuEnviornment": "Menu Environment",
    "bikemodels": ["Menu Environment/Turntable/Bike%d" % i for i in range(BIKES)],
    "mainmenumusic": "Audio/Menu Music", "buttonsounds": "Audio/Button Sound",
    "unlockAllLevel": C + "Deal Panel/Box/Unlock All Levels", "whBike": C + "Message",
    "iswhBuymoneytxt": C + "Message/Box/Text",
    "mainmenucam2nd": "Camera Pivot/Menu Camera", "mainmenucamUI": "UI Camera",
    "coinLabel": C + "Home/Coins/Total"},
    {"type": "HideUiControler", "obj": [C + "Home"]}]}


def source(name, clip, loop=False, volume=1.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False,
                                          "volume": volume}]}


scene = {"objects": [
    {"name": "Render Settings", "components": [
        {"type": "RenderSettings", "ambient": [0.36, 0.37, 0.44], "skyTop": [0.1, 0.14, 0.3],
         "skyHorizon": [0.45, 0.5, 0.65], "skyBottom": [0.2, 0.2, 0.24]}]},
    # The pivot turns with a drag (the inspection camera); the camera looks at the turntable.
    {"name": "Camera Pivot", "position": [0, 0.9, 0], "components": [{"type": "InspectCamera"}], "children": [
        {"name": "Menu Camera", "tag": "MainCamera", "position": [0, 0.8, -4.6], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 100},
                        {"type": "AudioListener"}]}]},
    # Draws the UI layer only: the 3D level map in front of the menu camera is not seen twice.
    {"name": "UI Camera", "components": [{"type": "Camera", "renderType": "overlay", "clearFlags": "depth",
                                          "depth": 1, "cullingMask": ["UI"]}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"type": "Light", "color": [1, 0.96, 0.9], "intensity": 1.1, "shadows": "soft", "shadowStrength": 0.7,
         "shadowDistance": 20}]},
    environment,
    canvas,
    {"name": "Audio", "children": [source("Menu Music", "music_menu", loop=True, volume=0.5),
                                   source("Button Sound", "click")]},
    menu,
]}

load_scene = {"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "solidColor", "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    {"name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}],
     "children": [text("Loading", "Loading...", CENTER, (0, 0), (600, 80), 44)]},
    # First launch runs here until the start-up scenes exist.
    {"name": "Loader", "components": [{"type": "SplashScript"}, {"type": "loadScene", "Camera": "Camera"}]},
]}

MATERIALS = {
    "MenuFloor": [0.22, 0.24, 0.28, 1],
    "MenuTurntable": [0.75, 0.55, 0.12, 1],
    "MenuRamp": [0.55, 0.38, 0.22, 1],
    "MenuCrate": [0.62, 0.45, 0.25, 1],
}

for name, value in (("MainMenu", scene), ("LoadScene", load_scene)):
    with open(os.path.join(ASSETS, "scenes", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
os.makedirs(os.path.join(ASSETS, "templates", "Menu"), exist_ok=True)
for i in range(BIKES):
    with open(os.path.join(ASSETS, "templates", "Bikes", "Bike%d.json" % i)) as f:
        model = still(json.load(f))
    model["name"] = "BikeShowcase%d" % i
    model.pop("tag", None)
    model.pop("layer", None)
    with open(os.path.join(ASSETS, "templates", "Menu", "BikeShowcase%d.json" % i), "w") as f:
        json.dump(model, f, indent=1)
        f.write("\n")
for name, color in MATERIALS.items():
    with open(os.path.join(ASSETS, "materials", name + ".json"), "w") as f:
        json.dump({"name": name, "color": color}, f, indent=1)
        f.write("\n")
