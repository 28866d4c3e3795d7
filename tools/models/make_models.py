#!/usr/bin/env python3
"""Writes the meshes of the scenery (assets/models/scenery/*.json) in the model file format of
engine/render/ModelFile.h: positions, optional normals, triangles clockwise seen from outside.
Run from the repository root; the test suite runs it on a copy of the assets and fails on any
committed file that differs from what it writes."""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.environ.get("KS_ASSETS", os.path.join(ROOT, "assets"))


def r4(v):
    return round(v, 4)


class Mesh:
    def __init__(self):
        self.positions, self.indices = [], []
        self.uvs = None  # one [u, v] per position when the mesh is textured by its own coordinates

    def tri(self, a, b, c):
        """Adds a triangle, wound so that its normal points away from `inside` when the
        caller gives the loop clockwise seen from outside."""
        base = len(self.positions)
        self.positions += [a, b, c]
        self.indices += [base, base + 1, base + 2]

    def outward(self, a, b, c, centre):
        n = cross(sub(b, a), sub(c, a))
        mid = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
        if dot(n, sub(mid, centre)) < 0:
            b, c = c, b
        self.tri(a, b, c)

    def json(self):
        out = {"positions": [[r4(c) for c in p] for p in self.positions], "indices": self.indices}
        if self.uvs is not None:
            out["uvs"] = [[r4(c) for c in uv] for uv in self.uvs]
        return out


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def lathe(profile, segments, mesh=None, jitter=0.0, seed=1):
    """A solid of revolution about y from (radius, height) points, bottom to top; faces flat."""
    mesh = mesh or Mesh()
    rnd = random.Random(seed)
    rings = []
    for (r, y) in profile:
        ring = []
        for s in range(segments):
            a = 2 * math.pi * s / segments
            rr = r * (1 + rnd.uniform(-jitter, jitter)) if r > 0 else 0
            ring.append([rr * math.cos(a), y, rr * math.sin(a)])
        rings.append(ring)
    cy = sum(y for _, y in profile) / len(profile)
    for k in range(len(rings) - 1):
        lo, hi = rings[k], rings[k + 1]
        centre = [0, (profile[k][1] + profile[k + 1][1]) / 2, 0]
        for s in range(segments):
            t = (s + 1) % segments
            if profile[k][0] > 0:
                mesh.outward(lo[s], lo[t], hi[s], centre)
            if profile[k + 1][0] > 0:
                mesh.outward(lo[t], hi[t], hi[s], centre)
    if profile[0][0] > 0:  # bottom cap
        c = [0, profile[0][1], 0]
        for s in range(segments):
            mesh.outward(rings[0][s], rings[0][(s + 1) % segments], c, [0, cy + 1, 0])
    return mesh


def box(mesh, lo, hi):
    """An axis-aligned box from corner lo to corner hi, added to mesh."""
    c = [(lo[i] + hi[i]) / 2 for i in range(3)]
    v = [[(hi if (k >> i) & 1 else lo)[i] for i in range(3)] for k in range(8)]
    for quad in ((0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4), (1, 3, 7, 5)):
        a, b, cc, d = (v[q] for q in quad)
        mesh.outward(a, b, cc, c)
        mesh.outward(a, cc, d, c)
    return mesh


def tree():
    # A short trunk under two cones of leaves, 1 m across at the foot, 2.6 m high (scaled per
    # tree); one mesh, so a tree is one draw.
    m = box(Mesh(), [-0.05, -0.3, -0.05], [0.05, 0.1, 0.05])
    lathe([(0.5, 0.0), (0.28, 0.9), (0.0, 1.5)], 8, m)
    lathe([(0.42, 0.9), (0.2, 1.8), (0.0, 2.6)], 8, m)
    return m


def quad(mesh, a, b, c, d, facing):
    """A one-sided quad seen from the `facing` side (a point in front of it)."""
    centre = [(a[i] + b[i] + c[i] + d[i]) / 4 - (facing[i] - (a[i] + b[i] + c[i] + d[i]) / 4) for i in range(3)]
    mesh.outward(a, b, c, centre)
    mesh.outward(a, c, d, centre)


