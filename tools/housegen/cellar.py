"""The cellar under the house (floor top 10.80).

Rooms, on wall centre lines: Bastu (the sauna) 0..4 x 0..4.5, SaunaChanging
0..4 x 4.5..9.5 (a wet floor), PrisonCell 4..8 x 5.5..9.5 (bars towards the
corridor), Workshop 4..11.75 x 0..5.5, BoilerRoom 8..11.75 x 5.5..9.5,
Storage 11.75..18 x 3.5..6.2 and 13.1..18 x 6.2..9.5, ElectricRoom
11.75..18 x 0..3.5 (behind the steel door), CellarHall (the corridor)
2..18 x 9.5..12, LiftShaftCellar 0..2 x 9.5..12. The flight from the ground
floor comes down over 11.75..13.1 x 6.2..10.7 and arrives in the corridor
heading north. The hatch to the spider cellar is in the corridor's north wall
at x 3.0..4.1.
"""
from geom import box, partition, facade, obj
from props import prop, doorway, ceiling_lamp, candle, renderer
from rooms import Room
from materials import material_for
from common import door, arch
import layout as L

C, G = L.CELLAR, L.GROUND
H = L.ceiling(C)
T = L.CELLAR_INT

ROOMS = [
    Room("Bastu", [(0, 0, 4, 4.5)], "sauna_wood", ceiling="sauna_wood"),
    Room("SaunaChanging", [(0, 4.5, 4, 9.5)], "cellar_floor_wet", tag="water"),
    Room("PrisonCell", [(4, 5.5, 8, 9.5)], "cellar_floor"),
    Room("Workshop", [(4, 0, 11.75, 5.5)], "concrete"),
    Room("BoilerRoom", [(8, 5.5, 11.75, 9.5)], "concrete"),
    Room("StairShaftCellar", [(11.75, 6.2, 13.1, 10.7)], "cellar_floor", ceiling="wood_wall"),
    Room("Storage", [(11.75, 3.5, 18, 6.2), (13.1, 6.2, 18, 9.5)], "cellar_floor"),
    Room("ElectricRoom", [(11.75, 0, 18, 3.5)], "concrete"),
    Room("CellarHall", [(2, 9.5, 11.75, 12), (11.75, 10.7, 13.1, 12), (13.1, 9.5, 18, 12)], "cellar_floor"),
    Room("LiftShaftCellar", [(0, 9.5, 2, 12)], "metal_rust", ceiling="metal_rust"),
]

HATCH = (3.0, 4.1)  # x range of the hatch to the spider cellar, in the corridor's north wall


def walls():
    w = []
    stone = "stone_wall"
    w += facade("C_WallS", "x", 0, -1, L.EXT, 0, 18, C, H, stone,
                [(0, 4, "sauna_wood"), (4, 11.75, stone), (11.75, 18, stone)], outer_y0=C - L.SLAB)
    w += facade("C_WallN", "x", 12, +1, L.EXT, 0, 18, C, H, stone,
                [(0, 2, "metal_rust"), (2, 18, stone)], [door(C, HATCH[0])], outer_y0=C - L.SLAB)
    w += facade("C_WallW", "z", 0, -1, L.EXT, 0, 12, C, H, stone,
                [(0, 4.5, "sauna_wood"), (4.5, 9.5, "tiles"), (9.5, 12, "metal_rust")], outer_y0=C - L.SLAB)
    w += facade("C_WallE", "z", 18, +1, L.EXT, 0, 12, C, H, stone, [(0, 12, stone)], outer_y0=C - L.SLAB)

    w += partition("C_SaunaE", "z", 4, T, 0, 4.5, C, H, "sauna_wood", "concrete")
    w += partition("C_ChangingE0", "z", 4, T, 4.5, 5.5, C, H, "tiles", "concrete")
    w += partition("C_ChangingE1", "z", 4, T, 5.5, 9.5, C, H, "tiles", stone)
    w += partition("C_SaunaN", "x", 4.5, T, 0, 4, C, H, "sauna_wood", "tiles", [door(C, 1.4)])
    w += partition("C_ChangingN0", "x", 9.5, T, 0, 2, C, H, "tiles", "metal_rust")
    w += partition("C_ChangingN1", "x", 9.5, T, 2, 4, C, H, "tiles", stone, [door(C, 2.4)])
    w += partition("C_BoilerN", "x", 9.5, T, 8, 11.75, C, H, "concrete", stone, [door(C, 9.4)])
    w += partition("C_WorkshopN0", "x", 5.5, T, 4, 8, C, H, "concrete", stone)
    w += partition("C_WorkshopN1", "x", 5.5, T, 8, 11.75, C, H, "concrete", "concrete", [arch(C, 9.0, 10.1, 2.2)])
    w += partition("C_PrisonE", "z", 8, T, 5.5, 9.5, C, H, stone, "concrete")
    w += partition("C_MidE0", "z", 11.75, T, 0, 3.5, C, H, "concrete", "concrete")
    w += partition("C_MidE1", "z", 11.75, T, 3.5, 5.5, C, H, "concrete", stone, [arch(C, 4.0, 5.1, 2.2)])
    w += partition("C_MidE2", "z", 11.75, T, 5.5, 10.7, C, H, "concrete", stone)
    w += partition("C_StairE", "z", 13.1, T, 6.2, 10.7, C, H, stone, stone)
    w += partition("C_StairS", "x", 6.2, T, 11.75, 13.1, C, H, stone, stone)
    w += partition("C_ElectricN", "x", 3.5, T, 11.75, 18, C, H, "concrete", stone, [door(C, 15.0)])
    w += partition("C_StorageN", "x", 9.5, T, 13.1, 18, C, H, stone, stone, [arch(C, 14.5, 15.6, 2.2)])
    w += partition("C_LiftE", "z", 2, T, 9.5, 12, C, H, "metal_rust", stone, [door(C, 10.2)])
    # the cell's front towards the corridor is bars, with a barred door
    w.append(box("C_PrisonLintel", (4.07, C + 2.2, 9.45), (7.93, H, 9.55), stone))
    for i, (x0, x1) in enumerate(((4.07, 5.45), (6.55, 7.93))):
        w.append(obj("C_PrisonBars%d" % i, ((x0 + x1) / 2, C, 9.5), scale=(x1 - x0, 1, 1),
                     components=[renderer("cell_bars", material_for("metal")),
                                 {"type": "BoxCollider", "center": [0, 1.1, 0], "size": [1, 2.2, 0.06]}]))
    return w


