#!/usr/bin/env python3
"""Writes assets/templates/NativeBannerSingleton.json: the native-ad views that live across scenes
(LoadScene places the template once). Its canvas holds the square card ("native_square", the size
of a rectangle ad, at the menus' left centre, right of their side buttons and clear of the centred
popups) and the full-width strip at the top ("native_full", adUseNativeBannerHeight high; the
screens' NativeBannerArea moves their top rows below it while it shows an ad). Its UI camera joins
the menu's and the ride's camera stacks. Run from the repository root after changing it here; the
JSON is what the game loads."""
import json
import os

from ui_nodes import box, full, image, rect, screen_utils, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
TOP_LEFT, LEFT, RIGHT, TOP_RIGHT, BOTTOM_LEFT = (0, 1), (0, 0.5), (1, 0.5), (1, 1), (0, 0)
CARD = (0.1, 0.12, 0.17, 0.97)
BADGE = (1, 0.8, 0.2, 1)
CTA = (0.95, 0.55, 0.12, 1)
GREY = (0.72, 0.75, 0.8, 1)
DARK = (0.08, 0.08, 0.1, 1)

SQUARE_W, SQUARE_H = 240, 200  # (UI units) a rectangle ad's shape (6:5)
SIDE_BUTTONS = 100             # (UI units) the menus' side buttons stand left of this


def label(name, anchor, pos, size, font_size, color=(1, 1, 1, 1), bold=False, align="MiddleLeft", best_fit=False,
          wrap=False):
    node = text(name, "", anchor, pos, size, font_size, align, color)
    t = node["components"][1]
    if bold:
        t["fontStyle"] = "Bold"
    if best_fit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(8, font_size - 6),
                  "resizeTextMaxSize": font_size})
    if not wrap:
        t["horizontalOverflow"] = "Overflow" if not best_fit else "Wrap"
    return node


def picture(name, anchor, pos, size, sprite=""):
    """An ad picture: untinted, so the ad's own colours show."""
    return {"name": name, "components": [box(anchor, pos, size),
                                         {"type": "Image", "sprite": sprite, "preserveAspect": True,
                                          "raycastTarget": False}]}


def fitted_picture(name, anchor, pos, size, sprite):
    """A box whose picture keeps the ad image's aspect inside it."""
    return {"name": name + " Area", "components": [box(anchor, pos, size)], "children": [
        {"name": name, "components": [full(), {"type": "Image", "sprite": sprite, "preserveAspect": True,
                                               "raycastTarget": False},
                                      {"type": "AspectRatioFitter", "aspectMode": "FitInParent",
                                       "aspectRatio": 1.91}]}]}


def badge(pos):
    return image("Badge", "rounded:4", TOP_LEFT, pos, (26, 15), BADGE, raycast=False, children=[
        text("Text", "Ad", CENTER_ANCHOR, (0, 0), (26, 15), 10, "MiddleCenter", DARK)])


CENTER_ANCHOR = (0.5, 0.5)


def install_group(anchor, pos, size, bar, font_size):
    """The store block: the rating bar (filled by the rating), the store's name and the price."""
    w, h = size
    return {"name": "Install", "active": False, "components": [box(anchor, pos, size)], "children": [
        image("Stars Back", "white", TOP_LEFT, (bar[0] / 2, -bar[1] / 2), bar, (0.3, 0.32, 0.36, 1), raycast=False),
        {"name": "Stars", "components": [box(TOP_LEFT, (bar[0] / 2, -bar[1] / 2), bar),
                                         {"type": "Image", "sprite": "white", "color": list(BADGE),
                                          "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.85,
                                          "raycastTarget": False}]},
        label("Price", TOP_RIGHT, (-(w - bar[0] - 6) / 2, -bar[1] / 2), (w - bar[0] - 6, bar[1] + 4), font_size,
              BADGE, bold=True, align="MiddleRight"),
        label("Store", BOTTOM_LEFT, (w / 2, (h - bar[1] - 4) / 2), (w, h - bar[1] - 4), font_size, GREY),
    ]}


def cta(name, anchor, pos, size, font_size):
    return image(name, "rounded:8", anchor, pos, size, CTA, children=[
        label("Label", CENTER_ANCHOR, (0, 0), size, font_size, DARK, bold=True, align="MiddleCenter",
              best_fit=True)])