def fence():
    # 24 m of fence along x, centred, seen from +z (the course's side; the far side's fence is
    # turned round): two rails and a post every 4 m, 1 m high, only the faces that show, as
    # thin triangles cost the software rasteriser as much as big ones.
    m = Mesh()
    front = [0, 0.5, 5]
    for y in (0.45, 0.85):
        quad(m, [-12, y - 0.05, 0.03], [12, y - 0.05, 0.03], [12, y + 0.05, 0.03], [-12, y + 0.05, 0.03], front)
        quad(m, [-12, y + 0.05, 0.03], [12, y + 0.05, 0.03], [12, y + 0.05, -0.03], [-12, y + 0.05, -0.03], [0, 5, 0])
    for k in range(6):
        x = -12 + 4 * k
        quad(m, [x - 0.07, 0, 0.07], [x + 0.07, 0, 0.07], [x + 0.07, 1.0, 0.07], [x - 0.07, 1.0, 0.07], front)
        quad(m, [x - 0.07, 0, -0.07], [x - 0.07, 0, 0.07], [x - 0.07, 1.0, 0.07], [x - 0.07, 1.0, -0.07], [x - 5, 0.5, 0])
        quad(m, [x + 0.07, 0, 0.07], [x + 0.07, 0, -0.07], [x + 0.07, 1.0, -0.07], [x + 0.07, 1.0, 0.07], [x + 5, 0.5, 0])
    return m


def barrier():
    # 24 m of low barrier along x, 0.8 m high, seen from +z: its face, top and ends.
    m = Mesh()
    quad(m, [-11.9, 0, 0.2], [11.9, 0, 0.2], [11.9, 0.8, 0.2], [-11.9, 0.8, 0.2], [0, 0.4, 5])
    quad(m, [-11.9, 0.8, 0.2], [11.9, 0.8, 0.2], [11.9, 0.8, -0.2], [-11.9, 0.8, -0.2], [0, 5, 0])
    quad(m, [-11.9, 0, -0.2], [-11.9, 0, 0.2], [-11.9, 0.8, 0.2], [-11.9, 0.8, -0.2], [-20, 0.4, 0])
    quad(m, [11.9, 0, 0.2], [11.9, 0, -0.2], [11.9, 0.8, -0.2], [11.9, 0.8, 0.2], [20, 0.4, 0])
    return m


def hill():
    # A dome 1 across and 1 high with a rough outline, for the horizon (scaled large).
    return lathe([(0.5, 0.0), (0.45, 0.3), (0.33, 0.62), (0.16, 0.88), (0.0, 1.0)], 12, jitter=0.12, seed=4)


def mesa():
    # A flat-topped cliff of rock.
    return lathe([(0.5, 0.0), (0.44, 0.55), (0.36, 0.92), (0.3, 1.0), (0.0, 1.0)], 9, jitter=0.15, seed=6)


def rock():
    # A low boulder, 1 across.
    return lathe([(0.5, 0.0), (0.46, 0.3), (0.3, 0.58), (0.0, 0.7)], 6, jitter=0.22, seed=8)


def cactus():
    m = lathe([(0.14, 0.0), (0.14, 1.6), (0.08, 1.85), (0.0, 1.9)], 6)
    box(m, [0.1, 0.7, -0.06], [0.45, 0.82, 0.06])
    box(m, [0.35, 0.7, -0.06], [0.45, 1.3, 0.06])
    box(m, [-0.4, 0.95, -0.06], [-0.1, 1.05, 0.06])
    box(m, [-0.4, 0.95, -0.06], [-0.3, 1.45, 0.06])
    return m


# ---- Course props: gates, checkpoint flags, lamps ------------------------------------------
# The course runs along +x and the follow camera looks along it: a gate's face is seen from -x,
# where the screen's right is -z. Letters are flat blocks of a small block font, a few quads
# each, laid on both faces of a board so that they read from either side.

STROKE = 0.2
# Each letter in a cell 0.62 wide and 1 high: quads as (u, v) corners, u to the right, v up.
def _rect(u0, v0, u1, v1):
    return [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]


