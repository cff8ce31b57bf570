"""The backyard (ground 13.40) behind the house, fenced in on every side, and
what stands in it: the well, the backyard coffin, the playhouse (Lekhus), the
old house, the outhouse, trees and junk. South of the fence line z = 0 lies
the street side, out of bounds: the car breaks out into it.

  backyard      -14..34 x 0..44 (minus the house and the garage)
  Well          centre (4, 23)
  CoffinBackyard centre (-9, 24), along x
  Playhouse     -11..-8 x 36..39, door south
  OldHouse      21..29 x 30..37: front room 21..25 (door south), back room 25..29
  Outhouse      30.4..31.8 x 40..41.4, door south
"""
from geom import box, wall_layer, slab, obj, collider_box, sloped, profile_wall
from props import prop, doorway, window, candle, renderer, painting, coffin_lid
from materials import material_for
from common import door, arch, win
import spidercellar
import layout as L

Y = L.YARD
FENCE = (-14.0, 0.0, 34.0, 44.0)   # x0, z0, x1, z1
OLD = (21.0, 30.0, 29.0, 37.0)
OLD_FLOOR = Y + 0.2
OLD_TOP = OLD_FLOOR + 2.5
PLAY = (-11.0, 36.0, -8.0, 39.0)
PLAY_FLOOR = Y + 0.15
OUT = (30.4, 40.0, 31.8, 41.4)

HOUSE_FOOTPRINT = [(-0.15, -0.15, 18.15, 12.15), (-6.15, -0.15, 0.0, 8.15)]


def ground():
    g = []
    holes = HOUSE_FOOTPRINT + [spidercellar.yard_opening(), OLD, PLAY, OUT]
    g += slab("Yard_Lawn", [(-14.5, -12.0, 34.5, 44.5)], Y - L.SLAB, Y, "grass", holes=holes, tag="grus")
    paths = [
        (8.5, 13.1, 10.0, 21.5),     # back door to the well
        (-9.6, 21.5, 22.0, 23.0),    # across the yard, past the well
        (22.0, 21.5, 23.5, 29.9),    # to the old house
        (-10.2, 23.0, -8.7, 35.9),   # to the playhouse
        (-6.0, 8.15, 0.0, 12.5),     # the garage apron
        (-6.0, 12.5, -4.5, 21.5),    # and on to the yard path
        (23.5, 37.1, 25.0, 40.7),    # behind the old house to the outhouse
        (25.0, 39.2, 30.3, 40.7),
        (-4.6, -12.0, -1.4, -0.2),   # the drive the car escapes along
        (-12.0, -8.5, 30.0, -6.0),   # the road
    ]
    for i, (x0, z0, x1, z1) in enumerate(paths):
        g.append(box("Yard_Gravel%d" % i, (x0, Y, z0), (x1, Y + 0.02, z1), "gravel", tag="grus"))
    return g


def fence():
    f = []
    x0, z0, x1, z1 = FENCE
    runs = [("W", "z", x0, z0, z1), ("E", "z", x1, z0, z1), ("N", "x", z1, x0, x1),
            ("SW", "x", z0, x0, -6.15), ("SE", "x", z0, 18.15, x1)]
    for name, along, c, a0, a1 in runs:
        f += wall_layer("Fence" + name, along, c, 0.06, a0, a1, Y, Y + 1.7, "fence_wood")
        # an invisible wall above the boards so that nobody climbs out
        if along == "x":
            f.append(collider_box("FenceBlock" + name, (a0, Y + 1.7, c - 0.1), (a1, Y + 3.0, c + 0.1)))
        else:
            f.append(collider_box("FenceBlock" + name, (c - 0.1, Y + 1.7, a0), (c + 0.1, Y + 3.0, a1)))
        n = int((a1 - a0) / 2.5)
        for i in range(n + 1):
            a = a0 + (a1 - a0) * i / n
            p = (a, c) if along == "x" else (c, a)
            f.append(box("Fence%sPost%d" % (name, i), (p[0] - 0.06, Y, p[1] - 0.06), (p[0] + 0.06, Y + 1.85, p[1] + 0.06),
                         "fence_wood", collider=False))
    # a hedge along the back and the street side
    f.append(box("Hedge_N", (-13.6, Y, 42.6), (33.6, Y + 2.2, 43.8), "hedge"))
    f.append(box("Hedge_Street", (-14.0, Y, -11.5), (34.0, Y + 2.4, -10.5), "hedge"))
    return f


