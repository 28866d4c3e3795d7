#!/usr/bin/env python3
"""Writes the rider's figure: the bone tree of the riding rider (templates/Rider/Rider.json),
the same bones in each bike's victory pose (RiderWin in templates/Bikes/Bike*.json) and the
ragdoll of jointed bodies on those bones (templates/Rider/Ragdoll.json).

The bones stand in the seated pose; each limb is drawn from its bone toward the next one (a
"Limb" child turned along the bone), so the figure looks the same however the bones turn. The
ragdoll has one body per thrown bone (hips, chest, head, upper and lower arms and legs), each
joined to the body above it: ball joints at the hips, shoulders, elbows, neck and waist,
hinges at the knees. Its limits are angles away from this seated pose.

Run from the repository root: python3 tools/scenes/make_rider.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
BIKES = 8
RAGDOLL_LAYER = 9  # "Ragdoll": the bike's layer ignores it
FRICTION_PER_KG = 0.7  # (N·m per kg of the part a joint holds)
LIMIT_STIFFNESS = 0.1

SUIT = [0.15, 0.2, 0.6]
BOOTS = ["RiderBoots%d" % i for i in range(BIKES)]
SKIN = [0.9, 0.75, 0.6]
HELMET = [0.95, 0.95, 0.95]


def bone(name, position, children=(), mesh=None, color=SUIT, limb=None, body=None, material=None, extras=()):
    """A bone; `mesh` is drawn at the bone (in `material` when named, else in `color`), `limb`
    (radius, length) from it toward `limb_to`; `extras` are drawn parts fixed to it (a visor)."""
    return {"name": name, "position": position, "children": list(children), "mesh": mesh, "color": color,
            "limb": limb, "body": body, "material": material, "extras": list(extras)}


def part(name, position, mesh, material, scale=None):
    """A drawn part fixed to a bone, with no body of its own."""
    o = {"name": name, "position": position,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material, "castShadows": False}]}
    if scale:
        o["scale"] = scale
    return o


def box(size):
    return {"shape": "box", "size": size}


# The body of each thrown bone: mass (kg), collider, and the joint to the body above it.
HIP_JOINT = {"type": "CharacterJoint", "axis": "bone", "swingAxis": [1, 0, 0], "swing1Limit": 80,
             "swing2Limit": 35, "twistLimit": 25}
SHOULDER_JOINT = {"type": "CharacterJoint", "axis": "bone", "swingAxis": [0, 1, 0], "swing1Limit": 60,
                  "swing2Limit": 50, "twistLimit": 40}
# The hands are put on the grips by IK, which also turns the forearms about their length and
# sideways: the elbows are ball joints wide enough to take that pose over.
ELBOW_JOINT = {"type": "CharacterJoint", "axis": "bone", "swingAxis": [1, 0, 0], "swing1Limit": 85,
               "swing2Limit": 80, "twistLimit": 90}
KNEE_JOINT = {"type": "HingeJoint", "axis": [1, 0, 0], "useLimits": True, "limits": {"min": -85, "max": 110}}


def arm(side, sign):
    hand = bone("mixamorig:%sHand" % side, [0, 0, 0.22],
                extras=[part("Glove", [0, 0, 0.02], {"shape": "sphere", "radius": 0.05, "segments": 8}, "RiderBoot")])
    fore = bone("mixamorig:%sForeArm" % side, [0, -0.05, 0.25], [hand], color=SKIN, limb=(0.045, 0.22),
                body={"mass": 1.5, "joint": ELBOW_JOINT})
    upper = bone("mixamorig:%sArm" % side, [sign * 0.096, 0, 0.05], [fore], limb=(0.055, 0.255),
                 body={"mass": 2.5, "joint": SHOULDER_JOINT})
    return bone("mixamorig:%sShoulder" % side, [sign * 0.16, 0.12, 0], [upper],
                mesh={"shape": "sphere", "radius": 0.06})


def leg(side, sign):
    # Riding boots on the feet, in the bike's colour (RagdollView) on black soles.
    foot = bone("mixamorig:%sFoot" % side, [0, -0.22, 0],
                extras=[part("Boot", [0, 0.02, 0.04], box([0.12, 0.2, 0.24]), BOOTS[0]),
                        part("Sole", [0, -0.09, 0.05], box([0.125, 0.04, 0.27]), "RiderBoot")])
    shin = bone("mixamorig:%sLeg" % side, [0, -0.2, 0.3], [foot], limb=(0.06, 0.4),
                body={"mass": 4, "joint": KNEE_JOINT})
    return bone("mixamorig:%sUpLeg" % side, [sign * 0.1, -0.05, 0.05], [shin], limb=(0.07, 0.36),
                body={"mass": 7, "joint": HIP_JOINT})


# A glossy helmet with a dark visor across its front and a peak over it.
HEAD = bone("mixamorig:Head", [0, 0.14, 0.02], mesh={"shape": "sphere", "radius": 0.13}, material="RiderHelmet",
            extras=[part("Visor", [0, 0.0, 0.085], {"shape": "sphere", "radius": 0.1, "segments": 12}, "RiderVisor",
                         [1.05, 0.55, 0.55]),
                    part("Peak", [0, 0.09, 0.1], box([0.2, 0.02, 0.1]), "RiderHelmet")],
            body={"mass": 5, "collider": {"type": "SphereCollider", "radius": 0.13},
                  "joint": {"type": "CharacterJoint", "anchor": [0, -0.14, -0.02], "axis": [0, 1, 0],
                            "swingAxis": [1, 0, 0], "swing1Limit": 40, "swing2Limit": 25, "twistLimit": 45}})
CHEST = bone("mixamorig:Spine2", [0, 0.12, 0.02],
             [bone("mixamorig:Neck", [0, 0.18, 0.02], [HEAD], mesh={"shape": "cylinder", "radius": 0.04, "height": 0.1},
                   color=SKIN),
              arm("Left", -1), arm("Right", 1)],
             mesh=box([0.34, 0.26, 0.2]),
             body={"mass": 14, "collider": {"type": "BoxCollider", "size": [0.34, 0.26, 0.2]},
                   "joint": {"type": "CharacterJoint", "anchor": [0, -0.12, -0.02], "axis": [0, 1, 0],
                             "swingAxis": [1, 0, 0], "swing1Limit": 35, "swing2Limit": 20, "twistLimit": 20}})
SKELETON = bone("mixamorig:Hips", [0, 0, 0],
                [bone("mixamorig:Spine", [0, 0.1, 0],
                      [bone("mixamorig:Spine1", [0, 0.1, 0.02], [CHEST], mesh=box([0.3, 0.12, 0.18]))],
                      mesh=box([0.3, 0.12, 0.18])),
                 leg("Left", -1), leg("Right", 1)],
                mesh=box([0.32, 0.16, 0.2]),
                body={"mass": 12, "collider": {"type": "BoxCollider", "size": [0.32, 0.16, 0.2]}})


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v]


def child_direction(node):
    """The unit direction from a bone toward its (first) child bone."""
    return unit(node["children"][0]["position"])


def r(x):
    return round(x, 4)


def limb_node(node):
    """The drawn limb: a capsule from the bone toward the next one, its ends rounded over both."""
    radius, length = node["limb"]
    d = child_direction(node)
    # The capsule's axis is its y; the limbs lie in the y-z plane, so a turn about x aims it.
    pitch = math.degrees(math.atan2(d[2], d[1]))
    middle = [r(c * length / 2) for c in d]
    return {"name": "Limb", "position": middle, "rotation": [r(pitch), 0, 0],
            "components": [{"type": "MeshRenderer", "mesh": {"shape": "capsule", "radius": radius,
                                                             "height": r(length + 2 * radius)},
                            "color": node["color"]}]}


def figure(node, ragdoll, parent_body_path, path):
    """The JSON of a bone subtree; with ragdoll, the bodies, colliders and joints too."""
    here = path + "/" + node["name"] if path else node["name"]
    out = {"name": node["name"], "position": node["position"]}
    if ragdoll:
        out["layer"] = RAGDOLL_LAYER
    components = []
    if node["mesh"]:
        drawn = {"type": "MeshRenderer", "mesh": node["mesh"]}
        if node.get("material"):
            drawn["material"] = node["material"]
        else:
            drawn["color"] = node["color"]
        components.append(drawn)
    body_path = parent_body_path
    body = node["body"] if ragdoll else None
    if body:
        # The parts of a resting ragdoll keep rocking a little on their contacts: they sleep
        # once all stay below 1.6 m/s and rad/s for the physics' sleep delay.
        components.append({"type": "Rigidbody", "mass": body["mass"], "drag": 0.05, "angularDrag": 2,
                           "sleepThreshold": 1.28,
                           "maxAngularVelocity": 20})
        if "collider" in body:
            components.append(dict(body["collider"]))
        if "joint" in body and parent_body_path:
            joint = dict(body["joint"])
            if joint.get("axis") == "bone":
                joint["axis"] = [r(c) for c in child_direction(node)]
            joint["connectedBody"] = "Armature/" + parent_body_path
            # Stiff enough to settle at rest, below the part's own weight so that it still
            # swings down; soft limits, so that a limb pressed against one by the ground does
            # not rock.
            joint["friction"] = r(FRICTION_PER_KG * body["mass"])
            if joint["type"] == "CharacterJoint":
                joint["limitStiffness"] = LIMIT_STIFFNESS
            components.append(joint)
        body_path = here
    if components:
        out["components"] = components
    children = []
    if node["limb"]:
        limb = limb_node(node)
        if ragdoll:
            limb["layer"] = RAGDOLL_LAYER
            radius, length = node["limb"]
            # A box, not a capsule: a capsule resting on a box rolls by itself in the physics.
            side = r(2 * radius)
            limb["components"].append({"type": "BoxCollider", "size": [side, r(length + 2 * radius), side]})
        children.append(limb)
    children += [figure(c, ragdoll, body_path, here) for c in node["children"]]
    for extra in node.get("extras", []):
        extra = json.loads(json.dumps(extra))
        if ragdoll:
            extra["layer"] = RAGDOLL_LAYER
        children.append(extra)
    if children:
        out["children"] = children
    return out


def armature(ragdoll=False):
    out = {"name": "Armature", "children": [figure(SKELETON, ragdoll, "", "")]}
    if ragdoll:
        out["layer"] = RAGDOLL_LAYER
    return out


def write(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def replace_armature(node, new):
    node["children"] = [new if c.get("name") == "Armature" else c for c in node.get("children", [])]


OUTFITS = ["RiderOutfit%d" % i for i in range(BIKES)]
CHEST = "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2"
BOOT = "Armature/mixamorig:Hips/mixamorig:LeftUpLeg/mixamorig:LeftLeg/mixamorig:LeftFoot/Boot"


def write_boot_materials():
    """Each bike's boots in its paint (assets/materials/BikePaintN.json), with a little gloss."""
    for i, name in enumerate(BOOTS):
        with open(os.path.join(ROOT, "assets", "materials", "BikePaint%d.json" % i)) as f:
            paint = json.load(f)["color"]
        write(os.path.join(ROOT, "assets", "materials", name + ".json"),
              {"name": name, "color": paint[:3] + [1], "shininess": 20})