T = STROKE
W = 0.62
FONT = {
    "A": [_rect(0, 0, T, 1), _rect(W - T, 0, W, 1), _rect(0, 1 - T, W, 1), _rect(0, 0.42, W, 0.42 + T)],
    "F": [_rect(0, 0, T, 1), _rect(0, 1 - T, W, 1), _rect(0, 0.44, W - 0.12, 0.44 + T)],
    "H": [_rect(0, 0, T, 1), _rect(W - T, 0, W, 1), _rect(0, 0.42, W, 0.42 + T)],
    "I": [_rect(W / 2 - T / 2, 0, W / 2 + T / 2, 1), _rect(0.08, 1 - T, W - 0.08, 1), _rect(0.08, 0, W - 0.08, T)],
    "N": [_rect(0, 0, T, 1), _rect(W - T, 0, W, 1), [(0, 1), (T * 1.2, 1), (W, 0), (W - T * 1.2, 0)]],
    "R": [_rect(0, 0, T, 1), _rect(0, 1 - T, W, 1), _rect(W - T, 0.5, W, 1), _rect(0, 0.44, W, 0.44 + T),
          [(0.2, 0.5), (0.2 + T * 1.3, 0.5), (W, 0), (W - T * 1.3, 0)]],
    "S": [_rect(0, 1 - T, W, 1), _rect(0, 0.42, T, 1), _rect(0, 0.42, W, 0.42 + T), _rect(W - T, 0, W, 0.42 + T),
          _rect(0, 0, W, T)],
    "T": [_rect(0, 1 - T, W, 1), _rect(W / 2 - T / 2, 0, W / 2 + T / 2, 1)],
}


def lettering(word, height, y0, x_face, facing):
    """The word's letters on the plane x = x_face, seen from the side of `facing` (-1: from -x,
    +1: from +x), centred on z = 0, from y0 up `height`."""
    m = Mesh()
    gap = 0.2
    width = (len(word) * W + (len(word) - 1) * gap) * height
    right = -1 if facing < 0 else 1  # the reader's right along z
    start = -right * width / 2
    eye = [x_face + facing * 5, y0 + height / 2, 0]
    for k, ch in enumerate(word):
        u_off = k * (W + gap)
        for poly in FONT[ch]:
            pts = [[x_face, y0 + v * height, start + right * (u_off + u) * height] for (u, v) in poly]
            quad(m, pts[0], pts[1], pts[2], pts[3], eye)
    return m


def merge(*meshes):
    m = Mesh()
    for part in meshes:
        base = len(m.positions)
        m.positions += part.positions
        m.indices += [base + i for i in part.indices]
    return m


def gate_board(width=4.4, height=1.0, thick=0.12):
    """The banner's board over the course: a flat box spanning z, from y 0 up."""
    return box(Mesh(), [-thick / 2, 0, -width / 2], [thick / 2, height, width / 2])


def gate_words(word):
    """The word on both faces of the board, in front of them by 1 cm."""
    return merge(lettering(word, 0.66, 0.17, -0.07, -1), lettering(word, 0.66, 0.17, 0.07, 1))


def gate_post(height=5.6):
    """A square post beside the course (one each side: a mesh of both would span the course),
    from the ground to height."""
    return box(Mesh(), [-0.14, 0, -0.14], [0.14, height, 0.14])


def pennant():
    """A checkpoint's flag beside its pole, flying out from the course (+z): a pennant 0.9 long
    and 0.6 high at the pole, facing along the course (seen from -x and +x), bent in a fold as
    if in the wind."""
    m = Mesh()
    pts = [(0.0, 0.3, 0.0), (0.07, 0.2, 0.45), (0.0, 0.0, 0.9)]
    top = [[x, y, z] for (x, y, z) in pts]
    bottom = [[x, -y, z] for (x, y, z) in pts]
    for side in (-1, 1):
        eye = [side * 5, 0, 0.45]
        quad(m, top[0], top[1], bottom[1], bottom[0], eye)
        m.outward(top[1], top[2], bottom[1], [-side * 5, 0, 0.6])
    return m


