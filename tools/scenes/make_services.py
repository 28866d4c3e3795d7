#!/usr/bin/env python3
"""Writes the templates of the persistent service objects that the start-up makes:
assets/templates/DataManager.json (its build number is the project's, from
assets/settings/project.json), FirebaseManager.json, AppsFlyerHelper.json (with the Facebook
start) and DebugMode.json (the debug panel: slow motion, show/hide and auto-play switches and
the Nitro99 button, and the ADS TEST button that opens the ads test panel, shown while
the debug mode is on). Run from the repository root after
changing them here; the JSON is what the game loads."""
import json
import os

from ui_nodes import image, rect, screen_utils, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
TOP_LEFT = (0, 1)

with open(os.path.join(ASSETS, "settings", "project.json")) as f:
    build_number = json.load(f)["buildNumber"]


def switch(name, label, y, on):
    """A toggle whose check mark shows while it is on."""
    return image(name, "rounded:8", TOP_LEFT, (100, y), (180, 44), (0.15, 0.17, 0.22, 0.95), children=[
        image("Check", "icon:check", (0, 0.5), (24, 0), (30, 30), (0.4, 1, 0.5, 1), raycast=False),
        text("Label", label, (0, 0.5), (110, 0), (120, 40), 20, "MiddleLeft"),
    ], extra=[{"type": "Toggle", "isOn": on, "graphic": "Panel/" + name + "/Check", "targetGraphic": "Panel/" + name}])


def panel_button(name, label, y, calls=None):
    button = {"type": "Button"}
    if calls:
        button["onClick"] = calls
    return image(name, "rounded:8", TOP_LEFT, (100, y), (180, 44), (0.9, 0.55, 0.15, 0.95), children=[
        text("Label", label, (0.5, 0.5), (0, 0), (170, 40), 20)], extra=[button])


# The panel is the root's first child: the show/hide switch hides its siblings (not itself)
# and takes the panel's backing down to nothing.
debug_mode = {"name": "DebugMode", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 90},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    screen_utils(),
    {"type": "DebugMode", "slowMotion": 0.5, "showHideToggle": "Panel/ShowHide", "slowMotionToggle": "Panel/SlowMotion",
     "autoPlayToggle": "Panel/AutoPlay", "Nitro99": "Panel/Nitro99"},
    {"type": "DebugModeListenner",
     "debugIsOn": [{"target": "Panel", "method": "SetActive", "argument": "true"}],
     "debugIsOff": [{"target": "Panel", "method": "SetActive", "argument": "false"}]}],
    "children": [
        # At the right edge, halfway up: clear of the menus' buttons and the ride's controls.
        {"name": "Panel", "active": False, "components": [
            rect((1, 0.5), (1, 0.5), (-115, 82), (210, 305)),
            {"type": "Image", "sprite": "white", "color": [0, 0, 0, 0.1], "raycastTarget": False}],
         "children": [switch("ShowHide", "DEBUG", -30, True),
                      switch("SlowMotion", "SLOW", -85, False),
                      switch("AutoPlay", "AUTO", -140, False),
                      panel_button("Nitro99", "NITRO 99", -195),
                      # The ads test panel; the ads add the call (the debug mode knows no ads).
                      panel_button("AdsTest", "ADS TEST", -250, [{"target": ".", "method": "OpenAdsTest"}])]},
    ]}

templates = {
    "DataManager": {"name": "DataManager", "components": [
        {"type": "DataManager", "bundleVersion": build_number, "loadOnStart": True, "saveOnPause": True}]},
    "FirebaseManager": {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
    "AppsFlyerHelper": {"name": "AppsFlyerHelper", "components": [
        {"type": "AppsFlyerHelper", "isDebug": False, "getConversionData": True},
        {"type": "FacebookSDKHelper"}]},
    "DebugMode": debug_mode,
}

for name, value in templates.items():
    with open(os.path.join(ASSETS, "templates", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
