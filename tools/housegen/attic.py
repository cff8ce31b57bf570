"""The attic (floor top 19.50) under the pitched roof, whose ridge runs along
x over z = 6 at y = 24. Knee walls at z = 2.5 and z = 9.5 close off the low
eaves: between them the roof is at least 2.1 m above the floor.

Rooms: Vind2 0..5 (the robot's room, behind the sliding door in the wall at
x = 5), AtticMain 5..13.1 (the attic flight arrives at 11.75..13.1 x 6.2,
heading south), BrokenFloor 13.1..14.8 x 5.2..9.5 (a hole over bedroom 3,
bridged by loose planks), SpiderLair 14.8..18 x 5.2..9.5 (the attic spider's
corner, the fan in the east gable), AtticStore 13.1..18 x 2.5..5.2 (walled off).
"""
from geom import box, profile_wall, wall_layer, sloped, obj, cube
from props import prop, ceiling_lamp, candle, renderer, coffin_lid
from rooms import Room
from materials import material_for
import layout as L

A, U = L.ATTIC, L.UPPER
KNEE_S, KNEE_N = 2.5, 9.5
WALL_TOP = L.ceiling(U)  # 19.2: where the upper floor's walls end

# The attic flight's opening reaches back to the attic door's wall: a
# standing player climbing its first steps needs the head room of the flight.
STAIR_HOLE_N = 10.7 - L.INT / 2

ROOMS = [
    Room("Vind2", [(0, 0, 5, 12)], "wood_floor_dark", ceiling=None),
    Room("AtticMain", [(5, 0, 11.75, 12), (11.75, 0, 13.1, 6.2), (11.75, STAIR_HOLE_N, 13.1, 12)], "wood_floor",
         ceiling=None, patches=[((6.5, 4.0, 8.5, 5.6), "wood_floor", "Noice")]),
    Room("AtticStairHole", [(11.75, 6.2, 13.1, STAIR_HOLE_N)], None, ceiling=None),
    Room("BrokenFloor", [(13.1, 5.2, 14.8, 9.5)], None, ceiling=None),
    Room("AtticStore", [(13.1, 0, 18, 5.2)], "wood_floor_dark", ceiling=None),
    Room("SpiderLair", [(14.8, 5.2, 18, 12), (13.1, 9.5, 14.8, 12)], "wood_floor_dark", ceiling=None),
]


def roof_top(z):
    return L.roof_height(z) + 0.12  # walls reach a little into the roof


def walls():
    w = []
    w += wall_layer("Attic_KneeS", "x", KNEE_S, 0.1, 0.15, 17.85, A, roof_top(KNEE_S), "wood_wall")
    # over the flight the north knee wall starts higher: the heads of those
    # climbing the top steps pass under it
    w += wall_layer("Attic_KneeN", "x", KNEE_N, 0.1, 0.15, 17.85, A, roof_top(KNEE_N), "wood_wall",
                    [(11.75, 13.1, A, A + 0.5)])
    w += profile_wall("Attic_Vind2Wall", "z", 5, 0.14, KNEE_S, KNEE_N, A, roof_top, "wall_nursery",
                      [(5.4, 6.6, A, A + L.DOOR_H)])
    w += profile_wall("Attic_StoreW", "z", 13.1, 0.14, KNEE_S, 5.2, A, roof_top, "wood_wall")
    w += wall_layer("Attic_StoreN", "x", 5.2, 0.14, 13.1, 17.85, A, roof_top(5.2), "wood_wall")
    for name, x in (("Attic_RailW", 11.75), ("Attic_RailE", 13.1)):
        w += wall_layer(name, "z", x, 0.08, 6.2, KNEE_N, A, A + 1.0, "wood_wall")
    # gables: red planks outside, boards inside
    gable_top = lambda z: L.roof_height(z) + 0.05
    w += profile_wall("Attic_GableWOut", "z", -0.075, 0.15, -0.15, 12.15, WALL_TOP, gable_top, "siding",
                      [(5.5, 6.5, A + 1.2, A + 2.2)])
    w += profile_wall("Attic_GableWIn", "z", 0.075, 0.15, 0.15, 11.85, WALL_TOP, gable_top, "wall_nursery",
                      [(5.5, 6.5, A + 1.2, A + 2.2)])
    fan_hole = (6.7, 7.9, A + 1.4, A + 2.6)
    w += profile_wall("Attic_GableEOut", "z", 18.075, 0.15, -0.15, 12.15, WALL_TOP, gable_top, "siding",
                      [fan_hole])
    w += profile_wall("Attic_GableEIn", "z", 17.925, 0.15, 0.15, 11.85, WALL_TOP, gable_top, "wood_wall",
                      [fan_hole])
    # the strip of the long walls above the attic floor, up to the roof
    w.append(box("Attic_EaveS", (-0.15, WALL_TOP, -0.15), (18.15, L.EAVE_Y + 0.05, 0.15), "siding"))
    w.append(box("Attic_EaveN", (-0.15, WALL_TOP, 11.85), (18.15, L.EAVE_Y + 0.05, 12.15), "siding"))
    return w


