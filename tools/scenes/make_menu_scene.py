#!/usr/bin/env python3
"""Writes assets/scenes/MainMenu.json (the menu: 3D scenery with the chosen bike on a turntable,
the gift box, the home panel and its popups), assets/scenes/LoadScene.json (the scene between
the start-up flow and the menu), the showcase bikes (assets/templates/Menu/), the rating prompt
(assets/templates/UI/RateUs.json, also on the ride's complete screen) and the menu's animators
(assets/animations/controllers/menu/). Run from the repository root after changing the layout here; the JSON is
what the game loads."""
import json
import math
import os

from brand import backdrop
from ui_nodes import banner_area, banner_placeholder, box, full, game_state_manager, image, on_enable, screen_utils, state_request, text, ui_anim_manager

MENU = "Menu"
ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
BIKES = 8


def call(method, argument="", target=MENU):
    c = {"target": target, "method": method}
    if argument != "":
        c["argument"] = argument
    return c


def button(name, pos, size, on_click, label=None, sprite="rounded:16", anchor=CENTER, color=(1, 1, 1, 0.9),
           label_size=26, prefer_focus=False):
    children = [text("Label", label, CENTER, (0, 0), size, label_size, color=(0.1, 0.1, 0.12, 1))] if label else None
    b = {"type": "Button", "onClick": on_click}
    if prefer_focus:
        b["preferFocus"] = True  # keys and the pad start here
    return image(name, sprite, anchor, pos, size, color, children, extra=[b])


def panel(name, children, components=None, active=False, dim=0.6):
    o = {"name": name, "active": active,
         "components": [full(), {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, dim]},
                        {"type": "NativeBannerArea"},  # popups stay clear of the native strip
                        banner_area()]  # and of the banner
         + (components or []), "children": children}
    return o


def popup_box(name, size, children, color=(0.13, 0.15, 0.2, 0.97)):
    return image(name, "rounded:20", CENTER, (0, 0), size, color, children)


C = "Canvas/"

# Every screen fits a canvas from 1280 x 720 units (16:9) to 652 x 1413 (9:19.5): the canvas
# scaler matches width and height half and half, so a screen's parts stay within 652 units
# across and 720 down, or sit at the edges they are anchored to.
#
# Home: the bike showcase stays visible behind. The balance along the top, the title under it
# (both within the top 130 units, which the garage's top bar covers), the play buttons along
# the bottom and the small buttons up the left side above them.
home = {"name": "Home", "components": [full(), {"type": "NativeBannerArea"}, banner_area()], "children": [
    text("Title", "KICKSTAND", (0.5, 1), (0, -97), (360, 64), 54),
    image("Coins", "icon:coin", (1, 1), (-290, -38), (44, 44), (1, 0.84, 0.2, 1), children=[
        text("Total", "0", (1, 0.5), (92, 0), (170, 44), 30, "MiddleLeft")],
        extra=[{"type": "CoinTextController", "coinText": C + "Home/Coins/Total"}]),
    button("Add Coins", (-48, -38), (52, 52), [call("buttonsargs", "Cashadd")], sprite="icon:plus", anchor=(1, 1)),
    button("Play", (0, 80), (240, 96), [call("buttonsargs", "select")], "PLAY", anchor=(0.5, 0), label_size=40,
           prefer_focus=True),
    button("Garage", (-215, 80), (170, 80), [call("buttonsargs", "Garage")], "GARAGE", anchor=(0.5, 0)),
    button("Daily", (215, 80), (170, 80), [call("SetActive", "true", C + "Daily Reward")], "DAILY",
           anchor=(0.5, 0)),
    button("Quit", (58, 190), (72, 72), [call("SetActive", "true", C + "Quit Panel")], sprite="icon:close",
           anchor=(0, 0)),
    button("Settings", (58, 280), (72, 72), [call("buttonsargs", "Setting")], sprite="icon:gear", anchor=(0, 0)),
    button("Rate", (58, 370), (72, 72), [call("buttonsargs", "RateUs"), call("SetActive", "true", C + "Rate Us")],
           sprite="star", anchor=(0, 0)),
    button("Policy", (58, 460), (72, 72), [call("PoilicyOpen", "true", C + "Policy")], sprite="icon:menu",
           anchor=(0, 0)),
    # The version label: ten taps on it switch the debug mode on (kept out of the key navigation).
    {"name": "Version", "components": [
        box((1, 0), (-130, 24), (240, 32)),
        {"type": "Text", "text": "VERSION", "fontSize": 18, "alignment": "MiddleRight", "color": [1, 1, 1, 0.55]},
        {"type": "Button", "transition": "None", "navigation": "None"},
        {"type": "VersionInfo"}]},
]}