def street_lamp():
    """A lamp post 6 m high beside the course with an arm reaching 1.1 m towards it (+z): pole,
    arm and the lamp's housing; the glass is a model of its own (lit)."""
    m = Mesh()
    box(m, [-0.09, 0, -0.09], [0.09, 6.0, 0.09])
    box(m, [-0.06, 5.9, 0.0], [0.06, 6.02, 1.1])
    box(m, [-0.2, 5.84, 0.8], [0.2, 6.0, 1.4])
    return m


def lamp_glass():
    """The lit glass under the lamp's housing."""
    return box(Mesh(), [-0.17, 5.76, 0.83], [0.17, 5.84, 1.37])


def light_pool(half=1.0):
    """A lamp's light on the ground: a flat square 2 across (scaled), facing up, its texture
    coordinates 0 to 1 across so that a glow texture lies on it with its fall-off."""
    m = Mesh()
    m.positions = [[-half, 0, -half], [-half, 0, half], [half, 0, half], [half, 0, -half]]
    m.uvs = [[0, 0], [0, 1], [1, 1], [1, 0]]
    m.indices = [0, 1, 2, 0, 2, 3]
    return m


PROPS = {"props/GateBoard": gate_board, "props/GatePost": gate_post,
         "props/FinishWord": lambda: gate_words("FINISH"), "props/StartWord": lambda: gate_words("START"),
         "props/Pennant": pennant, "props/StreetLamp": street_lamp, "props/LampGlass": lamp_glass,
         "props/LightPool": light_pool}

MODELS = {"scenery/Tree": tree, "scenery/Hill": hill, "scenery/Mesa": mesa, "scenery/Rock": rock,
          "scenery/Cactus": cactus, "scenery/Fence": fence, "scenery/Barrier": barrier}


def write(name, mesh):
    path = os.path.join(ASSETS, "models", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(mesh.json(), f, separators=(",", ":"))
        f.write("\n")


for name, make in list(MODELS.items()) + list(PROPS.items()):
    write(name, make())


# ---- Bikes ----------------------------------------------------------------------------------
# Each bike's look: its own frame, tank, seat, fenders, engine with exhaust, lights and wheels,
# as meshes in the bike template's frame (x right, y up, z forward; wheels at z = +-1, their
# axles at y = 0, 0.4 m tyres). Only renderers change: the colliders, masses and the parts the
# ride names stay as they are.

def tube(mesh, a, b, r, sides=6):
    """A round bar from point a to point b."""
    d = sub(b, a)
    length = math.sqrt(dot(d, d))
    if length < 1e-6:
        return mesh
    u = [x / length for x in d]
    side = cross(u, [0, 1, 0] if abs(u[1]) < 0.9 else [1, 0, 0])
    sl = math.sqrt(dot(side, side))
    side = [x / sl for x in side]
    up = cross(side, u)
    ring = lambda p: [[p[i] + r * (math.cos(2 * math.pi * k / sides) * side[i] + math.sin(2 * math.pi * k / sides) * up[i])
                       for i in range(3)] for k in range(sides)]
    ra, rb = ring(a), ring(b)
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    for k in range(sides):
        j = (k + 1) % sides
        mesh.outward(ra[k], ra[j], rb[k], mid)
        mesh.outward(ra[j], rb[j], rb[k], mid)
    return mesh


def blob(mesh, centre, size, segments=8, profile=((0.0, -1.0), (0.8, -0.7), (1.0, 0.0), (0.85, 0.6), (0.0, 1.0))):
    """A rounded solid (a squashed lathe about y) at centre with half sizes size."""
    start = len(mesh.positions)
    part = lathe([(r, y) for r, y in profile], segments)
    for p in part.positions:
        mesh.positions.append([centre[0] + p[0] * size[0], centre[1] + p[1] * size[1], centre[2] + p[2] * size[2]])
    mesh.indices += [start + i for i in part.indices]
    return mesh


def arc(mesh, radius, width, a0, a1, y0, z0, thick=0.02, steps=8):
    """A fender: a curved strip round the x axis over a wheel at (y0, z0), angles in degrees
    from straight up towards +z."""
    prev = None
    for s in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * s / steps)
        y, z = y0 + radius * math.cos(a), z0 + radius * math.sin(a)
        if prev:
            box_between(mesh, prev, (y, z), width, thick)
        prev = (y, z)
    return mesh


