#!/usr/bin/env python3
"""Writes the menu screens of the level selection, garage, daily reward and coin offers as UI
templates in assets/templates/UI/ (LevelSelect, LevelMapPages, Garage, CoinPopup, DailyReward,
UnlockBikeComplete) and the materials of the level map's markers. Each screen's root is a
full-screen panel that the menu scene places on its canvas. Buttons that reach the live menu
call the "MainMenu." methods (a template cannot name an object of the scene). Run from the
repository root after changing the layout here; the JSON is what the game loads."""
import json
import os

from ui_nodes import banner_area, box, full, image, rect, text

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CENTER = (0.5, 0.5)
LEVELS = 40
COLUMNS = 5
BIKES = 8
BIKE_NAMES = ["Scout", "Rider", "Hornet", "Falcon", "Viper", "Thunder", "Phantom", "Titan"]
DAY_REWARDS = ["100", "200", "300", "500", "800", "Bike", "1500"]


def inset(left, right, top, bottom):
    """A rectangle that fills its parent but for these margins (UI units)."""
    return rect((0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(top + bottom)))


def call(method, argument="", target="."):
    c = {"target": target, "method": method}
    if argument != "":
        c["argument"] = argument
    return c


def button(name, pos, size, on_click, label=None, sprite="rounded:16", anchor=CENTER, color=(1, 1, 1, 0.9),
           label_size=26, active=True, prefer_focus=False):
    children = [text("Label", label, CENTER, (0, 0), size, label_size, color=(0.1, 0.1, 0.12, 1))] if label else None
    b = {"type": "Button", "onClick": on_click}
    if prefer_focus:
        b["preferFocus"] = True  # keys and the pad start here
    return image(name, sprite, anchor, pos, size, color, children, extra=[b], active=active)


def panel(name, children, components=None, dim=0.6, active=False):
    return {"name": name, "active": active,
            "components": [full(), {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, dim]},
                           {"type": "NativeBannerArea"}, banner_area()]  # clear of the native strip and the banner
            + (components or []), "children": children}


def popup_box(name, size, children, color=(0.13, 0.15, 0.2, 0.97), pos=(0, 0)):
    return image(name, "rounded:20", CENTER, pos, size, color, children)


# ---------------------------------------------------------------- level selection: the list