def oldhouse():
    o = []
    x0, z0, x1, z1 = OLD
    o += slab("OldHouse_FloorFront", [(x0, z0, 25.0, z1)], Y - 0.2, OLD_FLOOR, "wood_floor_dark", tag="Noice")
    o += slab("OldHouse_FloorBack", [(25.0, z0, x1, z1)], Y - 0.2, OLD_FLOOR, "wood_floor_dark", tag="golv")
    o.append(box("OldHouse_Step", (22.2, Y, 29.3), (23.7, Y + 0.1, z0 - 0.15), "stone_wall", tag="grus"))
    t = 0.3
    o += wall_layer("OldHouse_WallS", "x", z0, t, x0 - t / 2, x1 + t / 2, OLD_FLOOR - 0.2, OLD_TOP, "brick",
                    [door(OLD_FLOOR, 22.4), win(OLD_FLOOR, 26.5)])
    o += wall_layer("OldHouse_WallN", "x", z1, t, x0 - t / 2, x1 + t / 2, OLD_FLOOR - 0.2, OLD_TOP, "brick",
                    [win(OLD_FLOOR, 23.0)])
    o += wall_layer("OldHouse_WallW", "z", x0, t, z0 + t / 2, z1 - t / 2, OLD_FLOOR - 0.2, OLD_TOP, "brick",
                    [win(OLD_FLOOR, 33.0)])
    o += wall_layer("OldHouse_WallE", "z", x1, t, z0 + t / 2, z1 - t / 2, OLD_FLOOR - 0.2, OLD_TOP, "brick")
    o += wall_layer("OldHouse_Inner", "z", 25.0, 0.14, z0 + t / 2, z1 - t / 2, OLD_FLOOR, OLD_TOP, "wood_wall",
                    [arch(OLD_FLOOR, 32.9, 34.0, 2.2)])
    o.append(box("OldHouse_Ceiling", (x0, OLD_TOP, z0), (x1, OLD_TOP + 0.15, z1), "wood_wall"))
    ridge_z, ridge_y = (z0 + z1) / 2, OLD_TOP + 1.6
    o.append(sloped("OldHouse_RoofS", "z", (z0, OLD_TOP + 0.15), (ridge_z, ridge_y), (x0 - 0.4, x1 + 0.4), 0.15,
                    "roof", overhang=0.4))
    o.append(sloped("OldHouse_RoofN", "z", (z1, OLD_TOP + 0.15), (ridge_z, ridge_y), (x0 - 0.4, x1 + 0.4), 0.15,
                    "roof", overhang=0.4))
    slope = (ridge_y - OLD_TOP) / (ridge_z - z0)
    top = lambda z: OLD_TOP + 0.15 + slope * ((z1 - z0) / 2 - abs(z - ridge_z))
    for name, x in (("OldHouse_GableW", x0), ("OldHouse_GableE", x1)):
        o += profile_wall(name, "z", x, t, z0 - t / 2, z1 + t / 2, OLD_TOP, top, "brick")
    o += doorway("Door_OldHouse", "x", z0, 22.4, 23.5, OLD_FLOOR, t, swing=+1)
    o += window("Win_OldHouseS", "x", z0, 26.5, 27.5, OLD_FLOOR + L.WIN_SILL, t)
    o += window("Win_OldHouseN", "x", z1, 23.0, 24.0, OLD_FLOOR + L.WIN_SILL, t)
    o += window("Win_OldHouseW", "z", x0, 33.0, 34.0, OLD_FLOOR + L.WIN_SILL, t)
    # the front room: the old cabinet, the bird's bowl; the back room: the crow's cage
    F = OLD_FLOOR
    o.append(prop("OldCabinet", "cupboard", "furniture_wood", (21.4, F, 35.5), 90))
    o.append(prop("OldHouse_Table", "table", "furniture_wood", (23.2, F, 34.5), 0))
    o.append(prop("OldHouse_Chair", "chair", "furniture_wood", (23.2, F, 35.2), 180))
    o.append(prop("OldHouse_Shelf", "shelf", "furniture_light", (24.6, F, 31.0), 270))
    o.append(prop("OldHouse_Barrel", "barrel", "furniture_wood", (21.5, F, 30.6)))
    o.append(candle("OldHouse_Candle", 23.4, F + 0.75, 34.3, lit=True))
    o.append(prop("OldHouse_CageTable", "table", "furniture_wood", (27.5, F, 36.3), 180))
    cage_y = F + 0.75
    for i, (dx, dz, yaw) in enumerate([(0, -0.3, 0), (0, 0.3, 0), (-0.3, 0, 90), (0.3, 0, 90)]):
        o.append(prop("OldHouse_Cage%d" % i, "cell_bars", "metal", (27.5 + dx, cage_y, 36.3 + dz), yaw,
                      scale=(0.6, 0.35, 1), collider=False))
    o.append(box("OldHouse_CageTop", (27.2, cage_y + 0.77, 36.0), (27.8, cage_y + 0.8, 36.6), "metal"))
    o.append(prop("OldHouse_Cot", "bed", "fabric_bed", (28.3, F, 31.6), 0, scale=(0.9, 0.8, 1)))
    o.append(prop("OldHouse_Crate", "crate", "furniture_light", (25.6, F, 30.7), 35))
    o.append(painting("OldHouse_Painting", 28.83, F + 1.5, 34.0, 270, size=0.8))
    return o


