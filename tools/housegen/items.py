"""The items of the house: the five item presets, the random spots of the
painting pieces, Grandpa's vase and the poison trap, the shotgun shells, the
drop template that frees a dropped item, the player's hands (the PickRay
object with a hand slot per item) and the two placed traps.

Items lie on free floor in the rooms the player reaches without a key or an
enemy's help. The free spots are found from the house's own colliders: a
spot is taken when nothing solid stands within reach of it and a floor lies
under it. Every choice is seeded, so the output is the same on every run.

    python3 tools/housegen/items.py   # prints where each item lies in each preset
"""
import functools
import json
import math
import os
import random
import re

from geom import cube, obj, renderer, vec
from materials import material_for
import layout as L
import dangers
import points
import weapons

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# number, ItemSpawn field, pick-up tag, hand slot, mesh, material family,
# the mesh's extent (x, y, z) and whether it lies on its side (turned 90
# degrees about x, so its z extent stands up).
ITEMS = [
    (1, "crossbow", "armborst", "H_CR", "crossbow", "furniture_wood", (0.62, 0.15, 0.7), False),
    (2, "plier", "avbitare", "H_CP", "pliers", "metal", (0.07, 0.03, 0.19), False),
    (3, "battery", "battery", "H_BA", "battery_cell", "car_paint", (0.03, 0.03, 0.05), False),
    (4, "gas", "gascan", "H_GAS", "gascan", "rug_red", (0.19, 0.38, 0.38), False),
    (5, "seed", "birdseed", "H_BS", "bird_seed", "rug_brown", (0.2, 0.25, 0.15), False),
    (6, "book", "book", "H_BO", "book", "rug_red", (0.16, 0.05, 0.22), False),
    (7, "winch", "brunnsvevpickup", "H_WH", "winch_handle", "metal_rust", (0.04, 0.17, 0.31), False),
    (8, "carbattery", "carbattery", "H_CB", "battery", "soot", (0.19, 0.2, 0.26), False),
    (9, "carkey", "carkey", "H_CK", "key", "metal", (0.04, 0.04, 0.1), False),
    (10, "cutter", "chaincutter", "H_CC", "chain_cutter", "metal_rust", (0.13, 0.03, 0.6), False),
    (11, "code", "dpadlockCode", "H_CO", "paper_note", "candle_wax", (0.15, 0.01, 0.2), False),
    (12, "baton", "baton", "H_BATON", "baton", "soot", (0.044, 0.044, 0.6), False),
    (13, "eckey", "eckey", "H_EK", "key", "metal", (0.04, 0.04, 0.1), False),
    (14, "hammer", "hammer", "H_HA", "hammer", "furniture_light", (0.03, 0.33, 0.13), False),
    (15, "padlock", "hanglockkey", "H_PK", "key", "metal", (0.04, 0.04, 0.1), False),
    (16, "mas", "exitkey", "H_MK", "key", "lamp_shade", (0.04, 0.04, 0.1), False),
    (17, "kugg1", "kugg1", "H_CW1", "cogwheel", "metal_rust", (0.2, 0.2, 0.04), True),
    (18, "kugg2", "kugg2", "H_CW2", "cogwheel", "metal", (0.2, 0.2, 0.04), True),
    (19, "meat", "meat", "H_MEAT", "meat", "rug_red", (0.15, 0.15, 0.26), False),
    (20, "melon", "melon", "H_ME", "melon", "leaves", (0.26, 0.24, 0.34), False),
    (21, "spray", "pepperspray", "H_SPRAY", "pepper_spray", "rug_red", (0.04, 0.14, 0.04), False),
    (22, "plank", "plankawalk", "H_PL", "plank", "furniture_light", (0.15, 0.025, 1.2), False),
    (23, "playh", "playhousekey", "H_PLAYK", "key", "playhouse_paint", (0.04, 0.04, 0.1), False),
    (24, "remote", "remotecontrol", "H_RC", "remote", "soot", (0.05, 0.024, 0.18), False),
    (25, "data", "data", "H_DATA", "data_container", "car_paint", (0.11, 0.06, 0.19), False),
    (26, "rusty", "rustypadlockkey", "H_RPK", "key", "metal_rust", (0.04, 0.04, 0.1), False),
    (27, "safe", "safekey", "H_SK", "key", "metal", (0.04, 0.04, 0.1), False),
    (28, "screw", "screwdriver", "H_SD", "screwdriver", "rug_red", (0.032, 0.032, 0.23), False),
    (29, "shotgun", "shotgun", "H_SG", "shotgun", "furniture_wood", (0.05, 0.15, 1.1), False),
    (30, "shotgun2", "Shotgun2", "H_DSH", "shotgun_double", "furniture_wood", (0.05, 0.15, 1.14), False),
    (31, "sp1", "shotgunp1", "H_PS1", "shotgun_stock", "furniture_wood", (0.04, 0.13, 0.4), False),
    (32, "sp2", "shotgunp2", "H_PS2", "shotgun_barrel", "metal", (0.022, 0.03, 0.5), False),
    (33, "sp3", "shotgunp3", "H_PS3", "shotgun_pump", "furniture_wood", (0.044, 0.044, 0.14), False),
    (34, "spark", "sparkplug", "H_SP", "spark_plug", "porcelain", (0.022, 0.022, 0.09), False),
    (35, "special", "specialkey", "H_SPK", "key", "lamp_shade", (0.04, 0.04, 0.1), False),
    (36, "spider", "spiderkey", "H_SPIDERK", "key", "soot", (0.04, 0.04, 0.1), False),
    (37, "syringe", "arrow", None, "dart", "metal", (0.012, 0.012, 0.09), False),
    (38, "t1", "tb1", "H_PP1", "painting_piece", "painting", (0.3, 0.02, 0.24), False),
    (39, "t2", "tb2", "H_PP2", "painting_piece", "painting", (0.3, 0.02, 0.24), False),
    (40, "t3", "tb3", "H_PP3", "painting_piece", "painting", (0.3, 0.02, 0.24), False),
    (41, "t4", "tb4", "H_PP4", "painting_piece", "painting", (0.3, 0.02, 0.24), False),
    (42, "teddy", "teddy", "H_TE", "teddy", "teddy_fur", (0.2, 0.3, 0.14), False),
    (43, "text", "message", "H_TM", "paper_note", "fabric_bed", (0.15, 0.01, 0.2), False),
    (44, "topp", "topplock", "H_EP", "engine_part", "metal_rust", (0.3, 0.09, 0.14), False),
    (45, "wp", "weaponkey", "H_WK", "key", "soot", (0.04, 0.04, 0.1), False),
    (46, "vas", "vas", "H_VAS", "vase", "porcelain", (0.22, 0.36, 0.22), False),
    (47, "vas2", "vas2", "H_VAS2", "vase", "painting", (0.22, 0.36, 0.22), False),
    (48, "vas3", "Vas3", "H_VAS3", "vase", "rug_brown", (0.22, 0.36, 0.22), False),
    (49, "wheel", "wheelcrank", "H_WC", "wheel_crank", "metal_rust", (0.34, 0.34, 0.06), True),
    (50, "stick", "woodenstick", "H_WS", "wooden_stick", "bark", (0.04, 0.04, 0.9), False),
    (51, "wrench", "wrench", "H_WR", "wrench", "metal", (0.07, 0.02, 0.27), False),
]
# The two traps are carried like items but dropped as a placed, working trap.
TRAPS = [
    ("freezetrap", "freezetrap", "H_FT", "freeze_trap", "car_paint", (0.28, 0.075, 0.28), "ItemFreezeTrap"),
    ("poisontrap", "poisontrap", "H_PTRAP", "poison_trap", "leaves", (0.24, 0.165, 0.17), "ItemPoisonTrap"),
]
AMMO = ("ammo", "ammo", "ammo_box", "rug_red", (0.1, 0.075, 0.14))