# The list's view fills the screen below the title bar; its five columns share the view's
# width, so the tiles are as wide as the screen allows (down to about 100 units upright).
VIEW_TOP, VIEW_MARGIN = 110, 20  # (UI units) the view's distance from the top and the other edges
ITEM_H = 120
GAP = 20  # (UI units) between tiles across
ROW = 150
MAP_H = ROW * ((LEVELS + COLUMNS - 1) // COLUMNS) + 40
MAP_PATH = "List/Scroll View/Viewport/Map"
EDGE = 3000  # (UI units) the map's edge strips reach this far out, so every corner beyond the map sees one
TILE = (0.95, 0.95, 1, 0.95)
NUMBER = (0.45, 0.5, 0.7, 1)  # reads on a light tile and on the dark outline of a locked one


def level_item(n):
    col, row = (n - 1) % COLUMNS, (n - 1) // COLUMNS
    y = -(40 + ROW * row + ITEM_H / 2)
    here = MAP_PATH + "/Level %d" % n
    # Earned stars along the top of a played level's tile.
    stars = [image("Star %d" % (s + 1), "star", (0.5, 1), (-30 + 30 * s, -22), (28, 28), (1, 0.78, 0.1, 1),
                   active=False, raycast=False) for s in range(3)]
    return {"name": "Level %d" % n, "components": [
        rect((col / COLUMNS, 1), ((col + 1) / COLUMNS, 1), (0, y), (-GAP, ITEM_H)),
        {"type": "Image", "sprite": "rounded:16", "imageType": "Sliced", "color": list(TILE)},
        {"type": "Button"},
        # A locked level is an empty outline; the levels that can be played are filled tiles.
        {"type": "LevelItem", "levelTxt": here + "/Number", "stars": [here + "/Star %d" % (s + 1) for s in range(3)],
         "backgrounds": ["rounded:16", "frame:16:4", "rounded:16"], "levelBG": here, "btn": here,
         "selecttingBorder": here + "/Border", "levelIndex": n}],
        "children": [
            {"name": "Border", "active": False, "components": [
                rect((0, 0), (1, 1), (0, 0), (16, 16)),
                {"type": "Image", "sprite": "frame:24:5", "imageType": "Sliced", "color": [1, 0.78, 0.1, 1],
                 "raycastTarget": False}]},
            {"name": "Number", "components": [
                rect((0, 0.5), (1, 0.5), (0, -12), (0, 56)),
                {"type": "Text", "text": str(n), "fontSize": 40, "alignment": "MiddleCenter", "color": list(NUMBER),
                 "raycastTarget": False}]},
        ] + stars}


def edge_strip(name, anchor, pos, size):
    # A frame just outside the map that the view's corner markers look for.
    return {"name": name, "tag": "UICameraEdge", "components": [
        rect(anchor, anchor, pos, size),
        {"type": "BoxCollider", "size": [size[0], size[1], 10], "center": [0, 0, 20]}]}


map_panel = {"name": "Map", "components": [
    rect((0, 1), (1, 1), (0, -MAP_H / 2), (0, MAP_H)),
    {"type": "PinchScale", "minScale": 1, "maxScale": 2.5}],
    "children": [edge_strip("Edge Left", (0, 0.5), (-EDGE / 2, 0), (EDGE, MAP_H + 2 * EDGE)),
                 edge_strip("Edge Right", (1, 0.5), (EDGE / 2, 0), (EDGE, MAP_H + 2 * EDGE)),
                 edge_strip("Edge Top", (0.5, 1), (0, EDGE / 2), (EDGE, EDGE)),
                 edge_strip("Edge Bottom", (0.5, 0), (0, -EDGE / 2), (EDGE, EDGE))]
    + [level_item(n) for n in range(1, LEVELS + 1)]}

level_list = {"name": "List", "components": [
    full(),
    # The list covers the menu scenery; the map view leaves it to the 3D markers.
    {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, 0.85]},
    {"type": "LevelSelectionController", "uiCamera": "List/Edge Camera", "map": MAP_PATH,
     "scrollRectController": "List/Scroll View",
     "levelItems": [MAP_PATH + "/Level %d" % n for n in range(1, LEVELS + 1)],
     "leanPinchScale": MAP_PATH}],
    "children": [
        # Sees the canvas plane one unit per pixel (at the reference size); it draws nothing
        # (an overlay in no stack), it only places the corner markers.
        {"name": "Edge Camera", "position": [0, 0, -100], "components": [
            {"type": "Camera", "projection": "orthographic", "orthographicSize": 360, "renderType": "overlay",
             "clearFlags": "nothing", "cullingMask": 0}]},
        {"name": "Scroll View", "components": [
            inset(VIEW_MARGIN, VIEW_MARGIN, VIEW_TOP, VIEW_MARGIN),
            {"type": "Image", "sprite": "rounded:20", "imageType": "Sliced", "color": [0.1, 0.12, 0.18, 0.9]},
            {"type": "ScrollRect", "content": MAP_PATH, "viewport": "List/Scroll View/Viewport",
             "horizontal": False, "vertical": True, "movementType": "Elastic"},
            {"type": "ScrollRectController", "scrollRect": "List/Scroll View", "contentPanel": MAP_PATH,
             "target": MAP_PATH + "/Level 1"}],
         "children": [{"name": "Viewport", "components": [full(), {"type": "RectMask2D"}],
                       "children": [map_panel]}]},
        button("Map Toggle", (-80, -60), (130, 70),
               [call("SetActive", "false", "List"), call("SetActive", "true", "Map View")], "MAP", anchor=(1, 1)),
    ]}

# ---------------------------------------------------------------- level selection: the map