def box_between(mesh, p, q, width, thick):
    (y0, z0), (y1, z1) = p, q
    dy, dz = y1 - y0, z1 - z0
    ln = math.hypot(dy, dz) or 1
    ny, nz = -dz / ln * thick, dy / ln * thick
    corners = [[x, y0 + oy, z0 + oz] for x in (-width / 2, width / 2) for (oy, oz) in ((0, 0), (ny, nz))]
    corners += [[x, y1 + oy, z1 + oz] for x in (-width / 2, width / 2) for (oy, oz) in ((0, 0), (ny, nz))]
    c = [0, (y0 + y1) / 2 + ny / 2, (z0 + z1) / 2 + nz / 2]
    quads = ((0, 2, 6, 4), (1, 3, 7, 5), (0, 1, 5, 4), (2, 3, 7, 6), (0, 1, 3, 2), (4, 5, 7, 6))
    for qd in quads:
        a, b, cc, d = (corners[i] for i in qd)
        mesh.outward(a, b, cc, c)
        mesh.outward(a, cc, d, c)


def tyre(knobby, segments=28):
    """A tyre round the x axis, 0.4 m out, with tread blocks (knobs off road, grooves on road)."""
    m = Mesh()
    tube_r, major = 0.075, 0.325
    rings = 6
    for s in range(segments):
        for t in range(rings):
            def p(si, ti, lift=0.0):
                a = 2 * math.pi * si / segments
                b = 2 * math.pi * ti / rings
                r = major + (tube_r + lift) * math.cos(b)
                return [(tube_r + lift) * math.sin(b) * 1.1, r * math.cos(a), r * math.sin(a)]
            lift = 0.0
            if math.cos(2 * math.pi * t / rings) > 0.3:
                lift = (0.018 if (s + t) % 2 == 0 else 0.0) if knobby else (0.006 if s % 3 else 0.0)
            a, b, c, d = p(s, t, lift), p(s + 1, t, lift), p(s + 1, t + 1, lift), p(s, t + 1, lift)
            cen = [0, major * math.cos(2 * math.pi * (s + 0.5) / segments), major * math.sin(2 * math.pi * (s + 0.5) / segments)]
            m.outward(a, b, c, cen)
            m.outward(a, c, d, cen)
    return m


def rim(spokes):
    """Rim, hub and spokes (or a solid disc wheel for road bikes), round the x axis."""
    m = Mesh()
    n = 20
    for k in range(n):  # the rim: a ring of short bars
        a0, a1 = 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n
        tube(m, [0, 0.27 * math.cos(a0), 0.27 * math.sin(a0)], [0, 0.27 * math.cos(a1), 0.27 * math.sin(a1)], 0.018, 4)
    tube(m, [-0.07, 0, 0], [0.07, 0, 0], 0.05, 8)  # hub
    if spokes:
        for k in range(16):
            a = 2 * math.pi * k / 16
            side = 0.05 if k % 2 else -0.05
            tube(m, [side, 0.04 * math.cos(a), 0.04 * math.sin(a)], [0, 0.26 * math.cos(a + 0.2), 0.26 * math.sin(a + 0.2)], 0.004, 3)
    else:
        for k in range(5):  # cast wheel: five wide spokes
            a = 2 * math.pi * k / 5
            tube(m, [0, 0.05 * math.cos(a), 0.05 * math.sin(a)], [0, 0.26 * math.cos(a), 0.26 * math.sin(a)], 0.022, 4)
        blob(m, [0.06, 0, 0], [0.01, 0.14, 0.14], 10)  # brake disc
    return m