# Found at random spots, not in the presets: the painting pieces (easy
# difficulties), Grandpa's vase (Grandpa on) and the poison trap (option on).
RANDOMLY_PLACED = {"t1", "t2", "t3", "t4", "vas3"}
PRESETS = 5
PIECE_POSES = 3    # spots drawn from for each painting piece
VASE_POSES = 3
POISON_POSES = 3

MIN_COLLIDER = 0.08  # small things get a box the view can rest on
FREE_RADIUS = 0.4    # clear floor round a spot
WALL_MARGIN = 0.55   # spots keep off the walls and out of the doorways
# ...and this far from a doorway's lintel: an item lying just inside a
# doorway is too high to step over, and the lintel leaves no room to try.
DOORWAY_CLEARANCE = 0.9
GRID = 0.8
# Where the game puts the player (after waking up, on either side of the
# kitchen window): no item lies there for them to land on.
PLAYER_PLACES = ("PositionPlayerBack", "PosInside", "PosOutside")
PLAYER_CLEARANCE = 0.8

C, G, U, Y = L.CELLAR, L.GROUND, L.UPPER, L.YARD
OLD_FLOOR = 13.6
# The rooms the player reaches on foot from the bedroom: (name, floor top, x0, z0, x1, z1).
ROOMS = [
    ("Bedroom1", U, 0, 7, 5, 12), ("Bedroom2", U, 0, 0, 5, 5.5), ("Nursery", U, 5, 0, 8, 5.5),
    ("WestCorridor", U, 0, 5.5, 8, 7), ("BathroomUF", U, 5, 7, 8, 9.5), ("WalkInCloset", U, 5, 9.5, 8, 12),
    ("UpperHall", U, 8, 0, 10.5, 12), ("Study", U, 10.5, 0, 14, 5), ("Bedroom3", U, 14.8, 5, 18, 12),
    ("Hall", G, 8, 0, 10.5, 12), ("LivingRoom", G, 0, 0, 8, 6), ("Kitchen", G, 2, 6, 5, 12),
    ("BathroomGF", G, 5, 6, 8, 9), ("GrandpaRoom", G, 10.5, 0, 18, 5), ("DiningRoom", G, 13.1, 5, 18, 12),
    ("Garage", Y, -6, 0, 0, 8),
    ("CellarHall", C, 2, 9.5, 18, 12), ("Workshop", C, 4, 0, 11.75, 5.5), ("BoilerRoom", C, 8, 5.5, 11.75, 9.5),
    ("Storage", C, 13.1, 3.5, 18, 9.5), ("SaunaChanging", C, 0, 4.5, 4, 9.5),
    ("YardWest", Y, -13, 13, -1, 43), ("YardMiddle", Y, 1, 19, 18, 43), ("YardEast", Y, 19, 13, 33, 29),
    ("OldHouseFront", OLD_FLOOR, 21, 30, 25, 37), ("OldHouseBack", OLD_FLOOR, 25, 30, 29, 37),
]
# In the first layout ("CURVERSION" 0) the kitchen window is no way out and
# the spider hatch is gone: these rooms lie beyond the garage door, which the
# padlock key opens, so that key never lies there.
BEYOND_GARAGE = ("YardWest", "YardMiddle", "YardEast", "OldHouseFront", "OldHouseBack")


