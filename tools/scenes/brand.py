"""The brand backdrop: the game's emblem (a wheel drawn from the sprite library's shapes) and its
title over a dark field. The splash scenes and LoadScene each carry it, so it stays on screen
while one scene replaces the other; the toast's text, bar and spinner are drawn over it."""
from ui_nodes import full, image, screen_utils, text

CENTER = (0.5, 0.5)
ORANGE = (1, 0.62, 0.16, 1)
STEEL = (0.78, 0.82, 0.9, 1)


def emblem(pos, size=180):
    """A wheel: the tyre (a ring), the rim, a star of spokes and the hub."""
    return image("Emblem", "ring:6", CENTER, pos, (size, size), ORANGE, raycast=False, children=[
        image("Rim", "ring:6", CENTER, (0, 0), (size * 0.72, size * 0.72), STEEL, raycast=False),
        image("Spokes", "star", CENTER, (0, 0), (size * 0.6, size * 0.6), (0.9, 0.92, 0.98, 0.9), raycast=False),
        image("Hub", "circle", CENTER, (0, 0), (size * 0.2, size * 0.2), ORANGE, raycast=False),
    ])


def backdrop(order=0):
    """A canvas of its own (under every screen and the toast) with the emblem and the title."""
    return {"name": "Brand", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}, screen_utils()],
        "children": [
            {"name": "Field", "components": [full(), {"type": "Image", "sprite": "white",
                                                      "color": [0.05, 0.06, 0.1, 1], "raycastTarget": False}]},
            image("Band", "white", CENTER, (0, 40), (4000, 300), (0.09, 0.1, 0.16, 1), raycast=False),
            emblem((0, 110)),
            text("Title", "KICKSTAND", CENTER, (0, -40), (900, 110), 92, color=(1, 1, 1, 1)),
            text("Tagline", "MOTORBIKE TRIALS", CENTER, (0, -112), (700, 50), 30, color=ORANGE),
        ]}
