#!/usr/bin/env python3
"""Writes the templates of the ad placements that are not part of a scene:
assets/templates/UI/MrecInter.json (the rectangle interstitial: a full-screen panel that fades
in around the rectangle with its countdown label and its close button, above every screen) and
assets/templates/UI/AdsTestPanel.json (the ads test panel the debug panel's ADS TEST button
opens: the standalone interstitial, the rectangle interstitial and the ads manager's test
interstitial and rewarded video). Run from the repository root after changing them here; the
JSON is what the game loads."""
import json
import os

from ui_nodes import full, image, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
TOP_LEFT = (0, 1)


def overlay(sorting_order):
    return [{"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": sorting_order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}]


# The panel darkens the game and takes its pointers; the rectangle itself is the SDK's view,
# drawn above it at the centre. The label sits under the rectangle, the close button at the top
# right once the countdown is over.
mrec_inter = {"name": "MrecInter", "components": overlay(92) + [
    {"type": "AdmobMrecInter", "content": "Content", "timeEnableClose": 5,
     "timeEnableCloseStatus": "Content/Status", "closeButton": "Content/Close", "adType": "MrecInter",
     "adPosition": "Center", "adPositionOffset": [0, 0]}],
    "children": [
        {"name": "Content", "active": False, "components": [
            full(),
            {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, 0.85]},
            {"type": "CanvasGroup", "alpha": 0}],
         "children": [
             text("Status", "AD is loading...", (0.5, 0), (0, 70), (600, 50), 26),
             image("Close", "rounded:12", (1, 1), (-60, -60), (72, 72), (0.9, 0.3, 0.25, 0.95), children=[
                 text("Label", "X", CENTER, (0, 0), (60, 60), 34)],
                 extra=[{"type": "Button", "onClick": [{"target": ".", "method": "Close"}]}], active=False),
         ]},
    ]}


def test_button(name, label, y):
    return image(name, "rounded:8", TOP_LEFT, (130, y), (240, 44), (0.9, 0.55, 0.15, 0.95), children=[
        text("Label", label, CENTER, (0, 0), (230, 40), 20)],
        extra=[{"type": "Button", "onClick": [{"target": ".", "method": "AdsTest", "argument": name}]}])


ads_test = {"name": "AdsTestPanel", "components": overlay(91) + [
    {"type": "AdsTestPanel", "panel": "Panel", "interstitial": "Interstitial", "status": "Panel/Status"}],
    "children": [
        # At the left edge, clear of the debug panel at the right.
        {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [150, 60],
             "sizeDelta": [260, 330], "pivot": [0.5, 0.5]},
            {"type": "Image", "sprite": "rounded:12", "color": [0.06, 0.07, 0.1, 0.92], "imageType": "Sliced"}],
         "children": [
             text("Title", "ADS TEST", (0.5, 1), (0, -22), (240, 36), 22),
             test_button("Interstitial", "INTERSTITIAL", -70),
             test_button("MrecInter", "RECTANGLE INTER", -120),
             test_button("TestInterstitial", "TEST INTER", -170),
             test_button("TestVideoReward", "TEST VIDEO", -220),
             test_button("Close", "CLOSE", -270),
             text("Status", "", (0.5, 0), (0, 14), (250, 26), 14),
         ]},
        # The splash's interstitial kind: what it shows is reported as the opening interstitial.
        {"name": "Interstitial", "components": [{"type": "AdmobInterstitial", "adType": "InterOpen"}]},
    ]}

for name, value in {"MrecInter": mrec_inter, "AdsTestPanel": ads_test}.items():
    with open(os.path.join(ASSETS, "templates", "UI", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