def _euler(r):
    """Rotation matrix of Euler angles in degrees, applied z, then x, then y."""
    x, y, z = (math.radians(a) for a in r)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(ry, _mul(rx, rz))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def solid_boxes(roots):
    """World bounds (lo, hi) of every solid box collider of the objects."""
    out = []

    def walk(o, rot, pos, scl):
        r = _euler(o.get("rotation", (0, 0, 0)))
        s = o.get("scale", (1, 1, 1))
        p = o.get("position", (0, 0, 0))
        here = [pos[i] + v for i, v in enumerate(_apply(rot, [p[i] * scl[i] for i in range(3)]))]
        rot2, scl2 = _mul(rot, r), [scl[i] * s[i] for i in range(3)]
        for c in o.get("components", []):
            if c["type"] != "BoxCollider" or c.get("isTrigger"):
                continue
            ctr, size = c.get("center", (0, 0, 0)), c.get("size", (1, 1, 1))
            corners = []
            for dx in (-0.5, 0.5):
                for dy in (-0.5, 0.5):
                    for dz in (-0.5, 0.5):
                        local = [(ctr[0] + dx * size[0]) * scl2[0], (ctr[1] + dy * size[1]) * scl2[1],
                                 (ctr[2] + dz * size[2]) * scl2[2]]
                        corners.append([here[i] + v for i, v in enumerate(_apply(rot2, local))])
            out.append(([min(c[i] for c in corners) for i in range(3)], [max(c[i] for c in corners) for i in range(3)]))
        for k in o.get("children", []):
            walk(k, rot2, here, scl2)

    for root in roots:
        walk(root, _euler((0, 0, 0)), [0, 0, 0], [1, 1, 1])
    return out


def _player_places():
    found = []

    def walk(o):
        if o["name"] in PLAYER_PLACES:
            found.append(o["position"])
        for c in o.get("children", []):
            walk(c)
    for group in points.markers():
        walk(group)
    return found


def free_spots(boxes):
    """(room, x, floor, z) of every free grid spot, room by room."""
    players = _player_places()
    spots = []
    for room, floor, x0, z0, x1, z1 in ROOMS:
        nx = max(1, int((x1 - x0 - 2 * WALL_MARGIN) / GRID) + 1)
        nz = max(1, int((z1 - z0 - 2 * WALL_MARGIN) / GRID) + 1)
        for i in range(nx):
            for j in range(nz):
                x = (x0 + x1) / 2 + (i - (nx - 1) / 2) * GRID
                z = (z0 + z1) / 2 + (j - (nz - 1) / 2) * GRID
                near_player = any(math.hypot(x - p[0], z - p[2]) < PLAYER_CLEARANCE and abs(floor - p[1]) < 1
                                  for p in players)
                if not near_player and _free(boxes, x, floor, z):
                    spots.append((room, round(x, 3), floor, round(z, 3)))
    return spots