# Styles as the garage prices them, cheapest first. Sizes in metres.
#   head: steering head (y, z); seat: (height, front z, back z); tank: (length, height, rise);
#   fender: "high" off road or "low" on road; fairing; bars: handlebar height; pipes: exhausts.
STYLES = [
    dict(name="Trail", head=(0.78, 0.72), seat=(0.72, 0.05, -0.7), tank=(0.42, 0.16, 0.0), fender="high",
         fairing=False, bars=0.98, pipes=1, knobby=True, spokes=True, lamp="round"),
    dict(name="Motocross", head=(0.82, 0.74), seat=(0.8, 0.2, -0.75), tank=(0.34, 0.14, 0.05), fender="high",
         fairing=False, bars=1.02, pipes=1, knobby=True, spokes=True, lamp="plate"),
    dict(name="Enduro", head=(0.8, 0.73), seat=(0.76, 0.1, -0.75), tank=(0.46, 0.18, 0.02), fender="high",
         fairing=False, bars=1.0, pipes=1, knobby=True, spokes=True, lamp="round"),
    dict(name="Sport", head=(0.72, 0.7), seat=(0.68, -0.05, -0.65), tank=(0.5, 0.2, 0.08), fender="low",
         fairing=True, bars=0.8, pipes=1, knobby=False, spokes=False, lamp="twin"),
    dict(name="Racer", head=(0.7, 0.72), seat=(0.7, -0.1, -0.72), tank=(0.52, 0.2, 0.1), fender="low",
         fairing=True, bars=0.76, pipes=2, knobby=False, spokes=False, lamp="twin"),
    dict(name="Chopper", head=(0.86, 0.82), seat=(0.48, -0.1, -0.6), tank=(0.55, 0.18, 0.12), fender="low",
         fairing=False, bars=1.2, pipes=2, knobby=False, spokes=True, lamp="round"),
    dict(name="Heavy", head=(0.78, 0.74), seat=(0.62, 0.0, -0.7), tank=(0.6, 0.26, 0.04), fender="low",
         fairing=True, bars=0.95, pipes=2, knobby=False, spokes=False, lamp="round"),
    dict(name="Tourer", head=(0.8, 0.74), seat=(0.66, 0.0, -0.8), tank=(0.62, 0.28, 0.04), fender="low",
         fairing=True, bars=0.98, pipes=2, knobby=False, spokes=False, lamp="twin"),
]


