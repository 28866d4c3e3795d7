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


# The framework's UI pieces every scene of a run carries.

def game_state_manager():
    """The game-state manager's template. Every scene that may start a run has one: the first to
    wake keeps the state across scene loads, a later one destroys itself. First among the scene's
    objects, so that it is awake before any call list requests a state."""
    return {"name": "GameStateManager", "template": "GameStateManager"}


def state_request(method, target, argument=""):
    """A call list entry requesting a game state ("SetPlay", "SetMain", ...). It runs on the object
    that holds it (target: that object's path) and reaches the live manager."""
    c = {"target": target, "method": "GameStateManager." + method}
    if argument != "":
        c["argument"] = argument
    return c


def on_enable(calls):
    """Calls run each time the object is shown (and when its scene is built)."""
    return {"type": "OnEnableCalls", "onEnable": calls}


# The ratio table of the game's canvases: the default table (12:9 0, 15:9 0.4, 18:9 0.6, 21:9
# 0.8) with 18:9 at 0.5. A phone held upright (9:19.5) picks 18:9; the screens are laid out for a
# canvas at least 652 units across, which 0.5 gives it and the default's 0.6 narrows to 570.
GAME_RATIO_SCALES = [(12, 9, 0), (15, 9, 0.4), (18, 9, 0.5), (21, 9, 0.8)]


def screen_utils(table=GAME_RATIO_SCALES):
    """Screen fitting on a canvas: the scaler's width-or-height matching by the screen's aspect
    ratio (an empty table: the component's default one)."""
    return {"type": "ScreenUtils", "deviceScreenRatioScales": [
        {"name": "%d:%d" % (x, y), "ratio": {"x": x, "y": y}, "scale": s} for x, y, s in table]}


def ui_anim_manager():
    """On the UI root of a scene (never a persistent object): animated elements measure their
    off-screen positions from it."""
    return {"type": "UIAnimManager"}


# The banner ad at the bottom edge: the screens make room for it while it shows.

def banner_area():
    """On a screen's stretched rectangle: while the banner shows, the screen's bottom edge rises
    by the banner's height (its top edge, for a banner at the top); otherwise it stays as laid out."""
    return {"type": "AdsBannerArea"}


def banner_placeholder():
    """The banner's placeholder at the canvas's bottom edge: it takes the size of the banner on
    screen and publishes its height as the room the screens' banner areas keep."""
    return {"name": "Banner Placeholder", "components": [
        rect((0.5, 0), (0.5, 0), (0, 0), (0, 0), pivot=(0.5, 0)),
        {"type": "AspectRatioFitter"},
        {"type": "AdsBannerObj"}]}
