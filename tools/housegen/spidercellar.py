"""The spider cellar (floor 8.10), the mom spider's wet caves under the backyard.

Two ways lead down into the Antechamber (-1..7 x 16.5..19): the flight behind
the hatch in the house cellar's corridor (x 3.0..4.1, from z 12 north to 16.5)
and the long flight from the backyard (z 17.0..18.2, from x 15.4 west to 7.0),
which comes out under a grate in the lawn. The Antechamber opens north into
the Cave (-4..16 x 19..31, 3.5 m high, standing water, a pit under the water
at 10..12.5 x 24..26.5), the Cave through a gate into the Nest (2..10 x 31..36),
and the Nest through the iron doors (x 5.2..7.0) into the Pipe (5.4..6.8 x
36..46), the way out.
"""
from geom import box, wall_layer, stairs, step_tops, obj, cube, slab
from props import prop, light, renderer
from materials import material_for
from common import door, arch
import layout as L

S, C, Y = L.SPIDER, L.CELLAR, L.YARD
CAVE_TOP = S + 3.5
ROOM_TOP = S + 3.0
GROUND_UNDERSIDE = Y - L.SLAB

HATCH_STAIR = dict(lateral=(3.0, 4.1), start=16.5, direction=-1, steps=14)
YARD_STAIR = dict(lateral=(17.0, 18.2), start=7.0, direction=+1, steps=28)
PIT = (10.0, 24.0, 12.5, 26.5)
RIM_H = 0.9  # the yard flight's rim round its hole: too high to climb onto, so the way in is its open end
PIT_DEPTH = 26.0  # a fall inside FallDeathPit kills after about 23 m


def _yard_stair_tops():
    return step_tops(YARD_STAIR["start"], YARD_STAIR["direction"], S, Y, YARD_STAIR["steps"], L.STAIR_RUN)


def yard_opening():
    """The hole in the lawn over the upper end of the yard flight: wherever a
    step has less than 2.6 m under the ground (a standing player climbing
    onto the next step under the hole's edge needs that)."""
    open_steps = [a for a in _yard_stair_tops() if a[2] + 2.6 > GROUND_UNDERSIDE]
    z0, z1 = YARD_STAIR["lateral"]
    return (open_steps[0][0], z0, open_steps[-1][1], z1)


def tunnels():
    t = []
    x0, x1 = HATCH_STAIR["lateral"]
    t.append(box("SC_HatchLanding", (x0, C - 0.3, 12.0), (x1, C, 12.3), "cellar_floor", tag="golv"))
    t += stairs("SC_HatchStair", "z", (x0, x1), HATCH_STAIR["start"], HATCH_STAIR["direction"], S, C,
                HATCH_STAIR["steps"], L.STAIR_RUN, "stone_wall")
    for side, (w0, w1) in (("W", (x0 - 0.3, x0)), ("E", (x1, x1 + 0.3))):
        t.append(box("SC_HatchWall" + side, (w0, S, 12.15), (w1, GROUND_UNDERSIDE, 16.5), "stone_wall"))
    tops = step_tops(HATCH_STAIR["start"], HATCH_STAIR["direction"], S, C, HATCH_STAIR["steps"], L.STAIR_RUN)
    # the landing's ceiling lies at a doorway's height over the corridor's
    # floor, so that a standing player walks down the flight
    t.append(box("SC_HatchCeilTop", (x0 - 0.3, C + L.DOOR_H, 12.15), (x1 + 0.3, GROUND_UNDERSIDE, 12.6),
                 "stone_wall"))
    # over each step the ceiling clears a standing player two steps up: coming
    # down, their feet stay on the higher tread while they are over the next
    for k, (a0, a1, top) in enumerate(tops):
        under = min(top + 2.8, GROUND_UNDERSIDE)
        t.append(box("SC_HatchCeil%02d" % k, (x0 - 0.3, under, a0), (x1 + 0.3, under + 0.3, a1), "stone_wall"))

    z0, z1 = YARD_STAIR["lateral"]
    t += stairs("SC_YardStair", "x", (z0, z1), YARD_STAIR["start"], YARD_STAIR["direction"], S, Y,
                YARD_STAIR["steps"], L.STAIR_RUN, "stone_wall")
    open_x0 = yard_opening()[0]
    end = yard_opening()[2]
    for side, (w0, w1) in (("S", (z0 - 0.3, z0)), ("N", (z1, z1 + 0.3))):
        t.append(box("SC_YardWall" + side, (7.0, S, w0), (open_x0, GROUND_UNDERSIDE, w1), "stone_wall"))
        # beside the open flight the walls rise a little above the lawn as a rim
        t.append(box("SC_YardRim" + side, (open_x0, S, w0), (end, Y + RIM_H, w1), "stone_wall"))
    t.append(box("SC_YardRimW", (open_x0 - 0.1, GROUND_UNDERSIDE, z0 - 0.3), (open_x0, Y + RIM_H, z1 + 0.3), "stone_wall"))
    for k, (a0, a1, top) in enumerate(_yard_stair_tops()):
        if a0 >= open_x0 - 1e-6:
            break
        under = min(top + 2.8, GROUND_UNDERSIDE)  # as over the hatch flight
        t.append(box("SC_YardCeil%02d" % k, (a0, under, z0 - 0.3), (a1, under + 0.3, z1 + 0.3), "stone_wall"))
    return t