def bike_parts(st):
    hy, hz = st["head"]
    sh, sf, sb = st["seat"]
    tl, th, tr = st["tank"]
    frame, tank, seat, engine, lights = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    # Frame tubes: steering head, down tube to the engine, backbone to the seat, rear subframe
    # and swing-arm pivot, both sides.
    for x in (-0.08, 0.08):
        tube(frame, [x * 0.4, hy, hz], [x, 0.05, 0.35], 0.025)
        tube(frame, [x * 0.4, hy + 0.02, hz - 0.02], [x, sh - 0.08, sf - 0.1], 0.025)
        tube(frame, [x, sh - 0.08, sf - 0.1], [x, sh - 0.05, sb + 0.1], 0.02)
        tube(frame, [x, 0.05, -0.15], [x, sh - 0.08, sb + 0.25], 0.02)
        tube(frame, [x, 0.05, 0.35], [x, 0.02, -0.15], 0.025)
    tube(frame, [0, hy - 0.1, hz + 0.02], [0, hy + 0.1, hz - 0.04], 0.04, 8)  # steering head
    # Fenders.
    if st["fender"] == "high":
        arc(frame, 0.12, 0.14, -60, 50, hy - 0.1, hz + 0.1, 0.015)   # front, under the bars
        arc(frame, 0.5, 0.14, -150, -95, sh - 0.55, sb + 0.35, 0.015)  # rear, swept up
    else:
        arc(frame, 0.47, 0.16, -40, 70, 0.0, 1.0, 0.015)            # hugging the front wheel
        arc(frame, 0.48, 0.18, -120, -10, 0.0, -1.0, 0.015)
    if st["fairing"]:
        blob(frame, [0, hy - 0.08, hz + 0.08], [0.2, 0.2, 0.16], 10)
        blob(frame, [0, sh - 0.02, sb + 0.05], [0.14, 0.08, 0.18], 8)  # tail
    if st["name"] == "Tourer":
        for x in (-0.24, 0.24):
            blob(frame, [x, 0.3, -0.6], [0.08, 0.16, 0.22], 8)  # panniers
    # Tank: a rounded body along the backbone.
    blob(tank, [0, sh + th * 0.4 + tr, sf + tl * 0.5], [0.15, th * 0.6, tl * 0.5], 10,
         ((0.0, -1.0), (0.85, -0.6), (1.0, 0.1), (0.8, 0.7), (0.0, 1.0)))
    # Seat.
    blob(seat, [0, sh + 0.02, (sf + sb) / 2], [0.13, 0.05, (sf - sb) / 2], 8)
    if st["name"] == "Chopper":
        blob(seat, [0, sh + 0.1, sb + 0.02], [0.1, 0.12, 0.04], 6)  # backrest
    # Engine: crankcase, cylinders, exhausts.
    blob(engine, [0, 0.12, 0.12], [0.13, 0.16, 0.22], 8)
    for k in range(2 if st["name"] in ("Chopper", "Heavy", "Tourer") else 1):
        z = 0.2 + 0.12 * k
        tube(engine, [0, 0.2, z], [0, 0.42, z + 0.08 - 0.16 * k], 0.07, 8)
    for p in range(st["pipes"]):
        x = 0.16 if p == 0 else -0.16
        tube(engine, [x * 0.5, 0.1, 0.3], [x, 0.05, -0.2], 0.025)
        tube(engine, [x, 0.05, -0.2], [x, 0.2 if st["knobby"] else 0.12, -0.78], 0.045, 8)
    # (The fork, swing arm and handlebar are the template's own moving parts.)
    # Lights: headlamp (or a number plate on a motocross bike), tail lamp.
    if st["lamp"] == "plate":
        blob(lights, [0, hy + 0.02, hz + 0.1], [0.13, 0.12, 0.02], 6)
    elif st["lamp"] == "twin":
        for x in (-0.07, 0.07):
            blob(lights, [x, hy - 0.02, hz + 0.22], [0.05, 0.04, 0.03], 6)
    else:
        blob(lights, [0, hy - 0.02, hz + 0.12], [0.08, 0.08, 0.04], 8)
    # The tail lamp, red, of its own: seen from the follow camera behind, it marks the bike at night.
    tail = blob(Mesh(), [0, sh + 0.05, sb - 0.05], [0.085, 0.045, 0.03], 8)
    return {"Frame": frame, "Tank": tank, "Seat": seat, "Engine": engine, "Lights": lights, "TailLamp": tail,
            "Tyre": tyre(st["knobby"]), "Wheel": rim(st["spokes"])}


for st in STYLES:
    for part, mesh in bike_parts(st).items():
        write("bikes/%s/%s" % (st["name"], part), mesh)


# The bike templates' renderers dressed with these meshes and the bikes' materials; node names,
# colliders, masses and the moving parts stay.
TEMPLATES = os.path.join(ASSETS, "templates", "Bikes")
PARTS = {"Body": ("Frame", "paint"), "Tank": ("Tank", "paint"), "Seat": ("Seat", "BikeSeat"),
         "Engine": ("Engine", "BikeMetal")}
METAL = ("suspensionFront_down", "ForkUpper", "Arm")


def model_renderer(model, material, old):
    r = {"type": "MeshRenderer", "mesh": {"shape": "model", "model": model}, "material": material}
    for key in ("castShadows", "receiveShadows", "enabled"):
        if key in old:
            r[key] = old[key]
    return r


def dress(node, style, paint):
    for i, c in enumerate(node.get("components", [])):
        if c.get("type") != "MeshRenderer":
            continue
        name = node["name"]
        if name in PARTS:
            part, material = PARTS[name]
            node["components"][i] = model_renderer("bikes/%s/%s" % (style, part), paint if material == "paint" else material, c)
            node["position"] = [0, 0, 0]
            node.pop("rotation", None)
        elif name == "Tyre":
            node["components"][i] = model_renderer("bikes/%s/Tyre" % style, "BikeRubber", c)
            node.pop("rotation", None)
        elif name == "Hub":
            node["components"][i] = model_renderer("bikes/%s/Wheel" % style, "BikeMetal", c)
            node.pop("rotation", None)
        elif name in METAL or name == "steeringWheel":
            c.pop("color", None)
            c["material"] = "BikeMetal" if name != "steeringWheel" else "BikeSeat"
    for child in node.get("children", []):
        if child["name"] == "Armature" or child["name"].startswith("Rider"):
            continue
        dress(child, style, paint)