def view(name, placement, unit, root_rect, card, paths, extra=None):
    ui = {"type": "AdmobNativeUI",
          "_adUnitIdAndroid": "ks-standin/android/native/" + unit,
          "_adUnitIdIPhone": "ks-standin/ios/native/" + unit,
          "placementName": placement, "itemName": "default",
          "autoLoadOnStart": False, "isAutoReload": True, "timeAutoReload": 15, "isShowOnLoaded": True,
          "onClickReload": True, "reloadMax": 3}
    p = "Native Canvas/" + name + "/Card/"
    ui.update({
        "containter": "Native Canvas/" + name + "/Card",
        "adHeadLine": p + "Headline", "adHeadLineMaxLenght": 24,
        "advertiser": p + "Advertiser",
        "adBody": p + "Body", "adBodyMaxLenght": paths["bodyMax"],
        "adIcon": p + "Icon", "adIconSprite": "rounded:8", "iconMaxSize": paths["iconMax"],
        "adChoice": p + "AdChoices",
        "adImage": p + "Image Area/Image", "adImageSprite": "frame:6:2",
        "adImageAspectRatioFitter": p + "Image Area/Image", "adImageMaxSize": paths["imageMax"],
        "callToAction": p + "CallToAction", "callToActionText": p + "CallToAction/Label",
        "installGroup": p + "Install", "starRatingFill": p + "Install/Stars",
        "store": p + "Install/Store", "price": p + "Install/Price"})
    ui.update(extra or {})
    return {"name": name, "components": [root_rect, ui], "children": [card]}


# The square card, laid out from its top-left corner (x right, y down, in UI units).
def at(x0, y0, x1, y1):
    """Centre and size of the box from (x0, y0) to (x1, y1), measured from the top-left."""
    return ((x0 + x1) / 2, -(y0 + y1) / 2), (x1 - x0, y1 - y0)


def placed(factory, name, box_, *args, **kwargs):
    pos, size = at(*box_)
    return factory(name, TOP_LEFT, pos, size, *args, **kwargs)


square_card = image("Card", "rounded:12", (0.5, 0.5), (0, 0), (SQUARE_W, SQUARE_H), CARD, active=False, children=[
    badge((17, -12)),
    placed(picture, "AdChoices", (214, 4, 234, 24)),
    placed(picture, "Icon", (10, 24, 50, 64), "rounded:8"),
    placed(label, "Headline", (58, 24, 232, 44), 14, bold=True, best_fit=True),
    placed(label, "Advertiser", (58, 46, 232, 62), 11, GREY),
    placed(fitted_picture, "Image", (10, 68, 230, 134), "frame:6:2"),
    placed(label, "Body", (10, 136, 230, 162), 10, GREY, wrap=True),
    install_group(TOP_LEFT, at(10, 166, 140, 194)[0], at(10, 166, 140, 194)[1], (70, 10), 10),
    placed(cta, "CallToAction", (148, 166, 232, 194), 12),
])

# The full strip: the icon at the left, the texts, the store block, the picture and the call to
# action at the right; the AdChoices logo in the top-right corner.
full_card = {"name": "Card", "active": False, "components": [
    full(), {"type": "Image", "sprite": "white", "color": list(CARD)}], "children": [
    badge((20, -12)),
    picture("AdChoices", TOP_RIGHT, (-14, -14), (20, 20)),
    picture("Icon", LEFT, (70, 0), (100, 100), "rounded:8"),
    label("Headline", TOP_LEFT, (400, -30), (520, 32), 24, bold=True, best_fit=True),
    label("Advertiser", TOP_LEFT, (400, -58), (520, 20), 15, GREY),
    label("Body", BOTTOM_LEFT, (400, 36), (520, 48), 14, GREY, wrap=True),
    install_group(RIGHT, (-470, 0), (150, 56), (110, 14), 15),
    fitted_picture("Image", RIGHT, (-270, 0), (220, 116), "frame:6:2"),
    cta("CallToAction", RIGHT, (-80, 0), (130, 52), 20),
    # The picture's touch box spans the strip's height (set to adUseNativeBannerHeight).
    {"name": "Touch Box", "components": [box(RIGHT, (-270, 0), (220, 140))]},
]}

square = view("nativeAdsSquare", "native_square", "square",
              rect(LEFT, LEFT, (SIDE_BUTTONS + SQUARE_W / 2, 0), (SQUARE_W, SQUARE_H)), square_card,
              {"bodyMax": 90, "iconMax": [50, 50], "imageMax": [200, 200]})
full_strip = view("nativeAdsFull", "native_full", "full",
                  rect((0, 1), (1, 1), (0, 0), (0, 140), pivot=(0.5, 1)), full_card,
                  {"bodyMax": 140, "iconMax": [100, 100], "imageMax": [200, 200]},
                  {"adImageCollider": "Native Canvas/nativeAdsFull/Card/Touch Box"})

template = {"name": "NativeBannerSingleton", "components": [
    {"type": "NativeBannerSingleton", "CameraUI": "CameraUI", "nativeAdsSquare": "Native Canvas/nativeAdsSquare",
     "nativeAdsFull": "Native Canvas/nativeAdsFull"}],
    "children": [
        {"name": "CameraUI", "components": [
            {"type": "Camera", "renderType": "overlay", "clearFlags": "depth", "depth": 1, "cullingMask": ["UI"]}]},
        # Above the menus' and the ride's canvases (0 and 1), below the debug panel (90).
        {"name": "Native Canvas", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
            screen_utils()],
         "children": [full_strip, square]},
    ]}

with open(os.path.join(ASSETS, "templates", "NativeBannerSingleton.json"), "w") as f:
    json.dump(template, f, indent=1)
    f.write("\n")
