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
        return {"positions": [[r4(c) for c in p] for p in self.positions], "indices": self.indices}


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


def fence():
    # 24 m of fence along x, centred: two rails and a post every 3 m, 1 m high.
    m = Mesh()
    for y in (0.45, 0.85):
        box(m, [-12, y - 0.05, -0.03], [12, y + 0.05, 0.03])
    for k in range(9):
        x = -12 + 3 * k
        box(m, [x - 0.07, 0, -0.07], [x + 0.07, 1.0, 0.07])
    return m


def barrier():
    # 24 m of low barrier blocks along x with gaps, 0.8 m high.
    m = Mesh()
    for k in range(8):
        x = -12 + 3 * k
        box(m, [x + 0.1, 0, -0.2], [x + 2.9, 0.8, 0.2])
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


MODELS = {"scenery/Tree": tree, "scenery/Hill": hill, "scenery/Mesa": mesa, "scenery/Rock": rock,
          "scenery/Cactus": cactus, "scenery/Fence": fence, "scenery/Barrier": barrier}


def write(name, mesh):
    path = os.path.join(ASSETS, "models", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(mesh.json(), f, separators=(",", ":"))
        f.write("\n")


for name, make in MODELS.items():
    write(name, make())