def rooms():
    r = []
    # antechamber
    r += slab("SC_AnteFloor", [(-1, 16.5, 7, 19)], S - 0.3, S, "cellar_floor", tag="golv")
    r.append(box("SC_AnteCeiling", (-1.15, ROOM_TOP, 16.35), (7.15, ROOM_TOP + 0.3, 19.0), "stone_wall"))
    # the hatch flight's last step lies in the south wall's opening: as high as the east one, so that a standing
    # player, still on that step, walks out under it
    r += wall_layer("SC_AnteS", "x", 16.5, 0.3, -1.15, 7.15, S, ROOM_TOP, "stone_wall", [(3.0, 4.1, S, S + 2.6)])
    r += wall_layer("SC_AnteW", "z", -1, 0.3, 16.5, 19, S, ROOM_TOP, "stone_wall")
    r += wall_layer("SC_AnteE", "z", 7, 0.3, 16.5, 19, S, ROOM_TOP, "stone_wall", [(17.0, 18.2, S, S + 2.6)])
    # the cave
    r += slab("SC_CaveFloor", [(-4, 19, 16, 31)], S - 0.3, S, "cellar_floor_wet", holes=[PIT], tag="water")
    r += slab("SC_CaveCeiling", [(-4.15, 19, 16.15, 31.15)], CAVE_TOP, CAVE_TOP + 0.3, "stone_wall")
    r += wall_layer("SC_CaveS", "x", 19, 0.3, -4.15, 16.15, S, CAVE_TOP, "stone_wall", [arch(S, 2.0, 6.0, 2.8)])
    niches = [(21.0, 22.2), (25.0, 26.2)]
    r += wall_layer("SC_CaveW", "z", -4, 0.3, 19, 31, S, CAVE_TOP, "stone_wall", [(a, b, S, S + 2.2) for a, b in niches])
    r += wall_layer("SC_CaveE", "z", 16, 0.3, 19, 31, S, CAVE_TOP, "stone_wall")
    r += wall_layer("SC_CaveN", "x", 31, 0.3, -4.15, 16.15, S, CAVE_TOP, "stone_wall", [(5.0, 7.0, S, S + 2.4)])
    for i, (a, b) in enumerate(niches):
        # the niche's floor reaches under the wall to the cave's, so that the floor and its way in are whole
        r.append(box("SC_Niche%dFloor" % i, (-5.2, S - 0.3, a), (-4.0, S, b), "cellar_floor", tag="golv"))
        r.append(box("SC_Niche%dBack" % i, (-5.5, S, a - 0.3), (-5.2, S + 2.5, b + 0.3), "stone_wall"))
        r.append(box("SC_Niche%dSideS" % i, (-5.2, S, a - 0.3), (-4.15, S + 2.5, a), "stone_wall"))
        r.append(box("SC_Niche%dSideN" % i, (-5.2, S, b), (-4.15, S + 2.5, b + 0.3), "stone_wall"))
        r.append(box("SC_Niche%dTop" % i, (-5.2, S + 2.2, a), (-4.15, S + 2.5, b), "stone_wall"))
    # the pit under the water: a deadly drop
    px0, pz0, px1, pz1 = PIT
    bottom = S - PIT_DEPTH
    r.append(box("SC_PitFloor", (px0, bottom - 0.3, pz0), (px1, bottom, pz1), "stone_wall", tag="water"))
    r.append(box("SC_PitWallW", (px0 - 0.3, bottom, pz0 - 0.3), (px0, S - 0.3, pz1 + 0.3), "stone_wall"))
    r.append(box("SC_PitWallE", (px1, bottom, pz0 - 0.3), (px1 + 0.3, S - 0.3, pz1 + 0.3), "stone_wall"))
    r.append(box("SC_PitWallS", (px0, bottom, pz0 - 0.3), (px1, S - 0.3, pz0), "stone_wall"))
    r.append(box("SC_PitWallN", (px0, bottom, pz1), (px1, S - 0.3, pz1 + 0.3), "stone_wall"))
    for i, (x, z) in enumerate([(1.0, 23.0), (5.0, 27.0), (8.5, 22.5), (13.0, 28.5), (-1.5, 25.0)]):
        r.append(box("SC_Pillar%d" % i, (x - 0.4, S, z - 0.4), (x + 0.4, CAVE_TOP, z + 0.4), "stone_wall"))
    # the surface flows, and what falls in splashes (a trigger 0.3 m deep over it)
    r.append(obj("SpiderWater", (6.0, S + 0.03, 25.0), scale=(20.0, 0.01, 12.0), static=False,
                 components=[renderer("Cube", material_for("water_surface", 20.0, 12.0)),
                             {"type": "BoxCollider", "isTrigger": True, "center": [0, 15, 0], "size": [1, 30, 1]},
                             {"type": "Water", "WaterSplash_": "splash"}]))
    # the nest behind the gate, and the iron doors to the pipe
    r += slab("SC_NestFloor", [(2, 31, 10, 36)], S - 0.3, S, "cellar_floor_wet", tag="water")
    r.append(box("SC_NestCeiling", (1.85, ROOM_TOP, 31.15), (10.15, ROOM_TOP + 0.3, 36.15), "stone_wall"))
    r += wall_layer("SC_NestW", "z", 2, 0.3, 31.15, 36, S, ROOM_TOP, "stone_wall")
    r += wall_layer("SC_NestE", "z", 10, 0.3, 31.15, 36, S, ROOM_TOP, "stone_wall")
    r += wall_layer("SC_NestN", "x", 36, 0.3, 1.85, 10.15, S, ROOM_TOP, "stone_wall", [(5.2, 7.0, S, S + 2.4)])
    # the pipe: a rusty culvert that ends at a grate
    r += slab("SC_PipeFloor", [(5.4, 36, 6.8, 46)], S - 0.3, S, "metal_rust", tag="water")
    r.append(box("SC_PipeCeiling", (5.1, S + 2.2, 36.15), (7.1, S + 2.5, 46.3), "metal_rust"))
    r.append(box("SC_PipeWallW", (5.1, S, 36.15), (5.4, S + 2.2, 46.3), "metal_rust"))
    r.append(box("SC_PipeWallE", (6.8, S, 36.15), (7.1, S + 2.2, 46.3), "metal_rust"))
    r.append(obj("SC_PipeGrate", (6.1, S, 46.15), scale=(1.4, 1.0, 1.0),
                 components=[renderer("cell_bars", material_for("metal")),
                             {"type": "BoxCollider", "center": [0, 1.1, 0], "size": [1, 2.2, 0.1]}]))
    return r


