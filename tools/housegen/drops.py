"""The old water tower in the backyard's south-east corner: a drop the player
can walk off that lands hard.

A straight wooden stair climbs north along the east fence onto the deck round
the tank, 7.5 m over the lawn. The deck's railing is broken on its west side,
towards the yard: whoever walks off there falls for about 0.76 s, which is
more than the 0.67 s (6.5 m) after which the player's landing is hard, and far
less than a deadly fall. There is no volume: the ordinary fall rules apply.

  stair   x 32.4..33.5, z 2.3..14.0, 39 risers of 0.192 m
  deck    x 29.0..33.6, z 14.0..18.6, top 20.9; the tank (2 m across) in its
          middle leaves a walk 1.3 m wide round it
  gap     the west railing is missing over z 14.8..17.8
"""
from geom import box, cube, obj, sloped, stairs
from props import renderer
from materials import material_for
import layout as L

Y = L.YARD
DECK = (29.0, 14.0, 33.6, 18.6)   # x0, z0, x1, z1
DECK_TOP = Y + 7.5
STAIR_X = (32.4, 33.5)
STAIR_START = 2.3  # 2.2 m of lawn before the first step, to walk round to it
STAIR_STEPS = 39
GAP = (14.8, 17.8)               # z range of the broken west railing
RAIL_H, RAIL_T = 1.0, 0.06


def water_tower():
    x0, z0, x1, z1 = DECK
    t = []
    t.append(box("WaterTower_Deck", (x0, DECK_TOP - 0.15, z0), (x1, DECK_TOP, z1), "wood_floor_dark", tag="golv"))
    for i, (x, z) in enumerate([(x0, z0), (x1, z0), (x0, z1), (x1, z1)]):
        x = min(max(x, x0 + 0.15), x1 - 0.15)
        z = min(max(z, z0 + 0.15), z1 - 0.15)
        t.append(box("WaterTower_Leg%d" % i, (x - 0.13, Y, z - 0.13), (x + 0.13, DECK_TOP - 0.15, z + 0.13),
                     "fence_wood"))
    # cross braces between the legs, for the look only
    for i, z in enumerate((z0 + 0.1, z1 - 0.1)):
        for k, y in enumerate((Y + 2.2, Y + 4.9)):
            t.append(cube("WaterTower_Brace%d%d" % (i, k), ((x0 + x1) / 2, y, z), (4.6, 0.12, 0.08),
                          "fence_wood", collider=False, rotation=(0, 0, 32 if k == 0 else -32)))
    # the tank: a wooden barrel on the deck, solid as a box
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    t.append(obj("WaterTower_Tank", (cx, DECK_TOP + 1.25, cz), scale=(2.0, 1.25, 2.0),
                 components=[renderer("Cylinder", material_for("furniture_wood")),
                             {"type": "BoxCollider", "size": [1, 2, 1]}]))
    t.append(obj("WaterTower_TankLid", (cx, DECK_TOP + 2.6, cz), scale=(2.2, 0.1, 2.2),
                 components=[renderer("Cylinder", material_for("roof"))]))
    # railings: the north and east sides whole, the south side up to the stair, the west side broken
    top = DECK_TOP + RAIL_H
    t.append(box("WaterTower_RailN", (x0, DECK_TOP, z1 - RAIL_T), (x1, top, z1), "fence_wood"))
    t.append(box("WaterTower_RailE", (x1 - RAIL_T, DECK_TOP, z0), (x1, top, z1), "fence_wood"))
    t.append(box("WaterTower_RailS", (x0, DECK_TOP, z0), (STAIR_X[0], top, z0 + RAIL_T), "fence_wood"))
    t.append(box("WaterTower_RailW0", (x0, DECK_TOP, z0), (x0 + RAIL_T, top, GAP[0]), "fence_wood"))
    t.append(box("WaterTower_RailW1", (x0, DECK_TOP, GAP[1]), (x0 + RAIL_T, top, z1), "fence_wood"))
    # what is left of the broken rail hangs down from the gap's south end
    t.append(cube("WaterTower_BrokenRail", (x0 + 0.03, DECK_TOP - 0.35, GAP[0] + 0.45), (0.05, 0.1, 1.2),
                  "fence_wood", collider=False, rotation=(62, 0, 0)))
    t += stair()
    return t


def stair():
    s = stairs("WaterTower_Stair", "z", STAIR_X, STAIR_START, +1, Y, DECK_TOP, STAIR_STEPS, L.STAIR_RUN,
               "wood_floor_dark", tag="golv")
    end = STAIR_START + STAIR_STEPS * L.STAIR_RUN   # the deck's south edge
    low, high = (STAIR_START, Y), (end, DECK_TOP)
    sx0, sx1 = STAIR_X
    # solid balustrades on both sides, so that the stair itself is safe
    s.append(sloped("WaterTower_StairRailW", "z", low, high, (sx0 - RAIL_T, sx0), RAIL_H, "fence_wood"))
    s.append(sloped("WaterTower_StairRailE", "z", low, high, (sx1, sx1 + RAIL_T), RAIL_H, "fence_wood"))
    # two posts under the stair's middle
    for i, z in enumerate((6.2, 10.2)):
        y = Y + (z - STAIR_START) / (end - STAIR_START) * (DECK_TOP - Y) - 0.3
        t = (sx0 + sx1) / 2
        s.append(box("WaterTower_StairPost%d" % i, (t - 0.1, Y, z - 0.1), (t + 0.1, y, z + 0.1), "fence_wood"))
    return s
