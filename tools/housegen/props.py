"""Furniture, fittings, doors, windows and lamps, placed with the meshes that
tools/assetgen makes (each stands on its origin and faces +z)."""
import math

from geom import obj, renderer, cube, vec
from materials import material_for
import layout as L

# Collider box of each mesh: (width x, height y, depth z, centre offset z).
SIZES = {
    "bed": (0.9, 1.1, 2.0, 0), "crib": (0.7, 1.0, 1.25, 0), "closet": (1.06, 2.06, 0.64, 0),
    "drawer_chest": (0.83, 0.93, 0.48, 0), "cupboard": (0.84, 1.84, 0.43, 0),
    "kitchen_counter": (1.22, 0.9, 0.62, 0), "fridge": (0.62, 1.6, 0.66, 0),
    "table": (1.2, 0.75, 0.8, 0), "chair": (0.44, 0.95, 0.44, 0), "sofa": (1.8, 0.95, 0.85, 0),
    "shelf": (1.0, 1.8, 0.4, 0), "bookcase": (0.9, 2.0, 0.3, 0), "piano": (1.54, 1.28, 0.6, 0),
    "clock": (0.56, 2.07, 0.34, 0), "coffin": (0.7, 0.5, 2.0, 0), "sauna_bench": (1.8, 0.9, 0.95, 0.125),
    "toilet": (0.45, 0.8, 0.6, 0), "bathtub": (0.8, 0.8, 1.7, 0), "barrel": (0.64, 0.9, 0.64, 0),
    "crate": (0.6, 0.6, 0.6, 0), "lamp_floor": (0.44, 1.58, 0.44, 0), "well": (1.52, 0.8, 1.52, 0),
    "car": (1.7, 1.45, 4.0, 0),
}


def mesh_collider(mesh, static_size=None):
    w, h, d, oz = SIZES[mesh] if static_size is None else static_size
    return {"type": "BoxCollider", "center": vec((0, h / 2, oz)), "size": vec((w, h, d))}


def prop(name, mesh, material, pos, yaw=0.0, *, scale=None, collider=True, static=True, tag=None,
         children=None, rotation=None, carve=False):
    """A piece of furniture standing at pos, turned yaw degrees about y
    (0 faces +z, 90 faces +x, 180 faces -z, 270 faces -x). A loose piece
    (not static) is no part of the baked navigation mesh: with carve it cuts
    its footprint out of it, so that nobody's path leads through it."""
    comps = [renderer(mesh, material_for(material))]
    if collider and mesh in SIZES:
        comps.append(mesh_collider(mesh))
        if carve:
            box = mesh_collider(mesh)
            comps.append({"type": "NavMeshObstacle", "center": box["center"], "size": box["size"], "carving": True})
    rot = rotation if rotation is not None else (0, yaw, 0)
    if name in FRONT_DOORS:
        children = (children or []) + front_doors(name, mesh, material)
    return obj(name, pos, rotation=rot, scale=scale, components=comps, static=static, tag=tag,
               children=children)


# The doors on the fronts of cupboards, closets, lockers and the fridge, by the
# piece's name: the game's name of each leaf and the side of its hinge (+1 at
# +x, -1 at -x of the piece, which faces +z). The leaves lie just in front of
# the piece's collider and open outwards.
FRONT_DOORS = {
    **{"Closet%d" % i: [("GarderobDoor", +1)] for i in (1, 2, 3)},
    **{"Cabinet%d" % i: [("KitchenDoor", +1)] for i in range(1, 7)},
    **{"Dulap%d" % i: [("KitchenDoor", +1)] for i in range(1, 5)},
    "Fridge": [("FridgeDoor", +1)],
    "Locker": [("MetalLockerDoor", +1)],
    "OldCabinet": [("CabinetOldHouseClosed", +1)],
    "Vind2_Locker": [("Vind2LockerDoor_1", +1)],
    "Dining_Vitrine": [("VitrinDoorL", -1), ("VitrinDoorR", +1)],
}