def wear_outfit(node, path=""):
    """The figure wears the outfit of the bike being ridden (as the thrown ragdoll does); path
    leads from its file's root to the figure."""
    components = [c for c in node.get("components", []) if c.get("type") != "RagdollView"]
    components.append({"type": "RagdollView", "check": OUTFITS, "mainSkin": path + CHEST,
                       "bootsCheck": BOOTS, "bootSkin": path + BOOT})
    node["components"] = components


def pose_only_when_seen(node):
    """The figure's animator writes no pose while nothing of it is drawn (a headless ride): the
    bones only show; the rider's triggers sit on its root, not on a bone."""
    for c in node.get("components", []):
        if c.get("type") == "Animator":
            c["cullingMode"] = "CullUpdateTransforms"


def main():
    write_boot_materials()
    rider_path = os.path.join(TEMPLATES, "Rider", "Rider.json")
    with open(rider_path) as f:
        rider = json.load(f)
    replace_armature(rider, armature())
    wear_outfit(rider)
    pose_only_when_seen(rider)
    write(rider_path, rider)

    ragdoll = {"name": "Ragdoll", "layer": RAGDOLL_LAYER, "children": [armature(ragdoll=True)]}
    wear_outfit(ragdoll)
    write(os.path.join(TEMPLATES, "Rider", "Ragdoll.json"), ragdoll)

    for i in range(BIKES):
        path = os.path.join(TEMPLATES, "Bikes", "Bike%d.json" % i)
        with open(path) as f:
            bike = json.load(f)
        for child in bike["children"]:
            if child["name"] == "RiderWin":
                replace_armature(child, armature())
                wear_outfit(child, "RiderWin/")
                pose_only_when_seen(child)
        write(path, bike)


if __name__ == "__main__":
    main()