map_view = {"name": "Map View", "active": False, "components": [
    full(),
    # Light enough to show the markers behind it; it takes the presses, so a tap on the map
    # does not turn the menu camera.
    {"type": "Image", "sprite": "white", "color": [0.02, 0.03, 0.06, 0.25]},
    {"type": "LevelSelectControler", "image": "Map View/Picture", "pagesTemplate": "UI/LevelMapPages",
     "markerArea": "Map View/Marker Area",
     "sprites": ["circle", "triangle", "star", "rounded:20"]}],
    "children": [
        image("Title Band", "white", (0.5, 1), (0, -60), (2400, 120), (0.02, 0.03, 0.06, 0.6), raycast=False),
        image("Picture", "circle", (0.5, 1), (0, -125), (40, 40), (1, 0.78, 0.1, 1), raycast=False),
        button("Left", (60, 0), (90, 90), [call("LeftClick", "", "Map View")], sprite="arrow:left",
               anchor=(0, 0.5)),
        button("Right", (-60, 0), (90, 90), [call("RightClick", "", "Map View")], sprite="arrow:right",
               anchor=(1, 0.5)),
        button("Lets Go", (0, 75), (300, 90), [call("MainMenu.LoadLevel")], "LET'S GO", anchor=(0.5, 0),
               label_size=36, prefer_focus=True),
        button("List Toggle", (-80, -60), (130, 70),
               [call("SetActive", "false", "Map View"), call("SetActive", "true", "List")], "LIST", anchor=(1, 1)),
        # Where the page's markers stand: between the arrows, under the page's picture and over
        # the start button, whatever the screen's shape (LevelSelectControler lays them out).
        {"name": "Marker Area", "components": [inset(110, 110, 150, 130)]},
    ]}

# The panel itself is clear: the list brings its own backdrop, the map shows the 3D pages.
level_select = panel("Level Selection", [
    level_list,
    map_view,
    text("Title", "Select level", (0.5, 1), (0, -60), (320, 80), 52),
    button("Back", (80, -60), (90, 90), [call("MainMenu.buttonsargs", "LevelSelectionBack")], sprite="arrow:left",
           anchor=(0, 1)),
], dim=0.0)

# The 3D pages stand in front of the menu camera (at (0, 1.7, -4.6), 8 degrees down, 50 degrees
# of view), MAP_DISTANCE metres out along its view, facing it: two rows of five.
MAP_DISTANCE = 6.0
CAMERA_POS = (0.0, 1.7, -4.6)
CAMERA_PITCH = 8.0


def map_point(x, y):
    """A point x right and y up of the view's centre on the page plane."""
    import math
    p = math.radians(CAMERA_PITCH)
    fwd = (0.0, -math.sin(p), math.cos(p))
    up = (0.0, math.cos(p), math.sin(p))
    return [round(CAMERA_POS[0] + x, 4),
            round(CAMERA_POS[1] + fwd[1] * MAP_DISTANCE + up[1] * y, 4),
            round(CAMERA_POS[2] + fwd[2] * MAP_DISTANCE + up[2] * y, 4)]