# The level list, with the map behind its toggle (tools/scenes/make_level_menus.py).
level_select = {"name": "Level Selection", "template": "UI/LevelSelect", "active": False}

deals = panel("Deal Panel", [popup_box("Box", (600, 420), [
    text("Title", "Get more coins", CENTER, (0, 150), (560, 70), 44),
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
settings = panel("Settings", [popup_box("Box", (600, 520), [
    text("Title", "Settings", CENTER, (0, 200), (560, 70), 46),
    setting_row("Sound", 110, "SOUND ON", "SoundControler", "Toggle"),
    setting_row("Music", 30, "MUSIC ON", "MusicControler", "Toggle"),
    setting_row("Vibration", -50, "VIBRA ON", "VibraControler", "Toggle"),
    setting_row("Graphics", -130, "HD GRAPHICS", "HDGraphicControler", "Toggle"),
    # The privacy options: usable only where the consent rules ask for them.
    button("Privacy", (115, -210), (200, 70), [call("PrivacyClick", "", C + "Settings")], "Privacy"),
    button("Back", (-115, -210), (200, 70), [call("buttonsargs", "SettingBack")], "Back"),
])], components=[{"type": "GameSettingControler", "privacyButton": S + "Privacy",
                  "imageSound": S + "Sound/Toggle", "imageMusic": S + "Music/Toggle",
                  "imageVibra": S + "Vibration/Toggle", "imageGraphic": S + "Graphics/Toggle",
                  "Soundtext": S + "Sound/Label", "musictext": S + "Music/Label", "vibraText": S + "Vibration/Label",
                  "spriteOn": "icon:check", "spriteOf": "icon:close"}])

# The daily reward and the garage are UI templates placed on the canvas. The garage shows the
# bikes of the home turntable through its open middle: its models are the menu's showcase
# models (its close button puts the chosen bike back on the stand).
def screen(name, template, overrides=None):
    o = {"name": name, "template": template, "active": False}
    if overrides:
        o["overrides"] = overrides
    return o


daily = screen("Daily Reward", "UI/DailyReward")
garage = screen("Garage", "UI/Garage", {
    ".": {"PopupGarage": {"bikemodels": ["Menu Environment/Turntable/Bike%d" % i for i in range(BIKES)],
                          "buttonsounds": "Audio/Button Sound"}}})

# A test panel: every bike, every level, coins. Nothing in the menu opens it; a developer
# switches it on (kickstand-cli or the debug tools).
T = C + "Unlock Tester"
tester = panel("Unlock Tester", [popup_box("Box", (520, 360), [
    text("Title", "Test unlocks", CENTER, (0, 130), (340, 60), 36),
    button("Bikes", (0, 50), (360, 64), [call("UnlockBikes", "", T)], "Unlock every bike"),
    button("Levels", (0, -25), (360, 64), [call("UnlockLevels", "", T)], "Unlock every level"),
    button("Coins", (0, -100), (360, 64), [call("AddCoin", "", T)], "+10000 coins"),
    button("Close", (210, 130), (56, 56), [call("SetActive", "false", T)], sprite="icon:close"),
])], components=[{"type": "UnlockTester"}])

loading = panel("Loading", [
    text("Title", "Loading...", CENTER, (0, 60), (560, 80), 48),
    image("Bar Back", "rounded:9", CENTER, (0, -40), (560, 26), (0, 0, 0, 0.5)),
    {"name": "Bar", "components": [box(CENTER, (0, -40), (540, 18)),
                                   {"type": "Image", "sprite": "white", "color": [0.3, 0.85, 0.35, 1],
                                    "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]},
], components=[{"type": "LoadingPanelScripts", "loadingbar": C + "Loading/Bar"}], dim=1.0)

message = panel("Message", [popup_box("Box", (560, 240), [
    text("Text", "", CENTER, (0, 40), (520, 70), 36),
    button("OK", (0, -60), (160, 64), [call("SetActive", "false", C + "Message")], "OK"),
])])

# The rating prompt is a UI template: the menu's "Rate" button opens it, and the ride's
# complete screen opens it after a few finished levels.
rate_template = panel("Rate Us", [popup_box("Box", (600, 360), [
    text("Title", "Enjoying the ride? Rate us!", CENTER, (0, 110), (560, 60), 30),
    {"name": "Stars", "components": [box(CENTER, (0, 10), (560, 100))], "children": [
        button("Star %d" % (i + 1), (-220 + 110 * i, 0), (96, 96),
               [call("Rate5" if i == 4 else "Rate14", "", ".")], sprite="star", color=(1, 0.84, 0.2, 1))
        for i in range(5)]},
    button("Later", (0, -120), (200, 64), [call("SetActive", "false", ".")], "Later"),
])], components=[{"type": "RatesUsView"}])
rate = screen("Rate Us", "UI/RateUs")

P = C + "Policy"
policy = {"name": "Policy", "components": [full(), {"type": "PolicyViewScripts", "policy": P + "/Page"}],
          "children": [panel("Page", [popup_box("Box", (600, 420), [
              text("Title", "Privacy policy", CENTER, (0, 150), (560, 70), 44),
              text("Body", "How we use your data is on our web site.", CENTER, (0, 60), (560, 80), 26),
              button("Open", (0, -40), (320, 76), [call("UlrPolicy", "", P)], "Read the policy"),
              button("Close", (0, -140), (200, 64), [call("PoilicyOpen", "false", P)], "Close"),
          ])])]}

quit_panel = panel("Quit Panel", [popup_box("Box", (560, 260), [
    text("Title", "Quit the game?", CENTER, (0, 60), (520, 70), 40),
    button("Yes", (-110, -60), (180, 70), [call("buttonsargs", "Yes")], "Yes"),
    button("No", (110, -60), (180, 70), [call("buttonsargs", "No"), call("SetActive", "false", C + "Quit Panel")],
           "No"),
])])

# The keyboard and gamepad focus: a frame around the focused button, in a colour of its own.
highlight = {"name": "Focus", "active": False, "components": [
    box(CENTER, (0, 0), (10, 10)),
    {"type": "Image", "sprite": "frame:20:6", "imageType": "Sliced", "color": [0.35, 0.8, 1, 0.95],
     "raycastTarget": False}]}

canvas = {"name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    {"type": "FocusNavigator", "highlight": "Canvas/Focus", "onBack": [call("back_operation")]},
    screen_utils(), ui_anim_manager()],
    # Later children draw on top: popups after the panels they cover.
    "children": [home, level_select, garage, deals, settings, daily, rate, policy, quit_panel, message, tester,
                 loading, highlight, banner_placeholder()]}


STRIP = {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "WheelCollider", "BikeController",
         "BikeSkid", "collide", "BodyTrigger", "BikerAnim", "AnimWinCharactorScripts", "Animator", "RagdollView"}
DROP = {"RiderWin", "CoM", "lookPoint", "Sound"}
HANDS = "Frame/steeringWheel/IK_%sHandTarget"  # from the showcase model's root


def expand(node):
    if "template" not in node:
        return node
    with open(os.path.join(ASSETS, "templates", node["template"] + ".json")) as f:
        base = json.load(f)
    base.update({k: v for k, v in node.items() if k != "template"})
    return base


def menu_rider(node):
    """The rider on a showcase bike: the menu's rider animator, hands on the bars."""
    anim = next(c for c in node["components"] if c["type"] == "Animator")
    return dict(anim, controller="menu/MenuRider"), [
        {"type": "IKTargets", "leftHandTarget": HANDS % "left", "rightHandTarget": HANDS % "right"},
        {"type": "ViewPlayerAnimControler", "number": 1}]


def find(node, path):
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            raise SystemExit("make_menu_scene: no %s under the rider" % path)
    return node


def renderers(node):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            yield c
    for k in node.get("children", []):
        yield from renderers(k)


def dress(rider, bike):
    """The rider in bike's outfit and boots, as its RagdollView dresses it in a ride: every part
    drawn as the view's sample part (the same material and colour) takes the bike's material."""
    view = next((c for c in rider.get("components", []) if c.get("type") == "RagdollView"), None)
    if not view:
        return
    for names, skin in ((view.get("check", []), view.get("mainSkin")), (view.get("bootsCheck", []), view.get("bootSkin"))):
        if not skin or bike >= len(names):
            continue
        sample = next(renderers(find(rider, skin)))
        looks = (sample.get("material"), sample.get("color"))
        for r in list(renderers(rider)):
            if (r.get("material"), r.get("color")) == looks:
                r["material"] = names[bike]


def still(node, bike):
    """A bike or rider tree as a still model: the same meshes, no physics and no control; the
    rider dressed for the bike."""
    node = expand(node)
    if node.get("name") == "Rider":
        node = json.loads(json.dumps(node))  # dressed per bike: a copy of the shared template
        dress(node, bike)
    out = {k: v for k, v in node.items() if k not in ("components", "children")}
    comps = [c for c in node.get("components", []) if c.get("type") not in STRIP]
    if node.get("name") == "Rider":
        anim, extra = menu_rider(node)
        comps = [anim] + comps + extra
    if comps:
        out["components"] = comps
    kids = [still(c, bike) for c in node.get("children", []) if c.get("name") not in DROP]
    if kids:
        out["children"] = kids
    return out


def showcase(i):
    return {"name": "Bike%d" % i, "template": "Menu/BikeShowcase%d" % i, "active": i == 0,
            "position": [0, 0.55, 0], "rotation": [0, 90, 0]}



# The gift box beside the stand, in the garage's open middle: it drops onto the floor, and a
# touch on it (its lid's collider covers the box) opens it for a coin video.
gift = {"name": "Gift", "position": [-2.6, 1.2, 1.5], "components": [
    {"type": "Animator", "controller": "menu/Gift"},
    {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
    {"type": "GiftControler", "coinVideo": 500, "anim": "Menu Environment/Gift",
     "effOpen": "Menu Environment/Gift/Sparkles"}],
    "children": [
        {"name": "Box", "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.5, 0.5, 0.5]}, "material": "MenuGift"}],
         "children": [
             {"name": "Ribbon", "components": [
                 {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.1, 0.52, 0.52]},
                  "material": "MenuGiftRibbon"}]}]},
        # Hinged at its back edge.
        {"name": "Lid", "tag": "GiftButton", "position": [0, 0.25, 0.28], "components": [
            {"type": "BoxCollider", "size": [0.6, 0.6, 0.6], "center": [0, -0.2, -0.28]}],
         "children": [
             {"name": "Top", "position": [0, 0.05, -0.28], "components": [
                 {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.58, 0.1, 0.58]},
                  "material": "MenuGiftRibbon"}]}]},
        {"name": "Sparkles", "active": False, "components": [{"type": "DisableGameObj", "oldTime": 1.5}],
         "children": [
             {"name": "Spark %d" % k, "position": [0.3 * math.cos(k * 1.2566), 0.6 + 0.08 * k,
                                                   0.3 * math.sin(k * 1.2566)],
              "components": [{"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.05},
                              "material": "MenuSpark"}]} for k in range(5)]},
    ]}

def detail_props():
    """Scenery that only adds density, drawn at high graphics quality: a ring of cones round
    the floor's edge, tyre stacks and barrels between the props, clear of the bike and the gift."""
    def prop(name, pos, mesh, material, rotation=(0, 0, 0)):
        return {"name": name, "position": list(pos), "rotation": list(rotation), "components": [
            {"type": "MeshRenderer", "mesh": mesh, "material": material, "detail": True}]}
    props = []
    for k in range(14):
        a = math.radians(200 + k * 10)  # behind the stand, across the view
        props.append(prop("Cone %d" % (k + 1), (round(7.5 * math.cos(a), 3), 0.3, round(-7.5 * math.sin(a) + 4, 3)),
                          {"shape": "cylinder", "radius": 0.18, "height": 0.6, "segments": 12}, "MenuCone"))
    for n, (x, z) in enumerate([(-3.8, 5.2), (3.6, 5.6), (-6.6, 1.2)]):
        for level in range(3):
            props.append(prop("Tyres %d.%d" % (n + 1, level + 1), (x, 0.12 + 0.24 * level, z),
                              {"shape": "torus", "radius": 0.36, "tubeRadius": 0.12, "segments": 16}, "MenuTyre"))
    for n, (x, z) in enumerate([(4.4, 4.6), (4.9, 5.2), (-5.4, 6.4)]):
        props.append(prop("Barrel %d" % (n + 1), (x, 0.45, z),
                          {"shape": "cylinder", "radius": 0.3, "height": 0.9, "segments": 16}, "MenuBarrel"))
    return props


environment = {"name": "Menu Environment", "children": [
    {"name": "Floor", "position": [0, -0.05, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 9, "height": 0.1, "segments": 48},
         "material": "MenuFloor"},
        {"type": "BoxCollider", "size": [18, 0.1, 18]}]},
    {"name": "Turntable", "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 1.6, "height": 0.2, "segments": 40},
         "material": "MenuTurntable"},
        {"type": "BikeRotationScript", "target": "Menu Environment", "autoRotateOn": True, "autoRotateSpeed": 0.2}],
     "children": [showcase(i) for i in range(BIKES)]},
    gift,
    # Props of the courses around the stand, clear of the bike.
    {"name": "Ramp", "position": [-5.5, 0.5, 3.5], "rotation": [0, 30, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "wedge", "size": [3, 1, 2]}, "material": "MenuRamp"}]},
    {"name": "Crate A", "position": [5.2, 0.5, 3.2], "rotation": [0, 20, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 1, 1]}, "material": "MenuCrate"}]},
    {"name": "Crate B", "position": [6.0, 0.4, 1.8], "rotation": [0, -10, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.8, 0.8, 0.8]}, "material": "MenuCrate"}]},
    {"name": "Crate C", "position": [5.5, 1.45, 3.1], "rotation": [0, 45, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.9, 0.9, 0.9]}, "material": "MenuCrate"}]},
    {"name": "Detail", "children": detail_props()},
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
    {"type": "HideUiControler", "obj": [C + "Home"]},
    on_enable([state_request("SetMain", MENU, "false")])]}