def roof():
    r = []
    across = (-0.5, 18.5)
    r.append(sloped("Roof_S", "z", (0.0, L.EAVE_Y), (L.RIDGE_Z, L.RIDGE_Y), across, 0.2, "roof", overhang=0.6))
    r.append(sloped("Roof_N", "z", (12.0, L.EAVE_Y), (L.RIDGE_Z, L.RIDGE_Y), across, 0.2, "roof", overhang=0.6))
    r.append(box("Roof_Ridge", (-0.5, L.RIDGE_Y + 0.05, L.RIDGE_Z - 0.18), (18.5, L.RIDGE_Y + 0.3, L.RIDGE_Z + 0.18),
                 "roof", collider=False))
    r.append(box("Roof_Chimney", (0.6, 21.0, 1.4), (1.4, 25.0, 2.2), "brick", collider=False))
    return r


def furniture():
    f = []
    # the main attic: junk, the coffin to hide in
    f.append(prop("CoffinAttic", "coffin", "coffin_wood", (8.0, A, 7.6), 90))
    f.append(coffin_lid("CoffinLidAttic", (8.0, A + 0.5, 7.6), -0.35))
    crates = [(5.6, 3.0, 10), (6.2, 3.0, 40), (5.6, 3.0, 0, 0.6), (10.9, 8.9, 5), (10.3, 9.0, 30), (9.6, 3.1, 70)]
    for i, c in enumerate(crates):
        x, z, yaw = c[:3]
        y = A + (c[3] if len(c) > 3 else 0)
        f.append(prop("Attic_Crate%d" % i, "crate", "furniture_light", (x, y, z), yaw, scale=(0.9, 0.9, 0.9)))
    f.append(prop("Attic_Barrel1", "barrel", "furniture_wood", (11.2, A, 3.1)))
    f.append(prop("Attic_Barrel2", "barrel", "furniture_wood", (6.3, A, 9.0)))
    f.append(prop("Attic_Bookcase", "bookcase", "furniture_wood", (7.2, A, 2.72), 0))
    # the picture beside it slides it aside (puzzles.py)
    f[-1].pop("static")
    f[-1]["components"] += [{"type": "Animation", "playAutomatically": False, "clips": ["puzzles/BookShelfMove"]},
                            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "clip": "drawer_open"}]
    f.append(prop("Attic_Chair", "chair", "furniture_wood", (9.8, A, 5.2), 140))
    f.append(prop("Attic_Chair2", "chair", "furniture_wood", (10.6, A + 0.6, 8.95), 200))  # on a crate
    f.append(prop("Attic_Cupboard", "cupboard", "furniture_wood", (8.7, A, 9.2), 180, scale=(1, 0.95, 1)))
    f.append(prop("Attic_Trunk", "crate", "coffin_wood", (6.0, A, 7.2), 90, scale=(1.4, 0.8, 0.9)))
    f.append(obj("Attic_Mannequin", (9.9, A + 0.75, 7.4), scale=(0.35, 0.75, 0.3),
                 components=[renderer("Cylinder", material_for("fabric_bed")), {"type": "BoxCollider"}],
                 children=[obj("Attic_MannequinHead", (0, 1.25, 0), scale=(0.7, 0.35, 0.8),
                               components=[renderer("Sphere", material_for("fabric_bed"))])]))
    f.append(candle("Attic_Candle", 10.9, A + 0.54, 8.9, lit=True))
    f.append(ceiling_lamp("Attic_Lamp", 9.0, L.RIDGE_Y - 0.3 - L.ROOM_HEIGHT, 6.0, intensity=0.8, reach=7))
    # Vind2, the robot's room: the middle stays free for the robot
    f.append(prop("Vind2_Desk", "table", "furniture_wood", (2.5, A, 3.0), 0))
    f.append(prop("Vind2_Console", "crate", "metal", (2.5, A + 0.75, 2.9), 0, scale=(1.2, 0.7, 0.6)))
    f.append(prop("Vind2_Locker", "closet", "metal", (0.5, A, 8.3), 90))
    f.append(prop("Vind2_Shelf", "shelf", "furniture_light", (4.5, A, 8.9), 270, scale=(1, 1, 1)))
    f.append(ceiling_lamp("Vind2_Lamp", 2.5, L.RIDGE_Y - 0.3 - L.ROOM_HEIGHT, 6.0, intensity=0.9, reach=6))
    # the planks over the broken floor: they hold until the floor breaks
    for i in range(4):
        z0 = 5.22 + i * 0.25
        plank = box("BrokenFloorPlank%d" % (i + 1), (13.05, A - 0.05, z0), (14.85, A, z0 + 0.23),
                    "wood_floor_dark", tag="golv", static=False)
        plank["components"].append({"type": "Rigidbody", "mass": 4, "isKinematic": True})  # falls when it breaks
        f.append(plank)
    # the lair: bones and the fan
    for i, (x, z, yaw) in enumerate([(16.2, 8.4, 20), (17.1, 6.2, 75), (15.6, 6.0, 140)]):
        f.append(cube("Lair_Bone%d" % i, (x, A + 0.03, z), (0.45, 0.06, 0.07), "candle_wax", collider=False,
                      rotation=(0, yaw, 0)))
    f.append(obj("Fan", (17.95, A + 2.0, 7.3), rotation=(0, 90, 0), static=False,
                 components=[renderer("fan", material_for("metal"))]))
    return f