def marker(n, k, page_name):
    x = -3.0 + 1.5 * (k % 5)
    y = 0.95 - 1.75 * (k // 5)
    here = page_name + "/" + str(n)
    return {"name": str(n), "tag": "Level1", "position": map_point(x, y), "rotation": [CAMERA_PITCH, 0, 0],
            "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.0, 1.0, 0.25]}, "material": "LevelMarker"},
                {"type": "BoxCollider", "size": [1.0, 1.0, 0.25]},
                {"type": "PlayScript", "numberLevel": here + "/Number", "textLevel": page_name + "/Labels/" + str(n),
                 "star": here + "/Stars", "arow": here + "/Marks"}],
            "children": [
                {"name": "Number"},
                # A played level's stars, below the marker; none shows until the map counts them.
                {"name": "Stars", "children": [
                    {"name": "Star %d" % (s + 1), "active": False, "position": [-0.3 + 0.3 * s, -0.68, 0],
                     "components": [
                         {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.11},
                          "material": "LevelStar"}]}
                    for s in range(3)]},
                # The marks float above the marker: current, completed, selected.
                {"name": "Marks", "children": [
                    {"name": m, "position": [0, 0.72, 0], "components": [
                        {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": r}, "material": mat}]}
                    for m, r, mat in (("Current", 0.14, "LevelMarkCurrent"), ("Completed", 0.12, "LevelMarkDone"),
                                      ("Selected", 0.19, "LevelMarkSelected"))]},
            ]}


def label(n, page_name):
    # The marker's number, kept over the marker's face by the menu camera's view.
    return {"name": str(n), "components": [
        box((0, 0), (0, 0), (120, 60)),
        {"type": "Text", "text": str(n), "fontSize": 44, "alignment": "MiddleCenter", "color": list(NUMBER),
         "raycastTarget": False},
        {"type": "ScreenAnchor", "target": page_name + "/" + str(n)}]}


def page(p):
    name = "Page %d" % (p + 1)
    levels = range(10 * p + 1, 10 * p + 11)
    # The markers are the page's first ten children; their numbers are drawn on a canvas of
    # the page's own, which comes and goes with it.
    labels = {"name": "Labels", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}],
        "children": [label(n, name) for n in levels]}
    return {"name": name, "active": False,
            "children": [marker(n, k, name) for k, n in enumerate(levels)] + [labels]}