def _free(boxes, x, floor, z):
    r = FREE_RADIUS
    under = False
    for lo, hi in boxes:
        if _lintel_near(lo, hi, x, floor, z):
            return False
        if lo[0] <= x <= hi[0] and lo[2] <= z <= hi[2] and abs(hi[1] - floor) < 0.06:
            under = True
        if lo[0] < x + r and hi[0] > x - r and lo[2] < z + r and hi[2] > z - r \
                and lo[1] < floor + 1.9 and hi[1] > floor + 0.04:
            return False
    return under


def _lintel_near(lo, hi, x, floor, z):
    """Whether the box is the wall over a doorway of this floor, near the spot."""
    c = DOORWAY_CLEARANCE
    over_a_doorway = 2.0 <= lo[1] - floor <= 2.35 and hi[1] - lo[1] < 0.8
    return over_a_doorway and lo[0] - c < x < hi[0] + c and lo[2] - c < z < hi[2] + c


def spread(spots, count, rng):
    """`count` spots drawn one room at a time in turn, so that they spread
    over the whole house."""
    by_room = {}
    for s in spots:
        by_room.setdefault(s[0], []).append(s)
    rooms = sorted(by_room)
    for r in rooms:
        rng.shuffle(by_room[r])
    rng.shuffle(rooms)
    out = []
    while len(out) < count and any(by_room.values()):
        for r in rooms:
            if by_room[r] and len(out) < count:
                out.append(by_room[r].pop())
    if len(out) < count:
        raise ValueError("only %d free spots for %d things" % (len(out), count))
    return out


@functools.lru_cache(maxsize=None)
def component_exists(name):
    """Whether the game's code has registered a component of this type: scene
    data naming an unknown type does not load."""
    pattern = re.compile(r"ORV_COMPONENT\(%s\)" % re.escape(name))
    for folder in ("interaction", "enemies"):
        path = os.path.join(ROOT, folder)
        for f in sorted(os.listdir(path)) if os.path.isdir(path) else []:
            if f.endswith(".cpp") and pattern.search(open(os.path.join(path, f)).read()):
                return True
    return False


def _collider(ext, lying):
    size = [max(e, MIN_COLLIDER) for e in ext]
    height = size[2] if lying else size[1]
    return {"type": "BoxCollider", "size": vec(size)}, height


def loose(name, tag, mesh, material, ext, lying, pos=(0, 0, 0), yaw=0.0, *, dropped=False, active=True):
    """An item as the player finds it: on the layer "Item" with its tag and a
    collider; a dropped one also falls and makes its noise."""
    collider, _ = _collider(ext, lying)
    comps = [renderer(mesh, material_for(material)), collider]
    if component_exists("OutlineCheck"):
        comps.append({"type": "OutlineCheck"})
    children = None
    if dropped:
        comps.append({"type": "Rigidbody", "mass": 1})
        if component_exists("SoundTrigger"):
            children = [noise_maker(ext)]
    o = obj(name, pos, rotation=(90 if lying else 0, yaw, 0), components=comps, static=False, tag=tag,
            children=children, active=active)
    o["layer"] = "Item"
    return o


def noise_maker(ext):
    """The dropped item's sound trigger, a little larger than the item."""
    size = [max(e, MIN_COLLIDER) + 0.06 for e in ext]
    return obj("SoundTrigger", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": vec(size)},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "SoundTrigger", "Sounds": ["item_drop_wood"], "AlertsGrandpa": True,
         "NoiseOBJ_Orvella": {"template": "NoiseObject"}, "NoiseOBJ_Grandpa": {"template": "NoiseObjectGrandpa"}}],
        static=False)


def lying_at(spot, ext, lying):
    """Where an item of this extent rests on the spot's floor."""
    _, height = _collider(ext, lying)
    _, x, floor, z = spot
    return (x, round(floor + height / 2 + 0.005, 3), z)


def marker(name, spot, ext, yaw=0.0):
    """A random spot for a thing of this extent: where it rests there."""
    return obj(name, lying_at(spot, ext, False), rotation=(0, yaw, 0), static=False)


# The groups ObjectsManager shows with each preset besides PresetN: PresetNN
# holds the preset's defences, the pepper spray and the freeze trap.
PRESET_GROUPS = [("Preset%dN", {"spray", "freezetrap"}), ("BatteryPL%d", {"battery", "carbattery"}),
                 ("CodePL%d", {"code"}), ("GuillotinePL%d", {"melon"})]

