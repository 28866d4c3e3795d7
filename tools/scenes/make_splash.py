#!/usr/bin/env python3
"""Writes the start-up scenes: assets/scenes/Splash.json (the build's first scene: the branded
splash with its brand choice beside the opening rectangle) and assets/scenes/SplashAge.json (the
age question's variant: year picker, policy notice, agreement toggle). Both hold the services'
objects (data manager, analytics with remote configuration, attribution with the tracking
step, debug mode, the update dialog, the ads manager with its toast and the consent component
on its object) and the brand backdrop. Run from the repository root after changing them here;
the JSON is what the game loads."""
import json
import os

from brand import backdrop
from ui_nodes import box, full, image, screen_utils, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
DARK = (0.1, 0.1, 0.12, 1)
LOAD_SCENE = 3  # "LoadScene" in the build: it opens the menu once the splash lets it
BRANDS = [("Torque", (1, 0.55, 0.2, 1)), ("Ridgeline", (0.35, 0.75, 1, 1)),
          ("Piston", (0.55, 0.9, 0.45, 1)), ("Gravel", (0.95, 0.4, 0.55, 1))]
# The opening rectangle (300 x 250 dp, drawn at the device's density) sits at the left edge; the
# screen's own widgets are in the column to its right.
COLUMN = 393


def services():
    """The persistent objects the splash starts, each from its template. The splash loads the
    save file itself, so the data manager does not load on its own start."""
    return [
        {"name": "DataManager", "template": "DataManager",
         "overrides": {".": {"DataManager": {"loadOnStart": False}}}},
        {"name": "FirebaseManager", "template": "FirebaseManager"},
        {"name": "AppsFlyerHelper", "template": "Attribution"},
        {"name": "DebugMode", "template": "DebugMode"},
        {"name": "InAppUpdate", "template": "InAppUpdate"},
        {"name": "AdsManager", "template": "AdsManager",
         "components": [{"type": "UMP", "debugGeography": "Disabled", "testDeviceIds": []}]},
    ]


def button(name, pos, size, label, color=(1, 1, 1, 0.92), prefer_focus=False, label_size=26, active=True,
           children=None, label_x=0):
    b = {"type": "Button"}
    if prefer_focus:
        b["preferFocus"] = True  # keys and the pad start here
    kids = [text("Label", label, CENTER, (label_x, 0), size, label_size, color=DARK)] + (children or [])
    return image(name, "rounded:14", CENTER, pos, size, color, kids, extra=[b], active=active)


def highlight():
    """The keyboard and gamepad focus: a frame around the focused widget."""
    return {"name": "Focus", "active": False, "components": [
        box(CENTER, (0, 0), (10, 10)),
        {"type": "Image", "sprite": "frame:20:6", "imageType": "Sliced", "color": [0.35, 0.8, 1, 0.95],
         "raycastTarget": False}]}


def splash_object(name, controller, screen_children):
    """The splash object: its controller, the opening interstitial and rectangle, and the screen
    shown with the rectangle, on a canvas of its own under the toast."""
    return {"name": name, "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 60},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}, screen_utils(),
        {"type": "FocusNavigator", "highlight": name + "/Focus"},
        controller,
        {"type": "AdmobInterstitial", "adType": "InterOpen"},
        {"type": "AdmobMrec", "adType": "MrecOpen", "adPosition": "LeftCenter", "adPositionOffset": [0, 0]}],
        "children": [
            {"name": "ActionScreen", "active": False, "components": [full()], "children": [
                {"name": "Shade", "components": [full(), {"type": "Image", "sprite": "white",
                                                          "color": [0.02, 0.03, 0.06, 0.95]}]},
            ] + screen_children},
            highlight(),
        ]}


# ---- The branded splash ----

A = "Splash/ActionScreen/"


def brand_item(i, name, color):
    x = -95 + (i % 2) * 190
    y = 140 - (i // 2) * 130
    path = A + "Brands/" + name
    return {"name": name, "components": [
        box(CENTER, (x, y), (170, 115)),
        {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0]},
        {"type": "Button", "preferFocus": i == 0},
        {"type": "BrandItemController", "itemBG": path + "/Background", "unselectSprite": "frame:24:5",
         "selectedSprite": "rounded:16", "tickGO": path + "/Tick", "btn": path, "adsSplashController": "Splash"}],
        "children": [
            image("Background", "frame:24:5", CENTER, (0, 0), (170, 115), color, raycast=False),
            image("Wheel", "ring:6", CENTER, (0, 14), (50, 50), (1, 1, 1, 0.95), raycast=False),
            text("Name", name.upper(), CENTER, (0, -34), (160, 34), 21, color=(1, 1, 1, 1)),
            image("Tick", "icon:check", CENTER, (62, 36), (32, 32), (1, 1, 1, 1), raycast=False, active=False),
        ]}