def furniture():
    f = []
    for i, x in enumerate((-2.9, -1.6)):
        f.append(prop("SpiderCoffin%d" % (i + 1), "coffin", "coffin_wood", (x, S, 29.2), 0))
        f.append(prop("SpiderCoffinLid%d" % (i + 1), "coffin_lid", "coffin_wood", (x, S + 0.5, 29.2), 0,
                      collider=False, static=False))
    f.append(prop("SC_Crate1", "crate", "furniture_light", (14.9, S, 20.0), 25))
    f.append(prop("SC_Crate2", "crate", "furniture_light", (15.3, S, 20.7), 50, scale=(0.8, 0.8, 0.8)))
    f.append(prop("SC_Barrel", "barrel", "metal", (-3.3, S, 19.8)))
    f.append(prop("SC_Shelf", "shelf", "furniture_light", (0.0, S, 16.82), 0))
    for i, (x, z, yaw) in enumerate([(3.5, 33.5, 30), (7.8, 34.2, 100), (8.8, 32.0, 160), (4.4, 35.2, 70)]):
        f.append(cube("SC_Bone%d" % i, (x, S + 0.03, z), (0.5, 0.06, 0.08), "candle_wax", collider=False,
                      rotation=(0, yaw, 0)))
    f.append(prop("SC_Pipe1", "pipe", "metal", (6.0, CAVE_TOP - 0.2, 30.7), 0, scale=(20, 1.5, 1.5), collider=False))
    f.append(obj("SpiderCellar_Light", (6.0, CAVE_TOP - 0.4, 25.0), static=False,
                 components=[light(intensity=0.6, reach=14, colour=(0.55, 0.65, 0.8))]))
    return f