# The spider cellar's two coffins: each preset leaves the victim's message on
# the first and its pepper spray on the second (InCoffin_PRn and
# InCoffin_PRnN). When the first number pad is drawn the game moves them out
# to spots of the house (Spawn_PR1N, Spawn_PR1..5).
COFFIN_TOPS = [(-2.9, L.SPIDER + 0.56, 28.9), (-1.6, L.SPIDER + 0.56, 29.5)]
COFFIN_ITEMS = (("text", "InCoffin_PR%d"), ("spray", "InCoffin_PR%dN"))
# Where the number pad hangs, on the cave's west wall beside the coffins and
# on the antechamber's north wall: (x, y, z, yaw).
NUMBER_PAD_SPOTS = [(-3.83, L.SPIDER + 1.3, 27.6, 90), (-3.83, L.SPIDER + 1.3, 30.2, 90),
                    (4.5, L.SPIDER + 1.3, 18.83, 180)]


def chalk_marks():
    """The presets' markers: chalk strokes on bedroom 1's floor between the
    drawers and the door, one row of short strokes (Preset1O..5O) and one of
    long ones (Preset1First..4First), shown by the preset in play."""
    marks = []
    for n in range(1, PRESETS + 1):
        marks.append(cube("Preset%dO" % n, (1.6 + 0.25 * (n - 1), L.UPPER + 0.003, 7.95), (0.04, 0.004, 0.3),
                          "candle_wax", collider=False, static=False))
    for n in range(1, 5):
        marks.append(cube("Preset%dFirst" % n, (1.7 + 0.4 * (n - 1), L.UPPER + 0.003, 7.5), (0.3, 0.004, 0.04),
                          "candle_wax", collider=False, static=False))
    for m in marks:
        m["active"] = False
    return obj("PresetMarkers", static=False, children=marks)


def number_pads():
    """The two number pads (a keypad plate each, the second rusty) and the
    spots they hang at."""
    spots = [obj("NumberPadPos%d" % (k + 1), (x, y, z), rotation=(0, yaw, 0), static=False)
             for k, (x, y, z, yaw) in enumerate(NUMBER_PAD_SPOTS)]
    x, y, z, yaw = NUMBER_PAD_SPOTS[0]
    pads = []
    for k, family in ((1, "metal"), (2, "metal_rust")):
        pad = cube("NumberPad%d" % k, (x, y, z), (0.2, 0.28, 0.04), family, collider=False, static=False,
                   rotation=(0, yaw, 0))
        pad["active"] = False
        pads.append(pad)
    return pads + [obj("NumberPadPositions", static=False, children=spots)]