def doors():
    out = []
    out += doorway("Door_SaunaChanging", "x", 9.5, 2.4, 3.5, C, T, swing=-1, leaf_name="Door11")
    # out into the corridor: opened into the room it would shut off the room's west side with the boiler
    out += doorway("Door_Boiler", "x", 9.5, 9.4, 10.5, C, T, swing=+1, leaf_name="Door12")
    out += doorway("Door_Sauna", "x", 4.5, 1.4, 2.5, C, T, leaf=False)  # its door is the sauna's (sauna.py)
    electric = doorway("Door_Electric", "x", 3.5, 15.0, 16.1, C, T, closed=True, collider=True, material="metal")
    steel_door_handle(electric[-1]["children"][0]["children"][0])
    out += electric
    # the hatch itself, with its spider-key lock, is one of the house's puzzles (puzzles.py)
    out += doorway("Door_Hatch", "x", 12, HATCH[0], HATCH[1], C, L.EXT, leaf=False, material="metal")
    return out


def steel_door_handle(leaf):
    """The steel door's handle on its storage side, by the free edge of the
    leaf; the target plate's hit turns it ("skjutPlattaDel1")."""
    sx, sy, _ = leaf["scale"]
    grip = obj("Grip", (0.05 / sx, 0, 0), scale=(0.14 / sx, 0.025 / sy, 0.03), static=False,
               components=[renderer("Cube", material_for("metal"))])
    leaf["children"] = [obj("Handle", (0.36, 1.0, -0.05), static=False, children=[grip], components=[
        {"type": "Animation", "playAutomatically": False, "clips": ["props/skjutPlattaDel1"]}])]