def playhouse():
    p = []
    x0, z0, x1, z1 = PLAY
    top = PLAY_FLOOR + 2.4
    t = 0.1
    p += slab("Playhouse_Floor", [(x0, z0, x1, z1)], Y - 0.1, PLAY_FLOOR, "wood_floor", tag="golv")
    p += wall_layer("Playhouse_WallS", "x", z0, t, x0 - t / 2, x1 + t / 2, PLAY_FLOOR - 0.15, top, "playhouse_paint",
                    [door(PLAY_FLOOR, -10.05)])
    p += wall_layer("Playhouse_WallN", "x", z1, t, x0 - t / 2, x1 + t / 2, PLAY_FLOOR - 0.15, top, "playhouse_paint")
    p += wall_layer("Playhouse_WallW", "z", x0, t, z0 + t / 2, z1 - t / 2, PLAY_FLOOR - 0.15, top, "playhouse_paint")
    p += wall_layer("Playhouse_WallE", "z", x1, t, z0 + t / 2, z1 - t / 2, PLAY_FLOOR - 0.15, top, "playhouse_paint",
                    [win(PLAY_FLOOR, 37.0, sill=0.9, height=0.7)])
    ridge_x = (x0 + x1) / 2
    p.append(sloped("Playhouse_RoofW", "x", (x0, top), (ridge_x, top + 1.0), (z0 - 0.3, z1 + 0.3), 0.1, "roof",
                    overhang=0.3))
    p.append(sloped("Playhouse_RoofE", "x", (x1, top), (ridge_x, top + 1.0), (z0 - 0.3, z1 + 0.3), 0.1, "roof",
                    overhang=0.3))
    slope = 1.0 / ((x1 - x0) / 2)
    gtop = lambda x: top + slope * ((x1 - x0) / 2 - abs(x - ridge_x))
    for name, z in (("Playhouse_GableS", z0), ("Playhouse_GableN", z1)):
        p += profile_wall(name, "x", z, t, x0 - t / 2, x1 + t / 2, top, gtop, "playhouse_paint")
    p += doorway("Door_Playhouse", "x", z0, -10.05, -8.95, PLAY_FLOOR, t, closed=True, collider=True,
                 material="playhouse_paint", leaf_name="Playhouse")
    p.append(prop("Playhouse_Table", "table", "furniture_light", (-9.5, PLAY_FLOOR, 38.0), 0, scale=(0.6, 0.7, 0.6)))
    p.append(prop("Playhouse_Chair", "chair", "furniture_light", (-10.3, PLAY_FLOOR, 38.0), 90, scale=(0.7, 0.7, 0.7)))
    p.append(prop("Playhouse_Shelf", "shelf", "furniture_light", (-8.3, PLAY_FLOOR, 38.5), 270, scale=(0.6, 0.6, 0.8)))
    return p