def house_items(house_roots):
    """The HouseItems template: the presets, the random spots and their
    objects, and the ObjectsManager that chooses among them."""
    rng = random.Random(1906)
    spots = free_spots(solid_boxes(house_roots))
    in_presets = [i for i in ITEMS if i[1] not in RANDOMLY_PLACED]
    preset_things = [(i[1], i[2], i[4], i[5], i[6], i[7]) for i in in_presets] + \
                    [(t[0], t[1], t[3], t[4], t[5], False) for t in TRAPS[:1]]

    # The fixed extras take their spots first; each preset spreads over the rest.
    extras = spread(spots, 4 * PIECE_POSES + VASE_POSES + POISON_POSES + 4, rng)
    taken = set(extras)
    rest = [s for s in spots if s not in taken]
    children, manager = [], {"type": "ObjectsManager"}
    spawns, spawn_rng = [], random.Random(4242)
    for n in range(1, PRESETS + 1):
        own = random.Random(n * 7919)
        order = list(preset_things)
        own.shuffle(order)
        chosen = spread(rest, len(order), own)
        things = [loose(name, tag, mesh, mat, ext, lying, lying_at(s, ext, lying), rng.choice((0, 90, 180, 270)))
                  for (name, tag, mesh, mat, ext, lying), s in zip(order, chosen)]
        # The coffin items lie on the spider cellar's coffins; the spots they
        # may be moved to are free of the preset's own things.
        free = [s for s in rest if s not in chosen and s not in spawns]
        for (name, field), top in zip(COFFIN_ITEMS, COFFIN_TOPS):
            item = next(t for t in things if t["name"] == name)
            item["position"] = vec((top[0], top[1] + _collider(by_field_ext(name), False)[1] / 2, top[2]))
            group = next((g for g, names in PRESET_GROUPS if name in names), "Preset%d")
            manager[field % n] = {"ref": "%s/%s" % (group % n, name)}
        for label in (["Spawn_PR1N"] if n == 1 else []) + ["Spawn_PR%d" % n]:
            spot = free.pop(spawn_rng.randrange(len(free)))
            spawns.append(spot)
            # high enough for the taller of the two (the spray)
            children.append(obj(label, lying_at(spot, by_field_ext("spray"), False), static=False))
            manager[label] = {"ref": label}
        _keep_padlock_key_this_side(order, chosen, things, free, n)
        # The batteries, the code and the guillotine's melon of a preset are groups of their own.
        for group, names in PRESET_GROUPS:
            own_group = [t for t in things if t["name"] in names]
            things = [t for t in things if t["name"] not in names]
            children.append(obj(group % n, static=False, active=False, children=own_group))
            manager[group % n] = {"ref": group % n}
        children.append(obj("Preset%d" % n, static=False, active=False, children=things))
        manager["Preset%d" % n] = {"ref": "Preset%d" % n}

    by_field = {i[1]: i for i in ITEMS}
    pieces, poses = [], []
    for k in range(4):
        _, _, tag, _, mesh, mat, ext, lying = by_field["t%d" % (k + 1)]
        own = extras[k * PIECE_POSES:(k + 1) * PIECE_POSES]
        pieces.append(loose("tb%d" % (k + 1), tag, mesh, mat, ext, lying, lying_at(own[0], ext, lying)))
        names = ["TB%d_Pose%d" % (k + 1, p + 1) for p in range(PIECE_POSES)]
        poses += [marker(nm, s, ext, 90 * p) for p, (nm, s) in enumerate(zip(names, own))]
        manager["TB%d" % (k + 1)] = {"ref": "Pieces/tb%d" % (k + 1)}
        manager["TB%d_POSES" % (k + 1)] = [{"ref": "PiecePoses/" + nm} for nm in names]
    children.append(obj("Pieces", static=False, active=False, children=pieces))
    children.append(obj("PiecePoses", static=False, children=poses))
    manager["Pieces"] = {"ref": "Pieces"}

    at = 4 * PIECE_POSES
    vase_spots = extras[at:at + VASE_POSES]
    poison_spots = extras[at + VASE_POSES:at + VASE_POSES + POISON_POSES]
    ammo_spots = extras[at + VASE_POSES + POISON_POSES:]
    _, _, tag, _, mesh, mat, ext, lying = by_field["vas3"]
    children.append(loose("GrandpaVase", tag, mesh, mat, ext, lying, lying_at(vase_spots[0], ext, lying),
                          active=False))
    children.append(obj("VasePositions", static=False, children=[
        marker("VasePos%d" % (p + 1), s, ext) for p, s in enumerate(vase_spots)]))
    manager["GrandpaVase"] = {"ref": "GrandpaVase"}
    manager["VasePositionsGrandpa"] = [{"ref": "VasePositions/VasePos%d" % (p + 1)} for p in range(VASE_POSES)]

    _, tag, _, mesh, mat, ext, _ = TRAPS[1]
    children.append(loose("PTrap", tag, mesh, mat, ext, False, lying_at(poison_spots[0], ext, False), active=False))
    children.append(obj("PoisonSpawns", static=False, children=[
        marker("PoisonPos%d" % (p + 1), s, ext) for p, s in enumerate(poison_spots)]))
    manager["PTrap"] = {"ref": "PTrap"}
    manager["SpawnsPoison"] = [{"ref": "PoisonSpawns/PoisonPos%d" % (p + 1)} for p in range(POISON_POSES)]

    # Shells: two always there, one more with the first shotgun picked up and
    # another with the double barrel.
    name, tag, mesh, mat, ext = AMMO
    shells = [loose(name, tag, mesh, mat, ext, False, lying_at(s, ext, False)) for s in ammo_spots[:2]]
    children.append(obj("AmmoThere", static=False, active=False, children=shells))
    for k, s in enumerate(ammo_spots[2:]):
        children.append(obj("MoreAmmo%d" % (k + 1), static=False, active=False,
                            children=[loose(name, tag, mesh, mat, ext, False, lying_at(s, ext, False))]))
    manager["AmmoThere"] = {"ref": "AmmoThere"}

    for n in range(1, PRESETS + 1):
        manager["Preset%dO" % n] = {"ref": "PresetMarkers/Preset%dO" % n}
    for n in range(1, 5):
        manager["Preset%dFirst" % n] = {"ref": "PresetMarkers/Preset%dFirst" % n}
    children.append(chalk_marks())
    children += number_pads()
    manager["NumberPad1"], manager["NumberPad2"] = {"ref": "NumberPad1"}, {"ref": "NumberPad2"}
    manager["PositionsNumberPad"] = [{"ref": "NumberPadPositions/NumberPadPos%d" % (k + 1)}
                                     for k in range(len(NUMBER_PAD_SPOTS))]

    return obj("HouseItems", static=False, components=[manager], children=children)