def furniture():
    f = []
    # the sauna: benches, the stove
    f.append(prop("Bastu_Bench1", "sauna_bench", "sauna_wood", (2.0, C, 0.55), 0))
    f.append(prop("Bastu_Bench2", "sauna_bench", "sauna_wood", (0.55, C, 2.8), 90, scale=(0.8, 1, 1)))
    f.append(box("Bastu_Stove", (3.2, C, 3.3), (3.85, C + 0.8, 4.35), "metal_rust"))
    f.append(box("Bastu_Stones", (3.25, C + 0.8, 3.35), (3.8, C + 0.95, 4.3), "stone_wall", collider=False))
    f.append(ceiling_lamp("Bastu_Lamp", 2.0, C, 2.5, intensity=0.6, reach=4))
    # the changing room
    f.append(prop("Changing_Bench", "table", "furniture_light", (3.6, C, 6.8), 90, scale=(1, 0.6, 0.5)))
    f.append(prop("Changing_Shelf", "shelf", "furniture_light", (0.4, C, 7.2), 90))
    f.append(prop("Changing_Barrel", "barrel", "furniture_wood", (0.5, C, 8.9), 0, scale=(0.7, 0.6, 0.7)))
    # the prison cell
    f.append(prop("Prison_Cot", "bed", "fabric_bed", (4.7, C, 7.3), 0, scale=(0.9, 0.8, 1)))
    f.append(prop("Prison_Bucket", "barrel", "metal", (7.5, C, 6.0), 0, scale=(0.45, 0.4, 0.45)))
    f.append(ceiling_lamp("Prison_Lamp", 6.0, C, 10.8, intensity=0.7, reach=5))
    # the workshop: the guillotine by the south wall, the weight plate by the east wall (smallprops.py)
    f.append(prop("Workshop_Bench", "table", "furniture_light", (5.0, C, 0.6), 0, scale=(1.4, 1.2, 0.8)))
    f.append(prop("Workshop_Shelf1", "shelf", "furniture_light", (4.45, C, 2.7), 90))
    f.append(prop("Workshop_Shelf2", "shelf", "furniture_light", (8.5, C, 0.4), 0))
    f.append(prop("Workshop_Crate1", "crate", "furniture_light", (11.1, C, 0.6), 18))
    f.append(prop("Workshop_Crate2", "crate", "furniture_light", (10.5, C, 0.5), 3, scale=(0.8, 0.8, 0.8)))
    f.append(prop("Workshop_Barrel", "barrel", "metal", (4.6, C, 4.9)))
    f.append(ceiling_lamp("Workshop_Lamp", 7.5, C, 2.7, intensity=1.0))
    # the boiler room
    f.append(obj("Boiler", (10.6, C + 1.0, 7.6), scale=(1.3, 1.0, 1.3),
                 components=[renderer("Cylinder", material_for("metal")), {"type": "BoxCollider"}]))
    f.append(prop("Boiler_Pipe", "pipe", "metal", (10.6, C + 2.3, 8.8), 0, rotation=(0, 90, 0), scale=(1.4, 1.6, 1.6),
                  collider=False))
    f.append(prop("Boiler_Barrel1", "barrel", "metal", (8.6, C, 6.1)))
    f.append(prop("Boiler_Barrel2", "barrel", "metal", (8.6, C, 6.8)))
    # storage
    for i, z in enumerate((4.0, 5.1)):
        f.append(prop("Storage_Shelf%d" % i, "shelf", "furniture_light", (17.72, C, z), 270))
    f.append(prop("Storage_Wardrobe", "closet", "furniture_wood", (17.62, C, 8.7), 270))
    f.append(prop("Storage_Crate1", "crate", "furniture_light", (13.7, C, 8.9), 20))
    f.append(prop("Storage_Crate2", "crate", "furniture_light", (13.7, C + 0.6, 8.9), 60, scale=(0.8, 0.8, 0.8)))
    f.append(prop("Storage_Crate3", "crate", "furniture_light", (14.4, C, 8.95), 5))
    f.append(prop("Storage_Barrel", "barrel", "furniture_wood", (12.4, C, 4.0)))
    f.append(prop("Storage_Chair", "chair", "furniture_wood", (15.5, C, 7.0), 100))
    # the electric room
    for i, x in enumerate((13.0, 14.2)):
        f.append(box("Electric_Cabinet%d" % i, (x - 0.4, C + 0.6, 0.15), (x + 0.4, C + 1.8, 0.45), "metal_rust"))
    f.append(box("Electric_Coil", (16.4, C, 0.2), (17.8, C + 1.9, 1.0), "metal_rust"))
    f.append(ceiling_lamp("Electric_Lamp", 15.0, C, 1.8, intensity=0.7, reach=5, ))
    # the corridor: pipes under the ceiling, shelves, the cellar's candlestick
    f.append(prop("CellarHall_Pipe", "pipe", "metal", (10.0, H - 0.15, 11.75), 0, scale=(15.6, 1.2, 1.2), collider=False))
    f.append(prop("CellarHall_Shelf1", "shelf", "furniture_light", (6.5, C, 11.65), 180))
    f.append(prop("CellarHall_Shelf2", "shelf", "furniture_light", (15.5, C, 11.65), 180))
    f.append(prop("CellarHall_Crate", "crate", "furniture_light", (8.2, C, 11.6), 30))
    f.append(candle("LjusstakeCellar", 8.2, C + 0.6, 11.6, lit=True, static=False))
    f.append(prop("CellarHall_Barrel", "barrel", "furniture_wood", (17.5, C, 11.5)))
    return f