def source(name, clip, loop=False, volume=1.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False,
                                          "volume": volume}]}


scene = {"objects": [
    game_state_manager(),
    {"name": "Render Settings", "components": [
        {"type": "RenderSettings", "ambient": [0.36, 0.37, 0.44], "skyTop": [0.1, 0.14, 0.3],
         "skyHorizon": [0.45, 0.5, 0.65], "skyBottom": [0.2, 0.2, 0.24]}]},
    # The pivot turns with a drag (the inspection camera); the camera looks at the turntable.
    {"name": "Camera Pivot", "position": [0, 0.9, 0], "components": [{"type": "InspectCamera"}], "children": [
        {"name": "Menu Camera", "tag": "MainCamera", "position": [0, 0.8, -4.6], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 100},
                        {"type": "AudioListener"},
                        # The whole stand on an upright phone: the camera backs away there.
                        {"type": "ShowcaseFraming", "width": 3.6}]}]},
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
    game_state_manager(),
    # The native-ad views: kept across scenes from here on.
    {"name": "NativeBannerSingleton", "template": "NativeBannerSingleton"},
    {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "solidColor", "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    # The brand backdrop, as on the splash, so it stays while the splash hands over.
    backdrop(),
    # First launch here; the services' start only in a run that did not open at a splash (the
    # starter comes first, so the loader already waits for it).
    {"name": "Loader", "components": [{"type": "ServicesStarter"}, {"type": "SplashScript"},
                                      {"type": "loadScene", "Camera": "Camera"},
                                      on_enable([state_request("SetLoad", "Loader")])]},
]}