def _keep_padlock_key_this_side(order, chosen, things, free, n):
    """A padlock key spread beyond the garage moves to a free spot this side of
    it (a draw of its own, so nothing else of the house moves)."""
    at = [thing[0] for thing in order].index("padlock")
    if chosen[at][0] not in BEYOND_GARAGE:
        return
    here = [s for s in free if s[0] not in BEYOND_GARAGE]
    spot = here[random.Random(n * 104729).randrange(len(here))]
    free.remove(spot)
    things[at]["position"] = vec(lying_at(spot, by_field_ext("padlock"), False))


def by_field_ext(name):
    """The extent of the item (or trap) of this ItemSpawn field."""
    return next(i[6] for i in ITEMS if i[1] == name)


def item_drop():
    """The drop template: every item inactive under one ItemSpawn."""
    spawn = {"type": "ItemSpawn", "DropForceItem": 5}
    children = []
    for _, field, tag, _, mesh, mat, ext, _ in ITEMS:
        # Upright, so that the push along the item's forward goes ahead of the player.
        children.append(loose(field, tag, mesh, mat, ext, False, dropped=True, active=False))
        spawn[field] = {"ref": field}
    return obj("ItemDrop", static=False, components=[spawn], children=children)


def placed_trap(trap):
    """The working trap a dropped trap becomes (its trap component is the
    traps' own); picked up again it is the carried trap."""
    _, tag, _, mesh, mat, ext, template = trap
    o = loose(template, tag, mesh, mat, ext, False, dropped=True)
    if template == "ItemPoisonTrap":
        o["children"] = o.get("children", []) + dangers.poison_trap_parts()
    return template, o


# Where a held item sits in front of the view: small things in the right
# hand, big ones lower and further out.
HAND = (0.22, -0.2, 0.42)
HAND_BIG = (0.25, -0.34, 0.6)


def hand_slot(slot, mesh, material, ext, lying):
    big = max(ext) > 0.3 or ext[1] > 0.2
    comps = [dict(renderer(mesh, material_for(material)), castShadows=False)]
    return obj(slot, HAND_BIG if big else HAND, rotation=(90 if lying else 0, -8, 0), components=comps,
               static=False, active=False)


def pick_ray():
    """The PickRay object, a child of the player's camera: the hand slots,
    the drop points and the interaction component."""
    slots, fields = [], {}
    for _, _, _, slot, mesh, mat, ext, lying in ITEMS:
        if slot is None:
            continue
        o = hand_slot(slot, mesh, mat, ext, lying)
        if slot == "H_CR":  # the dart on the loaded crossbow
            o["children"] = [obj("H_TD", (0, 0.03, 0.1), components=[
                dict(renderer("dart", material_for("metal")), castShadows=False)], static=False, active=False)]
            fields["H_TD"] = {"ref": "H_CR/H_TD"}
        slots.append(o)
        fields[slot] = {"ref": slot}
    for _, _, slot, mesh, mat, ext, _ in TRAPS:
        slots.append(hand_slot(slot, mesh, mat, ext, False))
        fields[slot] = {"ref": slot}
    drops = [obj("DropP", (0, -0.3, 0.7), static=False), obj("DropPPlank", (0, -0.3, 0.8), static=False),
             obj("DropPFreezeTrap", (0, -0.45, 0.8), static=False)]
    controls = "Player/PlayerControls/"
    # Resting doors, drawers and cupboard leaves ("Non-Ground") stop the view
    # like moving ones ("Door"): nothing is taken through them.
    ray = {"type": "PickRay", "RaycastDis": 5, "RaycastCheckItemDis": 1,
           "LayersIncluded": ["Default", "Noisy", "Item", "Door", "Non-Ground", "EnemyPass"], "DropForceItem": 5,
           "DropP": {"ref": "DropP"}, "DropPPlank": {"ref": "DropPPlank"},
           "DropPFreezeTrap": {"ref": "DropPFreezeTrap"},
           "ItemDrop": {"template": "ItemDrop"}, "O_FT": {"template": "ItemFreezeTrap"},
           "O_PTRAP": {"template": "ItemPoisonTrap"},
           "Ring": {"ref": controls + "Ring"}, "Drop1": {"ref": controls + "Drop1"},
           "T_HighlightItem": {"ref": controls + "T_HighlightItem"}, "T_NeedShit": {"ref": controls + "T_NeedShit"},
           "PickUp": "item_pickup", "PickUpSoft": "item_drop_soft", "PickUpKey": "key_pickup",
           "PickCross": "item_pickup", "LoadGun": "shotgun_reload", "LoadPrepareGun": "shotgun_reload",
           "ReloadGun": "shotgun_reload", "LoadCross": "switch_click",
           "FuelTankButton": {"ref": controls + "FuelTankButton"},
           "RotateWinchButton": {"ref": controls + "RotateWinchButton"},
           "HGasUI": {"ref": controls + "FuelTankButton"}, "HWinchUI": {"ref": controls + "RotateWinchButton"},
           "FallingHolder": {"ref": "Player"}, "UseB": {"ref": controls + "UseB"},
           # the use targets' sounds
           "UsedKey": "lock_open", "LockedSafe": "door_locked_rattle", "LockedTrunk": "door_locked_rattle",
           "PlaceS": "item_drop_wood", "CodeVerify": "code_beep", "DragSwitch": "switch_click",
           "UnlockDoor": "lock_open", "AttemptOpenDoor": "door_locked_rattle", "Screw": "screw_turn",
           "FillSeedy": "item_drop_soft", "ClickRemote": "button_click"}
    ray.update({slot: {"ref": "HandRig/" + path["ref"]} for slot, path in fields.items()})
    # The hand slots hang on a rig that follows the view a little late, so the
    # held item swings into place as the player looks about.
    rig = obj("HandRig", static=False, children=slots,
              components=[{"type": "FollowHand", "Head": {"ref": "."}, "RotateSpeed": 8}])
    pick_ray = obj("PickRay", static=False, components=[{"type": "AudioSource", "playOnAwake": False}, ray],
                   children=[rig] + drops)
    weapons.arm_pick_ray(pick_ray)
    return pick_ray