map_pages = {"name": "Level Map Pages", "children": [page(p) for p in range(LEVELS // 10)]}

# ---------------------------------------------------------------- coins offer popup

# The offers hand their coins over at once, with no payment: each says so under its amount.
COIN_OFFERS = [1000, 5000, 20000]
OFFER_PRICE = "Free"


def offer(k, amount, me):
    name = "Offer %d" % (k + 1)
    size = (170, 96)
    return image(name, "rounded:16", CENTER, (-190 + 190 * k, -40), size, (1, 1, 1, 0.9), children=[
        text("Amount", "+%d" % amount, CENTER, (0, 16), (160, 40), 30, color=(0.1, 0.1, 0.12, 1)),
        text("Price", OFFER_PRICE, CENTER, (0, -24), (160, 30), 22, color=(0.15, 0.5, 0.2, 1)),
    ], extra=[{"type": "Button", "onClick": [call("Purchase", str(amount), me)]}])


def coin_popup(me):
    """The popup; me is its own path in the file it is written into ("." as a template's root)."""
    return panel("Get More Coins", [popup_box("Box", (600, 440), [
        text("Title", "Get more coins", CENTER, (0, 160), (560, 70), 44),
        button("Watch Video", (0, 70), (440, 76), [call("WatchVideoGetCoin", "", me)], "Watch a video: +500"),
    ] + [offer(k, amount, me) for k, amount in enumerate(COIN_OFFERS)] + [
        button("Close", (0, -160), (200, 64), [call("Close", "", me)], "Close"),
    ])], components=[{"type": "PopupGetMoreCoin", "coinAdsAmount": 500}], dim=0.7)

# ---------------------------------------------------------------- garage


# The garage frames the menu's 3D stand: bars along the top, the sides and the bottom cover
# the home screen's buttons and leave the middle open, where the bike on the turntable shows.
# Standing alone (no stand) its bike models are the name plates. The bottom bar holds the
# bike's name and, under it, its price with the buy button beside the trial, or the select
# button of an owned bike: each row stays within 620 units across.
BAR = (0.1, 0.12, 0.17, 1)
TOP_BAR, BOTTOM_BAR, SIDE_BAR = 130, 210, 120  # (UI units) the top bar covers the home title


def detail(i):
    speed, grip = 3 + i, 4 + (i * 3) % 5
    return {"name": "Detail %d" % i, "active": i == 0, "components": [box((0.5, 0), (0, 150), (420, 76))],
            "children": [text("Name", BIKE_NAMES[i], (0.5, 1), (0, -22), (420, 44), 36),
                         text("Text", "Speed %d   Grip %d" % (speed, grip), (0.5, 0), (0, 15), (420, 30), 22,
                              color=(0.75, 0.8, 0.9, 1))]}


def price(i):
    return {"name": "Price %d" % i, "active": False, "components": [box((0.5, 0), (-160, 55), (300, 70))],
            "children": [
                image("Coin", "icon:coin", (0, 0.5), (22, 0), (40, 40), (1, 0.84, 0.2, 1), raycast=False),
                text("Amount", str(i * 7500), (0, 0.5), (102, 0), (104, 56), 28, "MiddleLeft"),
                button("Buy", (-60, 0), (120, 64), [call("BuyBike", "", ".")], "BUY", anchor=(1, 0.5)),
            ]}


def bar(name, anchor_min, anchor_max, pos, size):
    return {"name": name, "components": [rect(anchor_min, anchor_max, pos, size),
                                         {"type": "Image", "sprite": "white", "color": list(BAR)}]}


garage = {"name": "Garage", "active": False, "components": [full(), {
    "type": "PopupGarage",
    "bikemodels": ["Box/Details/Detail %d" % i for i in range(BIKES)],
    "imgdetail": ["Box/Details/Detail %d" % i for i in range(BIKES)],
    "Pricecoinstxt": ["Box/Prices/Price %d/Amount" % i for i in range(BIKES)],
    "pricedetail": ["Box/Prices/Price %d" % i for i in range(BIKES)],
    "whBike": "Message", "iswhBuymoneytxt": "Message/Box/Text", "Totalcoinstxt": "Box/Coins/Total",
    "SetBtn": "Box/Select", "tryBtn": "Box/Try", "popupGetMoreCoin": "Get More Coins"}],
    "children": [{"name": "Box", "components": [full(), {"type": "NativeBannerArea"}, banner_area()], "children": [
        bar("Top", (0, 1), (1, 1), (0, -TOP_BAR / 2), (0, TOP_BAR)),
        bar("Bottom", (0, 0), (1, 0), (0, BOTTOM_BAR / 2), (0, BOTTOM_BAR)),
        bar("Left", (0, 0), (0, 1), (SIDE_BAR / 2, 0), (SIDE_BAR, 0)),
        bar("Right", (1, 0), (1, 1), (-SIDE_BAR / 2, 0), (SIDE_BAR, 0)),
        # The title beside the close button, the balance at the other end of the bar.
        text("Title", "GARAGE", (0, 1), (235, -65), (230, 70), 48, "MiddleLeft"),
        # The garage writes the balance when it opens and after a purchase; the label follows
        # every other change (the coin offers) by itself.
        image("Coins", "icon:coin", (1, 1), (-232, -65), (46, 46), (1, 0.84, 0.2, 1), raycast=False,
              children=[text("Total", "0", (1, 0.5), (93, 0), (170, 50), 30, "MiddleLeft")],
              extra=[{"type": "CoinTextController", "coinText": "Box/Coins/Total"}]),
        {"name": "Details", "components": [full()], "children": [detail(i) for i in range(BIKES)]},
        {"name": "Prices", "components": [full()], "children": [price(i) for i in range(BIKES)]},
        button("Prev", (60, 0), (90, 90), [call("Prev", "", ".")], sprite="arrow:left", anchor=(0, 0.5)),
        button("Next", (-60, 0), (90, 90), [call("Next", "", ".")], sprite="arrow:right", anchor=(1, 0.5)),
        button("Select", (0, 55), (280, 70), [call("SetBike", "", ".")], "SELECT", anchor=(0.5, 0), label_size=32),
        button("Try", (160, 55), (300, 64), [call("TryBike", "", ".")], "Try: watch a video", anchor=(0.5, 0),
               label_size=24, active=False),
        button("Close", (60, -65), (80, 80), [call("Close", "", "."), call("MainMenu.OnBikeChanged")],
               sprite="icon:close", anchor=(0, 1)),
    ]}, panel("Message", [popup_box("Box", (520, 220), [
        text("Text", "", CENTER, (0, 40), (480, 70), 34),
        button("OK", (0, -55), (160, 60), [call("SetActive", "false", "Message")], "OK"),
    ])]), coin_popup("Get More Coins")]}

# ---------------------------------------------------------------- daily reward


def day(d):
    # Four days in the first row, three in the second, so the week fits an upright phone.
    row, col = (0, d) if d < 4 else (1, d - 4)
    x = -195 + 130 * col if row == 0 else -130 + 130 * col
    y = 70 - 180 * row
    here = "Box/Days/Day %d" % (d + 1)
    return {"name": "Day %d" % (d + 1), "components": [
        box(CENTER, (x, y), (120, 164)),
        {"type": "Image", "sprite": "rounded:16", "imageType": "Sliced", "color": [0.95, 0.95, 1, 0.95]},
        {"type": "Button"},
        {"type": "DailyDayView", "checkDay": d, "popDay": here + "/State", "buttonClaim": here,
         "txtNumberReWard": here + "/Amount", "popSprite": ["star", "icon:lock", "icon:check"],
         "buttonVideo": here + "/Video"}],
        "children": [
            text("Caption", "Day %d" % (d + 1), (0.5, 1), (0, -20), (110, 34), 22, color=(0.1, 0.1, 0.15, 1)),
            image("State", "icon:lock", CENTER, (0, 5), (54, 54), (0.95, 0.6, 0.1, 1), raycast=False),
            text("Amount", DAY_REWARDS[d], (0.5, 0), (0, 45), (110, 34), 24, color=(0.1, 0.1, 0.15, 1)),
            button("Video", (0, 8), (34, 34), [call("WatchVideoReward", "", here)], sprite="icon:play",
                   anchor=(0.5, 0), color=(0.2, 0.6, 0.95, 1)),
        ]}


daily = panel("Daily Reward", [popup_box("Box", (600, 580), [
    text("Title", "Daily reward", CENTER, (0, 230), (560, 70), 46),
    {"name": "Days", "components": [box(CENTER, (0, 0), (560, 360))], "children": [day(d) for d in range(7)]},
    button("Close", (0, -240), (200, 64), [call("MainMenu.CloseDailyReward")], "Close"),
])])

# ---------------------------------------------------------------- the ride's unlock-bike offer

unlock_bike = panel("Unlock Bike", [popup_box("Box", (600, 380), [
    text("Title", "Try a new bike on the next level!", CENTER, (0, 125), (500, 60), 28),
    {"name": "Bikes", "components": [box(CENTER, (0, 30), (560, 120))], "children": [
        text("Bike %d" % i, BIKE_NAMES[i], CENTER, (0, 0), (560, 100), 52, color=(1, 0.75, 0.3, 1))
        for i in range(BIKES)]},
    button("Yes", (-120, -110), (220, 70), [call("YesClick", "", ".")], "Watch video"),
    button("No", (120, -110), (220, 70), [call("NoClick", "", ".")], "No thanks"),
    button("Cross", (262, 152), (56, 56), [call("CloseClick", "", ".")], sprite="icon:close"),
])], components=[{"type": "UnlockBikeCompleteView", "btnCross": "Box/Cross", "isTime": 3,
                  "bikeViews": ["Box/Bikes/Bike %d" % i for i in range(BIKES)]}], dim=0.7)

MATERIALS = {
    "LevelMarker": [0.9, 0.9, 0.95, 1],
    "LevelStar": [1, 0.84, 0.2, 1],
    "LevelMarkCurrent": [0.2, 0.8, 0.3, 1],
    "LevelMarkDone": [0.3, 0.5, 0.95, 1],
    "LevelMarkSelected": [1, 0.5, 0.1, 1],
}

TEMPLATES = {
    "LevelSelect": level_select,
    "LevelMapPages": map_pages,
    "Garage": garage,
    "CoinPopup": coin_popup("."),
    "DailyReward": daily,
    "UnlockBikeComplete": unlock_bike,
}

for name, value in TEMPLATES.items():
    with open(os.path.join(ASSETS, "templates", "UI", name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
for name, color in MATERIALS.items():
    with open(os.path.join(ASSETS, "materials", name + ".json"), "w") as f:
        json.dump({"name": name, "color": color}, f, indent=1)
        f.write("\n")