def front_doors(piece, mesh, material):
    w, h, d, oz = SIZES[mesh]
    leaves = FRONT_DOORS[piece]
    leaf_w, leaf_h = (w - 0.04) / len(leaves), h - 0.08
    out = []
    for game_name, side in leaves:
        holder = piece + "Door" + (game_name[-1] if len(leaves) > 1 else "")
        # at +x the holder is turned half round, so that the +90 degree clip swings it outwards
        yaw, clips = (180, SWING_CLIPS) if side > 0 else (0, ["doors/CupboardOpenL", "doors/CupboardCloseL"])
        open_clip, close_clip = (c.split("/")[1] for c in clips)
        leaf = obj(game_name, (leaf_w / 2, 0.04 + leaf_h / 2, 0), scale=(leaf_w, leaf_h, 0.02), static=False,
                   components=[renderer("Cube", material_for(material)), {"type": "BoxCollider"}, openable_audio(),
                               animated_stuff(holder, game_name, open_clip, close_clip)])
        out.append(openable_holder(holder, (side * (w / 2 - 0.02), 0, oz + d / 2 + 0.015), yaw, clips, leaf))
    return out


# The drawer_chest mesh has three slots whose bottoms are 0.10, 0.36 and 0.62 up
# and whose fronts are 0.225 in front of its origin.
DRAWER_SLOTS = (0.10, 0.36, 0.62)
# The chest's collider stops short of the drawer fronts, so that a ray from the
# front meets a drawer, not the chest.
CHEST_BODY = (0.83, 0.93, 0.40, -0.04)


def drawer_chest(name, material, pos, yaw, drawers=()):
    """A chest of drawers with the named drawers in its slots, from the bottom
    up; slots without a name stay open shelves. Each named drawer is a holder
    with the slide "Hinge" and the openable "Drawer" on it."""
    kids = []
    for i, d in enumerate(drawers):
        leaf = obj("Drawer", (0, 0, 0), static=False, components=[
            renderer("drawer", material_for(material)),
            {"type": "BoxCollider", "center": [0, 0.12, 0.2], "size": [0.76, 0.22, 0.06]},
            openable_audio(),
            animated_stuff(d, "Drawer", "DrawerOpen", "DrawerClose", "drawer_open", "drawer_close")])
        kids.append(openable_holder(d, (0, DRAWER_SLOTS[i] + 0.01, 0.005), 0, ["doors/DrawerOpen", "doors/DrawerClose"],
                                    leaf))
    chest = prop(name, "drawer_chest", material, pos, yaw, children=kids or None, collider=not drawers)
    if drawers:
        chest["components"].append(mesh_collider("drawer_chest", CHEST_BODY))
    return chest


# Openables. An openable is a holder (its house name, e.g. "Door1", the one the
# day cycle knows) with the clip player, a child "Hinge" that the clips move,
# and on the hinge the leaf that rays hit, named for what it is ("Innerdoor").
# Every openable starts shut, as the day cycle leaves it each morning.
SWING_CLIPS = ["doors/InnerdoorOpen", "doors/InnerdoorClose"]
RATTLE_CLIPS = {"SmallDoorRemote": "doors/SmallDoorLocked", "StealDoorLocked": "doors/InnerdoorLocked_3",
                "LekhusDoorLocked": "doors/InnerdoorLocked_2"}


def on_layer(o, layer):
    o["layer"] = layer
    return o


def openable_audio():
    return {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "volume": 0.8}


def animated_stuff(holder, closed, open_clip, close_clip, open_sound="door_open", close_sound="door_close"):
    return {"type": "AnimatedStuff", "ClosedName": closed, "OpenName": closed + "2",
            "AnimatedObject": {"ref": "#" + holder}, "OpenAnimation": open_clip, "CloseAnimation": close_clip,
            "Audio": {"ref": "#" + holder + "Leaf"}, "OpenSound": open_sound, "CloseSound": close_sound}


def openable_holder(name, pos, yaw, clips, leaf):
    """The holder `name` (also its id, and its leaf's id with "Leaf") over its hinge and leaf."""
    on_layer(leaf, "Non-Ground")["id"] = name + "Leaf"
    holder = obj(name, pos, rotation=(0, yaw, 0), static=False, children=[obj("Hinge", static=False, children=[leaf])],
                 components=[{"type": "Animation", "playAutomatically": False, "clips": clips}])
    holder["id"] = name
    return holder