def templates(house_roots):
    """Template name -> root object, for the house's generator."""
    out = {"HouseItems": house_items(house_roots), "ItemDrop": item_drop(), "ItemPickRay": pick_ray()}
    for trap in TRAPS:
        name, o = placed_trap(trap)
        out[name] = o
    weapons.arm_freeze_trap(out["ItemFreezeTrap"])
    out["ItemAmmo"], out["ItemDart"] = gift_items()
    return out


def gift_items():
    """A box of shells and a dart, as the holiday present spawns them: loose
    items that fall where it stood."""
    name, tag, mesh, mat, ext = AMMO
    ammo = loose("ItemAmmo", tag, mesh, mat, ext, False, dropped=True)
    _, _, tag, _, mesh, mat, ext, lying = next(i for i in ITEMS if i[1] == "syringe")
    dart = loose("ItemDart", tag, mesh, mat, ext, lying, dropped=True)
    return ammo, dart


def room_of(x, y, z):
    for room, floor, x0, z0, x1, z1 in ROOMS:
        if x0 <= x <= x1 and z0 <= z <= z1 and floor - 0.1 <= y <= floor + 1.5:
            return room
    for k, (cx, cy, cz) in enumerate(COFFIN_TOPS):
        if abs(x - cx) < 0.4 and abs(z - cz) < 1.0 and cy <= y <= cy + 0.3:
            return "SpiderCoffin%d" % (k + 1)
    return "?"


def placement_table(path):
    """The item table of docs/items.md: each item's room in each preset, read
    back from the generated HouseItems template."""
    text = "\n".join(line for line in open(path) if not line.lstrip().startswith("//"))
    root = json.loads(text)["object"]
    groups = {g["name"]: g for g in root["children"]}
    rows = ["| Item | Tag | " + " | ".join("Preset %d" % n for n in range(1, PRESETS + 1)) + " |",
            "|---" * (PRESETS + 2) + "|"]
    for name, tag in [(i[1], i[2]) for i in ITEMS if i[1] not in RANDOMLY_PLACED] + [(TRAPS[0][0], TRAPS[0][1])]:
        rooms = []
        for n in range(1, PRESETS + 1):
            own = ["Preset%d" % n] + [group % n for group, _ in PRESET_GROUPS]
            o = next(c for g in own for c in groups[g]["children"] if c["name"] == name)
            rooms.append(room_of(*o["position"]))
        rows.append("| `%s` | \"%s\" | %s |" % (name, tag, " | ".join(rooms)))
    for group, what in (("PiecePoses", "painting pieces"), ("VasePositions", "Grandpa's vase"),
                        ("PoisonSpawns", "poison trap"), ("AmmoThere", "shells"), ("MoreAmmo1", "shells"),
                        ("MoreAmmo2", "shells")):
        where = sorted({room_of(*c["position"]) for c in groups[group]["children"]})
        rows.append("| %s (`%s`) | | %s |" % (what, group, ", ".join(where)) + " |" * (PRESETS - 1))
    return "\n".join(rows)


if __name__ == "__main__":
    print(placement_table(os.path.join(ROOT, "scenes", "templates", "HouseItems.json")))