# The menu's animators: the showcase rider waits with a foot down on the home screen and sits
# up ready to ride (pose "number") while the garage is open; the gift's lid opens and closes.
def rider_controller():
    def pose(n, clip):
        return {"name": "Pose%d" % n, "clip": clip, "transitions": [
            {"to": "Idle", "duration": 0.3, "conditions": [{"parameter": "isIdle", "mode": "If"}]}]}
    poses = [(1, "rider/lean_forward"), (2, "rider/standstill"), (3, "rider/lean_back")]
    return {"parameters": [{"name": "isIdle", "type": "Bool", "default": True}, {"name": "number", "type": "Int"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "ikPass": True, "states": [
                {"name": "Idle", "clip": "rider/ride", "transitions": [
                    {"to": "Pose%d" % n, "duration": 0.3,
                     "conditions": [{"parameter": "isIdle", "mode": "IfNot"},
                                    {"parameter": "number", "mode": "Equals", "threshold": n}]}
                    for n, _ in poses]}] + [pose(n, clip) for n, clip in poses]}]}


def lid_clip(start, end):
    return {"length": 0.6, "loop": False, "tracks": [
        {"path": "Lid", "rotation": {"x": [[0, start], [0.6, end]]}}]}


gift_controller = {"layers": [{"name": "Base", "defaultState": "Shut", "states": [
    {"name": "Shut", "clip": lid_clip(0, 0)},
    {"name": "open", "clip": lid_clip(0, -110)},
    {"name": "close", "clip": lid_clip(-110, 0)}]}]}

