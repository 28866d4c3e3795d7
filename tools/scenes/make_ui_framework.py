#!/usr/bin/env python3
"""Writes the framework UI's assets: the game-state manager's template
(assets/templates/GameStateManager.json), which every scene of a run places first, and the test
scene of animated elements, assets/scenes/test/ui_anim.json: a sliding screen, two popups, a
fading panel with a child that plays with it, a label that follows the game state and a
size-fitted note, with buttons and keys to drive them. Open it with
`./build/kickstand --scene test/ui_anim`. Run from the repository root after changing it here."""
import json
import os

from ui_nodes import box, full, image, rect, screen_utils, state_request, text, ui_anim_manager

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
C = "Canvas/"
DARK = (0.1, 0.1, 0.12, 1)


def call(target, method, argument=""):
    c = {"target": target, "method": method}
    if argument != "":
        c["argument"] = argument
    return c


def button(name, anchor, pos, size, on_click, label, color=(1, 1, 1, 0.9), label_size=24):
    return image(name, "rounded:14", anchor, pos, size, color,
                 [text("Label", label, CENTER, (0, 0), size, label_size, color=DARK)],
                 extra=[{"type": "Button", "onClick": on_click}])


def anim(**fields):
    return dict({"type": "UIAnim"}, **fields)


def close_button(path):
    return button("Close", (1, 1), (-34, -34), (48, 48), [call(path, "SetHide")], "X", label_size=26)


# Sliding elements sit centred with centred pivots: they come in from an edge to (0, 0).
screen = image("Screen", "rounded:20", CENTER, (0, 0), (560, 380), (0.2, 0.32, 0.5, 0.97), [
    text("Title", "A sliding screen", CENTER, (0, 120), (500, 60), 36),
    text("Body", "In from the left, out to the right.", CENTER, (0, 40), (500, 50), 24),
    text("Hint", "Opening a popup while this slides in is refused.", CENTER, (0, -20), (500, 40), 20,
         color=(0.85, 0.88, 0.95, 1)),
    close_button(C + "Screen"),
], extra=[anim(navigation="Screen", playAnimAtStart=True, positionStart="LeftScreenEdge",
               positionOut="RightScreenEdge")])


def popup(name, edge, start, color):
    path = C + name
    return image(name, "rounded:20", CENTER, (0, 0), (420, 240), color, [
        text("Title", name, CENTER, (0, 60), (340, 60), 34),
        text("Body", "In from the %s and back." % edge, CENTER, (0, 0), (380, 40), 22),
        text("Hint", "One popup shows at a time.", CENTER, (0, -50), (380, 40), 20, color=(0.9, 0.9, 0.95, 1)),
        close_button(path),
    ], extra=[anim(navigation="Popup", positionStart=start, positionOut=start)])


popup_a = popup("Popup A", "top", "TopScreenEdge", (0.45, 0.25, 0.5, 0.97))
popup_b = popup("Popup B", "bottom", "BottomScreenEdge", (0.5, 0.35, 0.15, 0.97))

# A fading element stays where it stands (ParentPosition): this one at the right edge. Its badge
# plays with it: it fades in once the panel is shown and starts fading out with it.
P = C + "Fading Panel"
fading = {"name": "Fading Panel", "components": [
    rect((1, 0.5), (1, 0.5), (0, 0), (300, 320), pivot=(1, 0.5)),
    {"type": "Image", "sprite": "rounded:20", "imageType": "Sliced", "color": [0.16, 0.45, 0.36, 0.95]},
    anim(playAnimAtStart=True, animationIn="FadeIn", animationOut="FadeOut", positionStart="ParentPosition",
         positionOut="ParentPosition", timeAnimationIn=0.4, timeAnimationOut=0.3)],
    "children": [
        text("Title", "A fading panel", CENTER, (-20, 120), (220, 50), 26),
        text("Body", "It fades where it stands.", CENTER, (0, 70), (260, 40), 20),
        {"name": "Badge", "components": [
            rect((0.5, 0), (0.5, 0), (0, 0), (200, 110), pivot=(0.5, 0)),
            {"type": "Image", "sprite": "rounded:16", "imageType": "Sliced", "color": [1, 0.84, 0.2, 1]},
            anim(animationIn="FadeIn", animationOut="FadeOut", positionStart="ParentPosition",
                 positionOut="ParentPosition", timeAnimationIn=0.3)],
         "children": [text("Label", "Plays with it", CENTER, (0, 0), (190, 100), 22, color=DARK)]},
        close_button(P),
    ]}

