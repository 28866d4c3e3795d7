"""Building blocks of UI nodes shared by the scene generators: rect transforms and the text and
image nodes, in the JSON the game's templates read."""


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def box(anchor, pos, size):
    return rect(anchor, anchor, pos, size)


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text(name, value, anchor, pos, size, font_size=28, align="MiddleCenter", color=(1, 1, 1, 1), active=True):
    o = {"name": name, "components": [box(anchor, pos, size),
         {"type": "Text", "text": value, "fontSize": font_size, "alignment": align, "color": list(color),
          "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def image(name, sprite, anchor, pos, size, color=(1, 1, 1, 1), children=None, extra=None, active=True,
          raycast=True):
    """Rounded and frame sprites are drawn nine-sliced, so their corners keep their radius."""
    img = {"type": "Image", "sprite": sprite, "color": list(color)}
    if sprite.startswith(("rounded:", "frame:")):
        img["imageType"] = "Sliced"
    if not raycast:
        img["raycastTarget"] = False
    o = {"name": name, "components": [box(anchor, pos, size), img] + (extra or [])}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o
