#!/usr/bin/env python3
"""Writes assets/templates/AdsManager.json: the ads manager with its network adapters (the
ironSource, MAX and AdMob adapters each on a child of their own, so each slot names its object),
the rectangle and app-open placements the AdMob adapter fronts, the in-game ads starter its start
waits on, and the notice toast, an overlay above every screen. The start-up makes it once and it
survives scene loads, the toast with it. Run from the repository root after changing it here; the
JSON is what the game loads."""
import json
import os

from ui_nodes import box, image, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
TOAST = "AdsToast/Content"

# The toast: a dark bar low on the screen with the notice, the loading picture at its left
# (shown for loading toasts only) and the progress bar that doubles as its timer.
toast = {"name": "AdsToast", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 95},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    {"type": "AdsToast", "loadingImage": TOAST + "/Loading/Picture", "aspectRatioFitter": TOAST + "/Loading/Picture",
     "loadingSpriteInReoucesFolder": ["ring:6", "star"], "message": TOAST + "/Message", "isToUpperCase": False,
     "messages": [], "content": TOAST, "loadingObject": TOAST + "/Loading", "loadingSlider": TOAST + "/Bar"}],
    "children": [
        image("Content", "rounded:16", (0.5, 0), (0, 110), (640, 110), (0.08, 0.09, 0.12, 0.92), raycast=False,
              children=[
                  {"name": "Loading", "components": [box((0, 0.5), (56, 8), (64, 64))], "children": [
                      {"name": "Picture", "components": [
                          box(CENTER, (0, 0), (64, 64)),
                          {"type": "Image", "sprite": "ring:6", "color": [1, 0.8, 0.25, 1], "raycastTarget": False},
                          {"type": "AspectRatioFitter", "aspectMode": "HeightControlsWidth", "aspectRatio": 1}]}]},
                  text("Message", "", CENTER, (30, 12), (520, 70), 24),
                  {"name": "Bar", "components": [
                      box((0.5, 0), (0, 16), (600, 8)),
                      {"type": "Image", "sprite": "rounded:4", "color": [1, 1, 1, 0.15], "imageType": "Sliced",
                       "raycastTarget": False},
                      {"type": "Slider", "fillRect": TOAST + "/Bar/Fill", "minValue": 0, "maxValue": 1, "value": 0,
                       "interactable": False}],
                   "children": [
                       {"name": "Fill", "components": [
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [0, 0],
                            "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},
                           {"type": "Image", "sprite": "rounded:4", "color": [1, 0.8, 0.25, 1], "imageType": "Sliced",
                            "raycastTarget": False}]}]},
              ]),
    ]}

ads_manager = {"name": "AdsManager", "components": [
    {"type": "AdsManager", "adsToast": "AdsToast", "iron": "IronHelper", "max": "MaxHelper", "admob": "AdmobHelper",
     "isDebug": False}],
    "children": [
        {"name": "IronHelper", "components": [{"type": "IronHelper"}]},
        {"name": "MaxHelper", "components": [{"type": "MaxHelper"}]},
        # The one network that shows ads, and the placements it fronts: the manager's rectangle
        # and the resume's opening ad.
        {"name": "AdmobHelper", "components": [
            {"type": "AdmobHelper", "useCollapsible": False, "mRec": "AdmobMrec", "appOpen": "AdmobAppOpen"}]},
        {"name": "AdmobMrec", "components": [{"type": "AdmobMrec", "adPosition": "LeftCenter",
                                               "adPositionOffset": [24, 12]}]},
        {"name": "AdmobAppOpen", "components": [{"type": "AdmobAppOpen"}]},
        {"name": "AdvertyHelper", "components": [{"type": "AdvertyHelper", "androidKey": "", "iphoneKey": ""}]},
        toast,
    ]}

with open(os.path.join(ASSETS, "templates", "AdsManager.json"), "w") as f:
    json.dump(ads_manager, f, indent=1)
    f.write("\n")