brand_controller = {"type": "AdsSplashController", "loadSceneMainIndex": LOAD_SCENE, "loadSceneGameIndex": LOAD_SCENE,
                    "actionScreen": A[:-1], "inAppUpdate": "InAppUpdate", "autoCloseTxt": A + "Countdown",
                    "confirmBtn": A + "Confirm",
                    "brandItems": [A + "Brands/" + n for n, _ in BRANDS]}
# The ads manager starts before this screen shows, so its banner may take the bottom band:
# everything here keeps above it.
brand_screen = [
    text("Heading", "Pick the brand you ride with", CENTER, (COLUMN, 280), (480, 60), 30),
    {"name": "Brands", "components": [box(CENTER, (COLUMN, 0), (0, 0))],
     "children": [brand_item(i, n, c) for i, (n, c) in enumerate(BRANDS)]},
    text("Countdown", "", CENTER, (COLUMN, -76), (470, 40), 22, color=(0.8, 0.85, 0.95, 1)),
    button("Confirm", (COLUMN, -140), (300, 58), "Confirm", color=(0.45, 0.8, 1, 1), active=False),
]
splash = {"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "solidColor", "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    backdrop()] + services() + [splash_object("Splash", brand_controller, brand_screen)]}


# ---- The age question ----

age_controller = {"type": "AdsSplash", "loadSceneMainIndex": LOAD_SCENE, "loadSceneGameIndex": LOAD_SCENE,
                  "actionScreen": A[:-1], "inAppUpdate": "InAppUpdate",
                  "yearPrevButton": A + "Years/Prev", "yearNextButton": A + "Years/Next",
                  "yearPrevButtonContent": A + "Years/Prev/Label", "yearNextButtonContent": A + "Years/Next/Label",
                  "yearSelectContent": A + "Years/Selected", "yearConfirmButton": A + "Confirm",
                  "consentNotice": A + "Notice", "privacyPolicyButton": A + "Notice/Policy",
                  "igreeToogle": A + "Agree", "autoCloseTxt": A + "Countdown"}
age_screen = [
    text("Heading", "When were you born?", CENTER, (COLUMN, 250), (480, 60), 34),
    {"name": "Years", "components": [box(CENTER, (COLUMN, 90), (460, 90))], "children": [
        button("Prev", (-160, 0), (150, 72), "", color=(0.8, 0.82, 0.88, 0.92), label_size=28, label_x=10,
               children=[image("Arrow", "arrow:left", (0, 0.5), (16, 0), (20, 20), DARK, raycast=False)]),
        text("Selected", "- - - -", CENTER, (0, 0), (200, 80), 48),
        button("Next", (160, 0), (150, 72), "", color=(0.8, 0.82, 0.88, 0.92), label_size=28, prefer_focus=True,
               label_x=-10, children=[image("Arrow", "arrow:right", (1, 0.5), (-16, 0), (20, 20), DARK, raycast=False)]),
    ]},
    {"name": "Notice", "components": [box(CENTER, (COLUMN, -20), (470, 70))], "children": [
        text("Text", "Your answer keeps the ads right for your age.", CENTER, (0, 14), (470, 34), 18,
             color=(0.8, 0.85, 0.95, 1)),
        image("Policy", "rounded:10", CENTER, (0, -22), (260, 36), (0.25, 0.3, 0.42, 1), extra=[{"type": "Button"}],
              children=[text("Label", "Privacy Policy", CENTER, (0, 0), (260, 36), 20)]),
    ]},
    image("Agree", "rounded:10", CENTER, (COLUMN, -100), (420, 56), (0.2, 0.23, 0.3, 1), children=[
        image("Box", "frame:8:3", (0, 0.5), (32, 0), (36, 36), (0.85, 0.88, 0.95, 1), raycast=False),
        image("Check", "icon:check", (0, 0.5), (32, 0), (30, 30), (0.4, 1, 0.5, 1), raycast=False),
        text("Label", "I agree to the Privacy Policy", (0, 0.5), (225, 0), (340, 40), 21, "MiddleLeft"),
    ], extra=[{"type": "Toggle", "isOn": False, "graphic": A + "Agree/Check", "targetGraphic": A + "Agree"}]),
    text("Countdown", "", CENTER, (COLUMN, -165), (470, 40), 22, color=(0.8, 0.85, 0.95, 1)),
    # Right of the toast, which stays in the middle of the bottom edge.
    button("Confirm", (COLUMN + 80, -235), (250, 62), "Confirm", color=(0.45, 0.8, 1, 1), active=False),
]
splash_age = {"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "solidColor", "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    backdrop()] + services() + [splash_object("Splash", age_controller, age_screen)]}

for name, value in (("Splash", splash), ("SplashAge", splash_age)):
    with open(os.path.join(ASSETS, "scenes", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