# The door leaves of the house, by their holders' names: the game's name of
# each leaf and what works it. "open": an ordinary openable; "locked": a door
# that keeps its locked name until a puzzle gives it the closed name that
# follows, from when on it is ordinary; "enemy": only the house enemies get
# through (its component and clips follow).
DOOR_LEAVES = {
    **{"Door%d" % i: ("Innerdoor", "open") for i in range(1, 13)},
    "Door_Pantry": ("MeatDoor", "open"),
    "Door_OldHouse": ("OldHouseWoodenDoor", "open"),
    "Door_Outhouse": ("OuthouseDoor", "open"),
    "Door_UnderStairs": ("SmallDoorRemote", "locked", "SmallDoor"),
    "Door_Electric": ("StealDoorLocked", "locked", "StealDoor"),
    "Playhouse": ("LekhusDoorLocked", "locked", "LekhusDoor"),
    "Door_Back": ("Backdoor", "enemy", "BackdoorManage", ["doors/InnerdoorLocked"] + SWING_CLIPS),
    "Door_Attic": ("InnerdoorVind", "enemy", "AtticDoorManage",
                   ["doors/InnerdoorLocked_1", "doors/InnerdoorOpen_1", "doors/InnerdoorClose_1"]),
}


def door_leaf_openable(holder, game_name, kind, extra):
    """The components of a door leaf that opens, and its holder's clips."""
    comps = [openable_audio()]
    if kind == "enemy":
        manager, clips = extra
        comps.append({"type": manager, "Door": {"ref": "#" + holder}, "Locked": "door_locked_rattle",
                      "UnlockedOpen": "door_open", "CloseDoor": "door_close"})
        return comps, clips
    clips = list(SWING_CLIPS)
    closed = game_name
    if kind == "locked":
        closed = extra[0]
        clips.append(RATTLE_CLIPS[game_name])
        if game_name == "LekhusDoorLocked":
            comps.append({"type": "PlayHouseDoor", "DoorAnim": {"ref": "#" + holder}, "LekhusLocked": "door_locked_rattle"})
    comps.append(animated_stuff(holder, closed, "InnerdoorOpen", "InnerdoorClose"))
    return comps, clips


def light(intensity=1.2, reach=6.0, colour=(1.0, 0.8, 0.6), baked=True, spot_angle=None):
    """The one place that writes a light. The house's own lamps and candles are
    baked: they go dark with the lightmaps in flashlight mode. The lights of
    that mode are not. A light is a point light (the Light component's default
    kind, not written) unless it has a spot angle."""
    out = {"type": "Light", "color": list(colour), "intensity": intensity, "range": reach}
    if spot_angle is not None:
        out.update({"lightType": "Spot", "spotAngle": spot_angle})
    if baked:
        out["baked"] = True
    return out


def lamp_light(name, offset=(0, 0, 0), **kw):
    return obj(name, offset, static=False, components=[light(**kw)])


def ceiling_lamp(name, x, level, z, intensity=1.1, reach=6.0):
    """A lamp hanging from the ceiling of the level whose floor top is level,
    on a cord short enough to leave 2 m under it. Not static: a hanging lamp
    is nothing to walk on or around."""
    y = L.ceiling(level)
    return prop(name, "lamp_ceiling", "lamp_shade", (x, y, z), collider=False, static=False, scale=(1, 0.7, 1),
                children=[lamp_light(name + "Light", (0, -0.66, 0), intensity=intensity, reach=reach)])


def floor_lamp(name, x, y, z, intensity=1.0, reach=5.0, static=True):
    return prop(name, "lamp_floor", "lamp_shade", (x, y, z), static=static,
                children=[lamp_light(name + "Light", (0, 1.4, 0), intensity=intensity, reach=reach)])


def candle(name, x, y, z, lit=False, static=True):
    kids = [lamp_light(name + "Light", (0, 0.26, 0), intensity=0.5, reach=3.0, colour=(1.0, 0.7, 0.4))] if lit else None
    comps = [renderer("candle", material_for("candle_wax"))]
    if not static:
        comps.append({"type": "BoxCollider", "center": [0, 0.12, 0], "size": [0.1, 0.24, 0.1]})
    return obj(name, (x, y, z), components=comps, static=static, children=kids)