def outhouse():
    o = []
    x0, z0, x1, z1 = OUT
    floor, top, t = Y + 0.1, Y + 0.1 + 2.3, 0.08
    o += slab("Outhouse_Floor", [(x0, z0, x1, z1)], Y - 0.1, floor, "wood_floor_dark", tag="golv")
    o += wall_layer("Outhouse_WallS", "x", z0, t, x0 - t / 2, x1 + t / 2, floor - 0.1, top, "fence_wood",
                    [door(floor, 30.55)])
    o += wall_layer("Outhouse_WallN", "x", z1, t, x0 - t / 2, x1 + t / 2, floor - 0.1, top + 0.3, "fence_wood")
    o += wall_layer("Outhouse_WallW", "z", x0, t, z0 + t / 2, z1 - t / 2, floor - 0.1, top + 0.15, "fence_wood")
    o += wall_layer("Outhouse_WallE", "z", x1, t, z0 + t / 2, z1 - t / 2, floor - 0.1, top + 0.15, "fence_wood")
    o.append(sloped("Outhouse_Roof", "z", (z0 - 0.05, top), (z1 + 0.05, top + 0.3), (x0 - 0.2, x1 + 0.2), 0.08, "roof",
                    overhang=0.2))
    o += doorway("Door_Outhouse", "x", z0, 30.55, 31.65, floor, t, swing=-1, material="fence_wood")
    o.append(box("Outhouse_Bench", (x0 + 0.05, floor, z1 - 0.55), (x1 - 0.05, floor + 0.45, z1 - 0.05), "fence_wood"))
    return o


def things():
    t = []
    t.append(prop("Well", "well", "stone_well", (4.0, Y, 23.0), 0))
    t.append(prop("CoffinBackyard", "coffin", "coffin_wood", (-9.0, Y, 24.0), 90))
    t.append(coffin_lid("CoffinLidBackyard", (-9.0, Y + 0.5, 24.0), 0.35))
    t.append(box("Yard_GraveMound", (-10.3, Y, 23.4), (-7.7, Y + 0.04, 24.6), "dirt", tag="grus"))
    trees = [(-11.5, 15.0, 1.0), (-12.0, 30.0, 1.2), (12.5, 38.0, 1.1), (31.0, 20.0, 1.3), (28.0, 8.0, 0.9),
             (-3.0, 41.0, 1.0), (17.0, 27.0, 0.8)]
    for i, (x, z, s) in enumerate(trees):
        t.append(obj("Tree%d" % i, (x, Y + 2.0 * s, z), scale=(0.45 * s, 2.0 * s, 0.45 * s),
                     components=[renderer("Cylinder", material_for("bark")),
                                 {"type": "BoxCollider", "size": [1, 2, 1]}]))
        t.append(obj("Tree%dCrown" % i, (x, Y + 4.6 * s, z), scale=(3.2 * s, 2.8 * s, 3.2 * s),
                     components=[renderer("Sphere", material_for("leaves"))]))
    t.append(prop("Yard_Table", "table", "furniture_light", (12.0, Y, 14.5), 0))
    t.append(prop("Yard_Chair1", "chair", "furniture_light", (12.0, Y, 13.85), 0))
    t.append(prop("Yard_Chair2", "chair", "furniture_light", (12.7, Y, 15.2), 230))
    t.append(prop("Yard_Tub", "bathtub", "porcelain", (-6.0, Y, 30.0), 75))
    for i, (x, z) in enumerate([(-5.4, 10.8), (-5.4, 11.5), (-4.8, 11.5)]):
        t.append(prop("Yard_Woodpile%d" % i, "crate", "furniture_wood", (x, Y, z), 0))
    t.append(prop("Yard_Barrel1", "barrel", "metal", (20.4, Y, 31.0)))
    t.append(prop("Yard_Barrel2", "barrel", "metal", (20.4, Y, 31.7)))
    t.append(prop("Yard_Crate", "crate", "furniture_light", (29.6, Y, 36.5), 20))
    return t
