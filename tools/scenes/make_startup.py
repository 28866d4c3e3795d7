#!/usr/bin/env python3
"""Writes the start-up's templates: the attribution object with its tracking step
(assets/templates/Attribution.json: attribution, the Facebook start and the tracking step on one
object), the consent SDK's forms (assets/templates/SDK/ConsentForm.json,
drawn over the game while the player is asked), the consent controller (assets/templates/UMP.json)
and the in-app update dialog (assets/templates/InAppUpdate.json, shown by the start-up when an
update is asked for). Run from the repository root after changing them here; the JSON is what
the game loads."""
import json
import os

from ui_nodes import box, full, image, screen_utils, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
DARK = (0.1, 0.1, 0.12, 1)


def overlay_canvas(order, fitted=True):
    """A canvas of its own above the game's screens (a later sorting order draws on top). The SDK's
    form knows nothing of the game's screen fitting: its scaler alone sizes it."""
    return [{"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}] + ([screen_utils()] if fitted else [])


def button(name, pos, size, label, color=(1, 1, 1, 0.92), prefer_focus=False):
    b = {"type": "Button"}
    if prefer_focus:
        b["preferFocus"] = True  # keys and the pad start here
    return image(name, "rounded:14", CENTER, pos, size, color, [text("Label", label, CENTER, (0, 0), size, 24, color=DARK)],
                 extra=[b])


def highlight():
    """The keyboard and gamepad focus: a frame around the focused button."""
    return {"name": "Focus", "active": False, "components": [
        box(CENTER, (0, 0), (10, 10)),
        {"type": "Image", "sprite": "frame:20:6", "imageType": "Sliced", "color": [0.35, 0.8, 1, 0.95],
         "raycastTarget": False}]}


# The consent form fits a canvas from 1280 x 720 units to 652 x 1413: a 600-unit box in the
# middle. The backing covers the whole screen and takes every press, so nothing behind it is
# pressed while the form is up.
B = "Box/"
ASK = ("We and our partners use data from this device, such as its identifier and how you play, "
       "to show ads and to measure them. With your consent the ads are chosen for you; without it "
       "you still see ads, chosen without your data. You can change your choice at any time in "
       "Settings > Privacy.")
OPTIONS = ("Personalised ads use data from this device to choose the ads you see. Switch it off "
           "to see ads chosen without your data.")
ask_page = {"name": "Ask", "components": [full()], "children": [
    text("Body", ASK, CENTER, (0, 75), (540, 170), 20, "UpperLeft"),
    button("Consent", (0, -50), (380, 58), "Consent", color=(0.45, 0.8, 1, 1)),
    button("Do Not Consent", (0, -118), (380, 58), "Do not consent", prefer_focus=True),
    button("Manage", (0, -186), (380, 50), "Manage options", color=(0.8, 0.82, 0.88, 0.92)),
]}
options_page = {"name": "Options", "active": False, "components": [full()], "children": [
    text("Body", OPTIONS, CENTER, (0, 95), (540, 110), 20, "UpperLeft"),
    image("Personalised", "rounded:10", CENTER, (0, 5), (460, 60), (0.2, 0.23, 0.3, 1), children=[
        # The box stays when the switch is off; the check mark shows while it is on.
        image("Box", "frame:8:3", (0, 0.5), (34, 0), (40, 40), (0.85, 0.88, 0.95, 1), raycast=False),
        image("Check", "icon:check", (0, 0.5), (34, 0), (34, 34), (0.4, 1, 0.5, 1), raycast=False),
        text("Label", "Personalised ads", (0, 0.5), (250, 0), (360, 50), 24, "MiddleLeft"),
    ], extra=[{"type": "Toggle", "isOn": False, "graphic": B + "Options/Personalised/Check",
               "targetGraphic": B + "Options/Personalised"}]),
    button("Save", (0, -90), (380, 58), "Save choices", color=(0.45, 0.8, 1, 1)),
    button("Close", (0, -160), (380, 50), "Close", color=(0.8, 0.82, 0.88, 0.92), prefer_focus=True),
]}
consent_form = {"name": "ConsentForm", "components": overlay_canvas(200, fitted=False) + [
    {"type": "FocusNavigator", "highlight": "Focus"},
    {"type": "ConsentFormView", "askPage": B + "Ask", "optionsPage": B + "Options", "title": B + "Title",
     "consentButton": B + "Ask/Consent", "doNotConsentButton": B + "Ask/Do Not Consent",
     "manageButton": B + "Ask/Manage", "saveButton": B + "Options/Save", "closeButton": B + "Options/Close",
     "personalisedToggle": B + "Options/Personalised", "navigator": "."}],
    "children": [
        {"name": "Backing", "components": [full(), {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, 0.7]}]},
        image("Box", "rounded:20", CENTER, (0, 0), (600, 480), (0.13, 0.15, 0.2, 0.98), [
            text("Title", "This game asks for your consent", CENTER, (0, 200), (560, 50), 30),
            ask_page, options_page]),
        highlight(),
    ]}

# The consent controller: no debug geography and no test devices (a developer lists this
# device's hashed id, logged at the first consent update, to try a region).
ump = {"name": "UMP", "components": [{"type": "UMP", "debugGeography": "Disabled", "testDeviceIds": []}]}

# The attribution object as the start-up makes it: the tracking step takes the attribution
# component of its own object.
attribution = {"name": "AppsFlyerHelper", "components": [
    {"type": "AppsFlyerHelper", "isDebug": False, "getConversionData": True},
    {"type": "FacebookSDKHelper"},
    {"type": "ATTHelper"}]}

# The in-app update dialog: hidden until the start-up shows it; "Later" is hidden for a forced
# update.
U = "Content/Box/"
in_app_update = {"name": "InAppUpdate", "components": overlay_canvas(150) + [
    {"type": "FocusNavigator", "highlight": "Focus"},
    {"type": "InAppUpdate", "content": "Content", "updateButton": U + "Update", "laterButton": U + "Later",
     "updateStatus": U + "Status"}],
    "children": [
        {"name": "Content", "components": [full(), {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, 0.7]}],
         "children": [image("Box", "rounded:20", CENTER, (0, 0), (560, 360), (0.13, 0.15, 0.2, 0.98), [
             text("Title", "A new version is ready", CENTER, (0, 120), (520, 50), 32),
             text("Body", "Update now for the newest levels and fixes.", CENTER, (0, 55), (500, 60), 22),
             text("Status", "It's take a few seconds...", CENTER, (0, 5), (500, 36), 20, color=(0.8, 0.85, 0.95, 1)),
             button("Update", (0, -70), (340, 60), "Update", color=(0.45, 0.8, 1, 1), prefer_focus=True),
             button("Later", (0, -140), (340, 52), "Later", color=(0.8, 0.82, 0.88, 0.92)),
         ])]},
        highlight(),
    ]}

for path, value in (("Attribution", attribution), ("SDK/ConsentForm", consent_form), ("UMP", ump), ("InAppUpdate", in_app_update)):
    file = os.path.join(ASSETS, "templates", path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