def rug(name, x0, z0, x1, z1, y, family="rug_red"):
    """A rug lies on the floor without a collider, so the floor's tag still counts."""
    return obj(name, ((x0 + x1) / 2, y + 0.006, (z0 + z1) / 2), scale=(x1 - x0, 0.012, z1 - z0),
               components=[renderer("Cube", material_for(family))])


def painting(name, x, y, z, yaw, size=1.0, static=True):
    """A picture hung with its back on a wall, facing yaw; y is its centre."""
    comps = [renderer("painting", material_for("painting"))]
    if not static:
        comps.append({"type": "BoxCollider", "center": [0, 0, 0.03], "size": [0.6, 0.8, 0.06]})
    return obj(name, (x, y, z), rotation=(0, yaw, 0), scale=(size, size, 1), components=comps, static=static)


def _rot(yaw, v):
    a = math.radians(yaw)
    x, z = v
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def doorway(name, along, c, b0, b1, y, thick, *, leaf=True, swing=1, closed=False, collider=False,
            mesh="door", material="furniture_wood", leaf_name=None, frame=True, carve=False):
    """A door frame in a wall opening (b0..b1 along the wall, bottom y), and a
    leaf. The openable leaves of DOOR_LEAVES stand shut in a holder hinged at
    the end from which they turn open towards the swing side (+1: towards the
    higher coordinate across the wall). The other leaves are hinged at b0
    (along x) or b1 (along z); open ones stand at right angles to the wall on
    the swing side, without a collider. A leaf that never opens to anyone
    carves its doorway out of the navigation mesh, which the loose leaf is no
    part of. Returns the frame and the leaf."""
    width = b1 - b0
    mid = (b0 + b1) / 2
    yaw_closed = 0 if along == "x" else 90
    centre = (mid, c) if along == "x" else (c, mid)
    sx = width / 0.9
    frame = prop(name + "Frame", "door_frame", "furniture_wood", (centre[0], y, centre[1]), yaw_closed,
                 scale=(sx, L.DOOR_H / 2.1 if width < 2 else 1, thick / 0.16), collider=False)
    out = [frame] if frame else []
    if not leaf:
        return out
    holder = leaf_name or name
    leaf_scale = (sx, L.DOOR_H / 2.1, 1)
    leaf_collider = {"type": "BoxCollider", "center": [0, 1.05, 0], "size": [0.9, 2.1, 0.06]}
    if holder in DOOR_LEAVES:
        game_name, kind, *extra = DOOR_LEAVES[holder]
        # turning +90 degrees swings the leaf to the hinge's -z side: turned
        # half round, the holder swings it to the other side
        yaw = yaw_closed + (180 if swing > 0 else 0)
        hinge = _rot(yaw, (-width / 2, 0))
        comps, clips = door_leaf_openable(holder, game_name, kind, extra)
        leaf_obj = obj(game_name, (width / 2, 0, 0), scale=leaf_scale, static=False,
                       components=[renderer(mesh, material_for(material)), leaf_collider] + comps)
        out.append(openable_holder(holder, (centre[0] + hinge[0], y, centre[1] + hinge[1]), yaw, clips, leaf_obj))
        return out
    hinge_local = _rot(yaw_closed, (-width / 2, 0))
    hinge = (centre[0] + hinge_local[0], centre[1] + hinge_local[1])
    if closed:
        yaw, pos = yaw_closed, centre
    else:
        # the leaf turns about its hinge until it stands across the wall on the swing side
        for turn in (90, -90):
            yaw = yaw_closed + turn
            off = _rot(yaw, (width / 2, 0))
            across = off[1] if along == "x" else off[0]
            if across * swing > 0:
                break
        pos = (hinge[0] + off[0], hinge[1] + off[1])
    comps = [renderer(mesh, material_for(material))]
    if collider:
        comps.append(leaf_collider)
    if carve:
        comps.append({"type": "NavMeshObstacle", "center": [0, 1.05, 0], "size": [0.9, 2.1, 0.06], "carving": True})
    out.append(obj(holder, (pos[0], y, pos[1]), rotation=(0, yaw, 0),
                   scale=leaf_scale, components=comps, static=False))
    return out