def paint_of(template):
    for child in template["children"]:
        if child["name"] == "Frame":
            for part in child["children"]:
                if part["name"] == "Body":
                    for c in part["components"]:
                        if c.get("type") == "MeshRenderer":
                            return c.get("color")
    return None


materials = {
    "BikeMetal": {"color": [0.78, 0.8, 0.84, 1], "pattern": {"kind": "metal", "size": 64, "seed": 101, "scale": 4},
                  "uvScale": 3.0, "shininess": 40},
    "BikeRubber": {"color": [0.2, 0.2, 0.21, 1], "pattern": {"kind": "rubber", "size": 64, "seed": 103, "scale": 4},
                   "uvScale": 6.0},
    "BikeSeat": {"color": [0.12, 0.12, 0.13, 1], "shininess": 12},
    "BikeLight": {"color": [1, 1, 0.9, 1], "emissive": [0.9, 0.85, 0.6, 1]},
    "BikeTailLight": {"color": [0.9, 0.12, 0.08, 1], "emissive": [0.85, 0.06, 0.03, 1]},
    # The gates' boards in a deep painted blue, their words white and a little self-lit, so
    # that they read by day and by night from the follow camera.
    "LevelGateBoard": {"color": [0.12, 0.2, 0.55, 1], "pattern": {"kind": "panel", "size": 64, "seed": 121, "scale": 4},
                       "uvScale": 1.0},
    "LevelGateWord": {"color": [1, 1, 1, 1], "emissive": [0.55, 0.55, 0.55, 1]},
    # Street lamps of the night city: the glass glows, and the pool of its light on the course
    # under it is added to what it covers, brightest under the lamp and fading out.
    "LevelLampGlass": {"color": [1, 0.9, 0.7, 1], "emissive": [1, 0.85, 0.55, 1], "lit": False},
    "LevelLightPool": {"color": [0.85, 0.64, 0.34, 1], "lit": False, "queue": "transparent", "additive": True,
                       "pattern": {"kind": "glow", "size": 64, "seed": 1, "scale": 1}},
}
for i, st in enumerate(STYLES):
    path = os.path.join(TEMPLATES, "Bike%d.json" % i)
    with open(path) as f:
        template = json.load(f)
    # The paint's colour is kept in its material once the body's renderer names it.
    paint_name = "BikePaint%d" % i
    colour = paint_of(template)
    if colour is not None:
        materials[paint_name] = {"color": colour[:3] + [1], "shininess": 30}
    dress(template, st["name"], paint_name)
    frame = next(c for c in template["children"] if c["name"] == "Frame")
    frame["children"] = [c for c in frame["children"] if c["name"] != "Lights"]
    # The headlamp lights the course ahead at night (spot lights shine only where the level's
    # sky lets them), tipped down to meet the ground a few metres before the front wheel.
    hy, hz = st["head"]
    frame["children"].append({"name": "Lights", "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "model", "model": "bikes/%s/Lights" % st["name"]},
         "material": "BikeLight", "castShadows": False}], "children": [
        {"name": "TailLamp", "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "model", "model": "bikes/%s/TailLamp" % st["name"]},
             "material": "BikeTailLight", "castShadows": False}]},
        {"name": "Headlamp", "position": [0, hy, hz + 0.25], "rotation": [10, 0, 0], "components": [
            {"type": "SpotLight", "color": [1, 0.95, 0.82], "intensity": 3.0, "range": 34, "angle": 40,
             "innerAngle": 20}]}]})
    with open(path, "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")
for name, m in materials.items():
    with open(os.path.join(ASSETS, "materials", name + ".json"), "w") as f:
        json.dump(dict({"name": name}, **m), f, indent=1)
        f.write("\n")