# A label that follows the game state: a listener per state sets its text.
L = C + "State Label"
STATES = ["Main", "Play", "GameOver", "Complete", "Restart"]
state_label = {"name": "State Label", "components": [
    rect((1, 1), (1, 1), (-20, -20), (340, 50), pivot=(1, 1)),
    {"type": "Text", "text": "State: None", "fontSize": 26, "alignment": "MiddleRight", "color": [1, 1, 1, 1],
     "raycastTarget": False}] + [
    {"type": "GameStateListener", "state": state, "onStateChanged": [call(L, "Text.SetText", "State: " + state)]}
    for state in STATES]}

# A note sized to its text: the fitter's layout nests a group in a group, and the refresh settles
# it the moment the text changes.
N = C + "Note"
NOTE_TEXTS = ["A short note.",
              "A longer note: the panel grows with its text at once, with no frame of the old size, "
              "because the refresh settles its nested layout as soon as the text reports the change."]
note = {"name": "Note", "components": [
    rect((0.5, 0), (0.5, 0), (0, 24), (520, 0), pivot=(0.5, 0)),
    {"type": "Image", "sprite": "rounded:16", "imageType": "Sliced", "color": [0.12, 0.14, 0.2, 0.95]},
    {"type": "VerticalLayoutGroup", "padding": {"left": 16, "right": 16, "top": 12, "bottom": 12},
     "childControlWidth": True, "childControlHeight": True, "childForceExpandHeight": False},
    {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
    {"type": "ContentFitterRefresh", "contentText": N + "/Body/Text"}],
    "children": [
        text("Heading", "Size-fitted note", CENTER, (0, 0), (480, 34), 24, color=(1, 0.84, 0.2, 1)),
        {"name": "Body", "components": [
            box(CENTER, (0, 0), (488, 10)),
            {"type": "VerticalLayoutGroup", "childControlWidth": True, "childControlHeight": True,
             "childForceExpandHeight": False}],
         "children": [text("Text", NOTE_TEXTS[0], CENTER, (0, 0), (488, 30), 20, "UpperLeft")]},
    ]}

ELEMENTS = ["Screen", "Popup A", "Popup B", "Fading Panel"]
CONTROLS = [
    ("Screen", [call(C + "Screen", "SetShow")], "1"),
    ("Popup A", [call(C + "Popup A", "SetShow")], "2"),
    ("Popup B", [call(C + "Popup B", "SetShow")], "3"),
    ("Panel", [call(P, "SetShow")], "4"),
    ("Hide all", [call(C + e, "SetHide") for e in ELEMENTS], "h"),
    ("Play", [state_request("SetPlay", C + "Controls")], "p"),
    ("Game over", [state_request("SetGameOver", C + "Controls")], "g"),
    ("Complete", [state_request("SetComplete", C + "Controls")], "c"),
    ("Menu", [state_request("SetMain", C + "Controls", "true")], "m"),
    ("Long note", [call(N + "/Body/Text", "Text.SetText", NOTE_TEXTS[1])], "l"),
    ("Short note", [call(N + "/Body/Text", "Text.SetText", NOTE_TEXTS[0])], "s"),
]
controls = {"name": "Controls", "components": [rect((0, 1), (0, 1), (24, -96), (230, 0), pivot=(0, 1))] + [
    {"type": "KeyCalls", "key": key, "onKeyDown": calls} for _, calls, key in CONTROLS],
    "children": [button(label, (0, 1), (115, -26 - 52 * i), (230, 46), calls, "%s  [%s]" % (label, key))
                 for i, (label, calls, key) in enumerate(CONTROLS)]}

canvas = {"name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
     "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
    screen_utils(table=[]), ui_anim_manager()],  # the default ratio table
    # Later children draw on top: the popups over the screen.
    "children": [
        {"name": "Background", "components": [full(), {"type": "Image", "sprite": "white",
                                                       "color": [0.07, 0.08, 0.12, 1], "raycastTarget": False}]},
        text("Title", "Animated UI", (0.5, 1), (0, -40), (600, 60), 40),
        controls, state_label, fading, note, screen, popup_a, popup_b,
    ]}

scene = {"objects": [{"name": "GameStateManager", "template": "GameStateManager"}, canvas]}
template = {"name": "GameStateManager", "components": [{"type": "GameStateManager"}]}

for path, value in ((os.path.join(ASSETS, "scenes", "test", "ui_anim.json"), scene),
                    (os.path.join(ASSETS, "templates", "GameStateManager.json"), template)):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