def webs():
    """Cobwebs of the attic and the cellars, in one group that arachnophobia
    mode hides ("SpiderWebs")."""
    S, C = L.SPIDER, L.CELLAR
    spots = [  # (x, y, z, yaw, size)
        (5.3, A + 2.2, 2.7, 45, 1.1), (11.5, A + 2.0, 9.3, 135, 1.0), (15.2, A + 2.0, 9.3, 150, 1.4),
        (17.7, A + 1.7, 5.5, 60, 1.2), (17.6, A + 2.4, 9.2, 120, 1.3), (0.4, A + 2.0, 9.2, 225, 1.0),
        (2.3, C + 2.3, 11.8, 45, 0.9), (17.7, C + 2.3, 11.8, 135, 0.9), (0.3, C + 2.2, 0.3, 45, 0.8),
        (-3.8, S + 3.0, 19.2, 45, 1.6), (15.8, S + 3.0, 30.8, 225, 1.8), (2.2, S + 2.5, 35.8, 135, 1.3),
        (9.8, S + 2.6, 31.3, 315, 1.2), (-3.8, S + 2.9, 30.8, 135, 1.5),
    ]
    out = []
    for i, (x, y, z, yaw, s) in enumerate(spots):
        out.append(obj("Web%d" % i, (x, y, z), rotation=(0, yaw, 0), scale=(s, s * 0.8, 0.004),
                       components=[renderer("Cube", material_for("web"))]))
    # the webs across the ways, which slow the player and are torn down
    for x, y, z, yaw in [(9.5, A, 6.0, 0), (4.0, S, 22.4, 90), (6.0, S, 30.6, 90)]:
        out.append(web_trap((x, y, z), yaw))
    return obj("SpiderWebs", static=False, children=out)


# A web's size while it is whole, the scale of the generated "spider_web"
# (2 m high, 1.2 m wide); pulling it down shrinks its last number.
WEB_SCALE = (0.1629024, 0.32825, 0.283567)


def web_trap(at, yaw):
    """A web hanging across a way ("WebTrap"): the player is slowed in it,
    holding the removal button on it tears it down."""
    return obj("WebTrap", at, rotation=(0, yaw, 0), scale=WEB_SCALE, static=False, components=[
        {"type": "MeshRenderer", "mesh": "spider_web", "material": "spider_silk"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3.05, 0], "size": [1.8, 6.1, 4.2]},
        {"type": "Animation", "playAutomatically": False, "clips": ["spiders/WebGrow"]},
        {"type": "WebLogic", "RemoveSound": "web_tear"}])