MATERIALS = {
    "MenuFloor": [0.3, 0.32, 0.36, 1],
    "MenuTurntable": [0.85, 0.62, 0.16, 1],
    "MenuRamp": [0.7, 0.48, 0.28, 1],
    "MenuCrate": [0.8, 0.58, 0.32, 1],
    "MenuGift": [0.85, 0.18, 0.22, 1],
    "MenuGiftRibbon": [1, 0.82, 0.25, 1],
    "MenuSpark": [1, 0.95, 0.5, 1],
    "MenuCone": [0.95, 0.45, 0.1, 1],
    "MenuTyre": [0.12, 0.12, 0.13, 1],
    "MenuBarrel": [0.24, 0.52, 0.8, 1],
}
# Surface patterns made at load (engine/render/ProceduralTexture.h): kind, seed, repeats per metre.
PATTERNS = {
    "MenuFloor": ("concrete", 51, 0.25),
    "MenuTurntable": ("metal", 53, 0.8),
    "MenuRamp": ("wood", 55, 0.5),
    "MenuCrate": ("wood", 57, 1.0),
    "MenuTyre": ("rubber", 59, 2.0),
    "MenuBarrel": ("panel", 61, 0.8),
}

for name, value in (("MainMenu", scene), ("LoadScene", load_scene)):
    with open(os.path.join(ASSETS, "scenes", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
with open(os.path.join(ASSETS, "templates", "UI", "RateUs.json"), "w") as f:
    json.dump(rate_template, f, indent=1)
    f.write("\n")
os.makedirs(os.path.join(ASSETS, "templates", "Menu"), exist_ok=True)
for i in range(BIKES):
    with open(os.path.join(ASSETS, "templates", "Bikes", "Bike%d.json" % i)) as f:
        model = still(json.load(f), i)
    model["name"] = "BikeShowcase%d" % i
    model.pop("tag", None)
    model.pop("layer", None)
    with open(os.path.join(ASSETS, "templates", "Menu", "BikeShowcase%d.json" % i), "w") as f:
        json.dump(model, f, indent=1)
        f.write("\n")
os.makedirs(os.path.join(ASSETS, "animations", "controllers", "menu"), exist_ok=True)
for name, value in (("MenuRider", rider_controller()), ("Gift", gift_controller)):
    with open(os.path.join(ASSETS, "animations", "controllers", "menu", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
for name, color in MATERIALS.items():
    material = {"name": name, "color": color}
    if name in PATTERNS:
        kind, seed, per_metre = PATTERNS[name]
        material["pattern"] = {"kind": kind, "size": 128, "seed": seed, "scale": 4}
        material["uvScale"] = per_metre
    with open(os.path.join(ASSETS, "materials", name + ".json"), "w") as f:
        json.dump(material, f, indent=1)
        f.write("\n")