def window(name, along, c, b0, b1, y_sill, thick, *, jump_name=None):
    """A window frame with its pane in a wall opening. The pane has a collider so
    shots and thrown items stop at it. The window the player jumps through
    carries the name jump_name and a collider over the whole opening instead."""
    mid = (b0 + b1) / 2
    yaw = 0 if along == "x" else 90
    pos = (mid, y_sill, c) if along == "x" else (c, y_sill, mid)
    sx = (b1 - b0) / 1.0
    # The frame stands 6 mm proud of both faces of the wall, so its sides and
    # the wall's never share a plane (which shows as flickering stripes).
    depth = (thick + 0.012) / 0.12
    if jump_name:
        # Its sash (bars and glass) slides up into the wall for the climb ("WindowOpenClose").
        comps = [renderer("window_frame_open", material_for("furniture_light")),
                 {"type": "BoxCollider", "center": [0, L.WIN_H / 2, 0], "size": [1.0, L.WIN_H, 0.12]},
                 {"type": "Animation", "playAutomatically": False, "clips": ["doors/WindowOpenClose"]},
                 {"type": "AudioSource", "clip": "window_slide", "playOnAwake": False, "spatialBlend": 1}]
        return [obj(jump_name, pos, rotation=(0, yaw, 0), scale=(sx, 1, depth), components=comps, static=False,
                    children=[obj(jump_name + "Sash", (0, L.WIN_H / 2, 0), static=False, children=[
                        obj(jump_name + "Bars", components=[renderer("window_sash", material_for("furniture_light"))],
                            static=False),
                        obj(jump_name + "Pane", scale=(0.92, L.WIN_H - 0.1, 0.01),
                            components=[renderer("Cube", material_for("glass"))], static=False)])]),
                jump_paths(pos, yaw)]
    frame = prop(name, "window_frame", "furniture_light", pos, yaw, scale=(sx, 1, depth), collider=False)
    pane_size = ((b1 - b0) - 0.06, L.WIN_H - 0.1, 0.01) if along == "x" else (0.01, L.WIN_H - 0.1, (b1 - b0) - 0.06)
    pane_pos = (pos[0], y_sill + L.WIN_H / 2, pos[2])
    pane = cube(name + "Pane", pane_pos, pane_size, "glass")
    return [frame, pane]


def jump_paths(sill, yaw):
    """The camera paths of the window jump, in the frame of the window's sill
    (+z out of the house): the window jump rides the camera rig on one of them
    while the player object is off."""
    def path(name, clip):
        return obj(name, active=False, static=False,
                   components=[{"type": "Animation", "playAutomatically": False, "clips": ["player/" + clip]}])
    return obj("WindowJumpPaths", sill, rotation=(0, yaw, 0), static=False,
               children=[path("CamGoOutside", "CamInToOut"), path("CamGoInside", "CamOutToIn")])


def falling_prop(name, mesh, material, centre, size):
    """A loose thing of the given size (a "Cube" box or bottle, a "Cylinder"
    vase) that stands still, held by a kinematic body, until the player or an
    item bumps it: a solid collider, and a trigger half again as large for
    TriggerFall."""
    w, h, d = size
    tall = 2.0 if mesh == "Cylinder" else 1.0  # the built-in cylinder is 2 high
    local = vec((1, tall, 1))
    comps = [renderer(mesh, material_for(material)),
             {"type": "BoxCollider", "size": local},
             {"type": "BoxCollider", "isTrigger": True, "size": vec((1.5, 1.5 * tall, 1.5))},
             {"type": "Rigidbody", "mass": 1, "isKinematic": True},
             {"type": "AudioSource", "clip": "thud", "playOnAwake": False, "spatialBlend": 1},
             {"type": "TriggerFall", "TriggerSound": True, "Falls": "thud"}]
    return obj(name, centre, scale=(w, h / tall, d), components=comps, static=False)


def coffin_lid(name, centre, hinge_dz):
    """A coffin's lid (the coffin lies along x) on a hinge along one long edge,
    hinge_dz from the lid's centre: the hiding place swings it about x."""
    x, y, z = centre
    lid = prop("Lid", "coffin_lid", "coffin_wood", (0, 0, -hinge_dz), 90, collider=False, static=False)
    return obj(name, (x, y, z + hinge_dz), static=False, children=[lid])

