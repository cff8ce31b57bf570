"""The ground floor (floor top 13.70) and the garage beside it (13.40).

Rooms, on wall centre lines (x east, z north):
  LivingRoom 0..8 x 0..6, Kitchen 0..5 x 6..12 (the lift shaft fills its
  corner 0..2 x 9.5..12), BathroomGF 5..8 x 6..9, Pantry 5..8 x 9..12,
  Hall 8..10.5 x 0..12 (main door south, back door north), GrandpaRoom
  10.5..18 x 0..5, StairLanding 10.5..13.1 x 5..6.2, UnderStairs (the
  cupboard under the flight up, behind the small door), DiningRoom
  13.1..18 x 5..12, Garage -6..0 x 0..8.
"""
from geom import box, partition, facade, wall_layer, stairs, obj, slab
from props import prop, doorway, window, ceiling_lamp, floor_lamp, candle, rug, painting, drawer_chest, falling_prop, renderer
from materials import material_for
from rooms import Room
from common import door, arch, win
import layout as L

G, Y, C, U = L.GROUND, L.YARD, L.CELLAR, L.UPPER
H = L.ceiling(G)
T = L.INT

ROOMS = [
    Room("LivingRoom", [(0, 0, 8, 6)], "wood_floor"),
    Room("Kitchen", [(2, 6, 5, 12), (0, 6, 2, 9.5)], "tiles"),
    Room("LiftShaftGF", [(0, 9.5, 2, 12)], None, ceiling="metal_rust"),
    Room("BathroomGF", [(5, 6, 8, 9)], "tiles"),
    Room("Pantry", [(5, 9, 8, 12)], "cellar_floor"),
    Room("Hall", [(8, 0, 10.5, 12)], "wood_floor_dark",
         patches=[((8, 8.4, 10.5, 10.4), "wood_floor_dark", "Noice")]),  # creaky boards by the back door
    Room("GrandpaRoom", [(10.5, 0, 18, 5)], "wood_floor"),
    Room("StairLanding", [(10.5, 5, 13.1, 6.2)], "wood_floor_dark"),
    Room("UnderStairs", [(10.5, 6.2, 11.75, 12), (11.75, 10.7, 13.1, 12)], "wood_floor_dark", ceiling="wood_wall"),
    Room("StairDown", [(11.75, 6.2, 13.1, 10.7)], None, ceiling="wood_wall"),
    Room("DiningRoom", [(13.1, 5, 18, 12)], "wood_floor"),
]

# the one window the player climbs out of and back in through
JUMP_WINDOW = (2.8, 3.8)  # x range in the kitchen's north wall


def walls():
    w = []
    w += facade("GF_WallS", "x", 0, -1, L.EXT, 0, 18, G, H, "siding",
                [(0, 8, "wall_green"), (8, 10.5, "wall_old"), (10.5, 18, "wall_old")],
                [win(G, 1.5), win(G, 5.0), door(G, 8.7), win(G, 12.5), win(G, 15.5)], outer_y0=G - L.SLAB)
    w += facade("GF_WallN", "x", 12, +1, L.EXT, 0, 18, G, H, "siding",
                [(0, 2, "metal_rust"), (2, 5, "tiles"), (5, 8, "stone_wall"), (8, 10.5, "wall_old"),
                 (10.5, 13.1, "wood_wall"), (13.1, 18, "wall_green")],
                [win(G, JUMP_WINDOW[0]), win(G, 6.0, sill=1.4, height=0.7), door(G, 8.7), win(G, 15.0)],
                outer_y0=G - L.SLAB)
    w += facade("GF_WallW", "z", 0, -1, L.EXT, 8, 12, G, H, "siding",
                [(8, 9.5, "tiles"), (9.5, 12, "metal_rust")], outer_y0=Y, corners=(False, True))
    w += facade("GF_WallE", "z", 18, +1, L.EXT, 0, 12, G, H, "siding",
                [(0, 5, "wall_old"), (5, 12, "wall_green")],
                [win(G, 2.0), win(G, 7.0), win(G, 9.8)], outer_y0=G - L.SLAB)
    # the wall between the garage (lower floor) and the house
    kitchen_door = door(G, 6.6)
    w += wall_layer("GF_GarageWallOut", "z", -0.075, 0.15, 0, 8, Y, H, "concrete", [kitchen_door])
    w += wall_layer("GF_GarageWallIn0", "z", 0.075, 0.15, 0, 6, G, H, "wall_green")
    w += wall_layer("GF_GarageWallIn1", "z", 0.075, 0.15, 6, 8, G, H, "tiles", [kitchen_door])

    w += partition("GF_LivKit", "x", 6, T, 0, 5, G, H, "wall_green", "tiles", [arch(G, 1.5, 3.5)])
    w += partition("GF_LivBath", "x", 6, T, 5, 8, G, H, "wall_green", "tiles")
    w += partition("GF_KitBath", "z", 5, T, 6, 9, G, H, "tiles", "tiles")
    w += partition("GF_KitPantry", "z", 5, T, 9, 12, G, H, "tiles", "stone_wall", [door(G, 10.2)])
    w += partition("GF_BathPantry", "x", 9, T, 5, 8, G, H, "tiles", "stone_wall")
    w += partition("GF_HallW0", "z", 8, T, 0, 6, G, H, "wall_green", "wall_old", [door(G, 3.5)])
    w += partition("GF_HallW1", "z", 8, T, 6, 9, G, H, "tiles", "wall_old", [door(G, 7.0)])
    w += partition("GF_HallW2", "z", 8, T, 9, 12, G, H, "stone_wall", "wall_old")
    w += partition("GF_HallE0", "z", 10.5, T, 0, 5, G, H, "wall_old", "wall_old", [door(G, 2.0)])
    w += partition("GF_HallE1", "z", 10.5, T, 5, 6.2, G, H, "wall_old", "wood_wall", [arch(G, 5.1, 6.1)])
    w += partition("GF_HallE2", "z", 10.5, T, 6.2, 12, G, H, "wall_old", "wood_wall", [door(G, 10.8)])
    w += partition("GF_GrandpaN0", "x", 5, T, 10.5, 13.1, G, H, "wall_old", "wood_wall")
    w += partition("GF_GrandpaN1", "x", 5, T, 13.1, 18, G, H, "wall_old", "wall_green", [door(G, 15.5)])
    w += partition("GF_DiningW0", "z", 13.1, T, 5, 6.2, G, H, "wood_wall", "wall_green", [arch(G, 5.1, 6.1)])
    w += partition("GF_DiningW1", "z", 13.1, T, 6.2, 12, G, H, "wood_wall", "wall_green")
    w += partition("GF_StairSplit", "z", 11.75, T, 6.2, 10.7, G, H, "wood_wall", "wood_wall")
    w += partition("GF_StairGuard", "x", 10.7, T, 11.75, 13.1, G, H, "wood_wall", "wood_wall")
    w += partition("GF_LiftS", "x", 9.5, T, 0, 2, G, H, "tiles", "metal_rust")
    w += partition("GF_LiftE", "z", 2, T, 9.5, 12, G, H, "metal_rust", "tiles", [door(G, 10.2)])
    return w


def garage():
    top = H  # the garage's ceiling meets the house's
    g = []
    g += slab("Garage_Floor", [(-6, 0, 0, 8)], Y - L.SLAB, Y, "concrete", tag="golv")
    g += facade("Garage_WallW", "z", -6, -1, L.EXT, 0, 8, Y, top, "siding", [(0, 8, "concrete")],
                [win(Y, 4.0, sill=1.3, height=0.8)], outer_y0=Y - 0.3)
    # the south wall is where the car breaks out: its middle is a wall piece of its own
    g += facade("Garage_WallS", "x", 0, -1, L.EXT, -6, -0.15, Y, top, "siding", [(-6, -0.15, "concrete")],
                [(-4.6, -1.4, Y, Y + 2.4)], outer_y0=Y - 0.3, corners=(True, False))
    # loose so that the car can break it, and so no part of the baked floor's
    # walls: it cuts its own way out of the navigation mesh while it stands
    g.append(box("GarageWall", (-4.6, Y, -0.15), (-1.4, Y + 2.4, 0.15), "garage_wall", static=False))
    g[-1]["components"].append({"type": "NavMeshObstacle", "carving": True})
    g += facade("Garage_WallN", "x", 8, +1, L.EXT, -6, -0.15, Y, top, "siding", [(-6, -0.15, "concrete")],
                [(-4.4, -1.6, Y, Y + 2.35)], outer_y0=Y - 0.3, corners=(True, False))
    g.append(prop("GaragePort", "garage_door", "metal", (-3.0, Y, 8.0), 0, scale=(2.8 / 2.6, 2.35 / 2.2, 1),
                  collider=False, static=False))
    g[-1]["components"].append({"type": "BoxCollider", "center": [0, 1.1, 0], "size": [2.6, 2.2, 0.08]})
    # it rolls up once its padlock is off; before, a press on its inside rattles it
    g[-1]["components"] += [{"type": "Animation", "playAutomatically": False, "clips": ["puzzles/garageportOpen"]},
                            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "clip": "door_open"}]
    g[-1]["children"] = [obj("GarageportOpen", (0, 1.1, -0.06), static=False, components=[
        {"type": "BoxCollider", "size": [2.5, 2.1, 0.02]},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "clip": "door_locked_rattle"}])]
    g.append(box("Garage_Ceiling", (-6.15, top, -0.15), (0, top + 0.1, 8.15), "concrete"))
    g.append(box("Garage_Roof", (-6.4, top + 0.1, -0.4), (0.0, top + 0.3, 8.4), "roof"))
    g.append(box("Garage_Steps", (-1.0, Y, 6.25), (-0.15, Y + 0.15, 7.85), "concrete", tag="golv"))
    # the car, nose to the wall it breaks through; junk along the walls
    g.append(car())
    g.append(prop("Garage_Shelf1", "shelf", "furniture_light", (-5.62, Y, 1.3), 90))
    g.append(prop("Garage_Shelf2", "shelf", "furniture_light", (-5.62, Y, 2.4), 90))
    g.append(prop("Garage_Workbench", "table", "furniture_light", (-0.58, Y, 1.9), 90, scale=(1.2, 1.2, 0.8)))
    g.append(prop("Locker", "closet", "metal", (-0.47, Y, 4.7), 270))
    g.append(prop("Garage_Barrel1", "barrel", "metal", (-5.4, Y, 6.9)))
    g.append(prop("Garage_Barrel2", "barrel", "metal", (-4.7, Y, 7.3)))
    g.append(prop("Garage_Crate1", "crate", "furniture_light", (-5.45, Y, 4.3), 12))
    g.append(prop("Garage_Crate2", "crate", "furniture_light", (-5.45, Y + 0.6, 4.3), 40, scale=(0.8, 0.8, 0.8)))
    g.append(prop("Garage_Crate3", "crate", "furniture_light", (-0.6, Y, 3.3), 5, scale=(0.8, 0.8, 0.8)))
    for i, z in enumerate((5.3, 5.9)):
        g.append(obj("Garage_Tyre%d" % i, (-5.5, Y + 0.12, z), rotation=(90, 0, 0), scale=(0.62, 0.1, 0.62),
                     components=[{"type": "MeshRenderer", "mesh": "Cylinder", "material": "soot"},
                                 {"type": "BoxCollider"}]))
    g.append(ceiling_lamp("Garage_Lamp", -3.0, Y + 0.3, 4.0, intensity=0.9, reach=6))
    return g


def doors_and_windows():
    out = []
    out += doorway("Door_LivingHall", "z", 8, 3.5, 4.6, G, T, swing=-1, leaf_name="Door7")
    out += doorway("Door_BathGF", "z", 8, 7.0, 8.1, G, T, swing=-1, leaf_name="Door8")
    out += doorway("Door_GrandpaRoom", "z", 10.5, 2.0, 3.1, G, T, swing=+1, leaf_name="Door9")
    out += doorway("Door_KitchenGarage", "z", 0, 6.6, 7.7, G, L.EXT, swing=+1, leaf_name="Door10")
    out += doorway("Door_Pantry", "z", 5, 10.2, 11.3, G, T, swing=+1)
    out += doorway("Door_UnderStairs", "z", 10.5, 10.8, 11.9, G, T, swing=+1)
    out += doorway("Door_Main", "x", 0, 8.7, 9.8, G, L.EXT, closed=True, collider=True, carve=True)
    out += doorway("Door_Back", "x", 12, 8.7, 9.8, G, L.EXT, closed=True, collider=True)
    out += doorway("Door_DiningGrandpa", "x", 5, 15.5, 16.6, G, T, leaf=False)
    for name, along, c, b0 in [("Win_LivingS1", "x", 0, 1.5), ("Win_LivingS2", "x", 0, 5.0),
                               ("Win_GrandpaS1", "x", 0, 12.5), ("Win_GrandpaS2", "x", 0, 15.5),
                               ("Win_DiningN", "x", 12, 15.0), ("Win_GrandpaE", "z", 18, 2.0),
                               ("Win_DiningE1", "z", 18, 7.0), ("Win_DiningE2", "z", 18, 9.8)]:
        out += window(name, along, c, b0, b0 + L.WIN_W, G + L.WIN_SILL, L.EXT)
    out += window("KitchenWindowJump", "x", 12, JUMP_WINDOW[0], JUMP_WINDOW[1], G + L.WIN_SILL, L.EXT,
                  jump_name="Window")
    out.append(box("Win_PantryPane", (6.03, G + 1.45, 11.995), (6.97, G + 2.05, 12.005), "glass"))
    return out


def furniture():
    f = []
    # hall
    f.append(rug("Hall_Runner", 8.6, 0.8, 9.9, 11.2, G))
    f.append(prop("Hall_Clock", "clock", "furniture_wood", (8.25, G, 5.6), 90))
    f.append(prop("Table2", "table", "furniture_wood", (10.15, G, 8.0), 270, scale=(0.5, 1, 0.45), static=False, carve=True))
    f.append(candle("LjusstakeHall", 10.15, G + 0.75, 7.85, static=False))
    f.append(candle("LjusstakeHall2", 10.15, G + 0.75, 8.15, static=False))
    f.append(obj("Galge", (10.25, G + 0.9, 0.6), scale=(0.06, 0.9, 0.06), static=False,
                 components=[{"type": "MeshRenderer", "mesh": "Cylinder", "material": "furniture_wood"},
                             {"type": "BoxCollider"}]))
    f.append(prop("Box", "crate", "furniture_light", (9.95, G, 11.3), 10, scale=(0.7, 0.7, 0.7), static=False, carve=True))
    f.append(painting("Tavla1", 8.08, G + 1.6, 1.8, 90, static=False))
    f.append(painting("Tavla2", 10.42, G + 1.6, 4.1, 270, static=False))
    f.append(painting("Hall_Painting", 8.08, G + 1.6, 9.9, 90))
    f.append(ceiling_lamp("Hall_Lamp1", 9.25, G, 2.8))
    f.append(ceiling_lamp("Hall_Lamp2", 9.25, G, 9.4))
    # living room: fireplace on the garage wall, sofa facing it
    f.append(box("Living_Hearth", (0.15, G, 2.1), (0.8, G + 1.1, 3.9), "brick"))
    f.append(box("Living_Chimney", (0.15, G + 1.1, 2.35), (0.55, H, 3.65), "brick"))
    f.append(box("Living_Firebox", (0.8, G + 0.1, 2.6), (0.81, G + 0.8, 3.4), "soot", collider=False))
    f.append(prop("Living_Sofa", "sofa", "fabric_sofa", (3.5, G, 3.0), 270))
    f.append(prop("Living_Armchair1", "chair", "furniture_wood", (1.9, G, 1.3), 315))
    f.append(prop("Living_Armchair2", "chair", "furniture_wood", (1.9, G, 4.7), 225))
    f.append(prop("Table1", "table", "furniture_wood", (2.5, G, 3.0), 90, scale=(0.7, 0.6, 0.7), static=False, carve=True))
    f.append(prop("Living_Piano", "piano", "furniture_wood", (7.6, G, 1.3), 270))
    for i, x in enumerate((4.3, 5.2)):
        f.append(prop("Living_Bookcase%d" % (i + 1), "bookcase", "furniture_wood", (x, G, 5.78), 180))
    f.append(prop("Bookshelf", "bookcase", "furniture_wood", (6.1, G, 5.78), 180, static=False))
    f.append(floor_lamp("Lamp1", 7.4, G, 5.4, static=False))
    f.append(rug("Living_Rug", 1.5, 1.5, 5.2, 4.5, G, "rug_brown"))
    f.append(painting("Tavla3", 0.56, G + 1.75, 3.0, 90, static=False))
    f.append(painting("Living_Painting", 7.0, G + 1.6, 0.16, 0))
    f.append(prop("Dulap1", "cupboard", "furniture_wood", (3.75, G, 0.37), 0))
    f.append(ceiling_lamp("Living_Lamp", 4.0, G, 3.0, intensity=0.9))
    # kitchen
    for i, z in enumerate((6.8, 8.0, 9.2)):
        f.append(prop("Cabinet%d" % (i + 1), "kitchen_counter", "furniture_light", (4.62, G, z), 270))
    f.append(prop("Cabinet4", "kitchen_counter", "furniture_light", (4.3, G, 11.62), 180))
    for i, z in enumerate((7.4, 8.6)):
        f.append(prop("Cabinet%d" % (i + 5), "cupboard", "furniture_light", (4.76, G + 1.45, z), 270,
                      scale=(1, 0.45, 1)))
    f.append(prop("Fridge", "fridge", "porcelain", (0.48, G, 8.6), 90))
    f.append(prop("Kitchen_Table", "table", "furniture_wood", (2.4, G, 7.9), 90))
    f.append(prop("Kitchen_Chair1", "chair", "furniture_wood", (1.75, G, 7.9), 90))
    f.append(prop("Chair", "chair", "furniture_wood", (3.05, G, 7.9), 270, static=False, carve=True))
    f.append(candle("Kitchen_Candle", 2.4, G + 0.75, 7.9))
    # loose things the player knocks over
    f.append(falling_prop("Kitchen_Bottle1", "Cylinder", "porcelain", (2.2, G + 0.87, 7.6), (0.08, 0.24, 0.08)))
    f.append(falling_prop("Kitchen_Bottle2", "Cylinder", "porcelain", (2.6, G + 0.87, 8.25), (0.08, 0.24, 0.08)))
    f.append(falling_prop("Kitchen_Box", "Cube", "furniture_light", (1.2, G + 0.15, 9.3), (0.3, 0.3, 0.3)))
    f.append(ceiling_lamp("Kitchen_Lamp", 3.2, G, 8.4))
    # pantry
    for i, z in enumerate((9.8, 10.9)):
        f.append(prop("Pantry_Shelf%d" % (i + 1), "shelf", "furniture_light", (7.73, G, z), 270))
    f.append(prop("Pantry_Barrel", "barrel", "furniture_wood", (5.55, G, 11.45)))
    f.append(prop("Pantry_Crate", "crate", "furniture_light", (6.3, G, 11.5), 8))
    # bathroom
    f.append(prop("BathGF_Tub", "bathtub", "porcelain", (5.55, G, 7.55), 0))
    f.append(prop("BathGF_Toilet", "toilet", "porcelain", (7.62, G, 8.55), 270))
    f.append(prop("BathGF_Sink", "cupboard", "porcelain", (6.7, G, 6.3), 0, scale=(0.7, 0.5, 1)))
    # Grandpa's room: he naps on the sofa
    f.append(prop("GrandpaSofa", "sofa", "fabric_sofa", (17.4, G, 2.5), 270))
    f.append(prop("Grandpa_Bookcase", "bookcase", "furniture_wood", (11.4, G, 4.78), 180))
    f.append(prop("Dulap2", "cupboard", "furniture_wood", (12.5, G, 4.72), 180))
    f.append(drawer_chest("Grandpa_Drawers", "furniture_wood", (14.5, G, 0.4), 0, ("Drawer4", "Drawer5", "Drawer6")))
    f.append(prop("Grandpa_Table", "table", "furniture_wood", (13.8, G, 2.6), 0, scale=(0.6, 1, 0.7)))
    f.append(falling_prop("Grandpa_Vase", "Cylinder", "porcelain", (13.8, G + 0.9, 2.6), (0.18, 0.3, 0.18)))
    f.append(prop("Grandpa_Chair", "chair", "furniture_wood", (13.8, G, 1.9), 0))
    f.append(floor_lamp("Lamp2", 17.5, G, 0.6, static=False))
    f.append(rug("Grandpa_Rug", 14.4, 1.2, 16.9, 3.8, G))
    f.append(painting("Tavla4", 14.5, G + 1.6, 4.92, 180, static=False))
    # dining room
    for i, z in enumerate((7.9, 9.1)):
        f.append(prop("Dining_Table%d" % (i + 1), "table", "furniture_wood", (15.5, G, z), 90))
    for i, z in enumerate((7.6, 8.5, 9.4)):
        f.append(prop("Dining_ChairW%d" % i, "chair", "furniture_wood", (14.8, G, z), 90))
        f.append(prop("Dining_ChairE%d" % i, "chair", "furniture_wood", (16.2, G, z), 270))
    f.append(candle("Dining_Candle1", 15.5, G + 0.75, 8.0))
    f.append(candle("Dining_Candle2", 15.5, G + 0.75, 9.0))
    f.append(prop("Dining_Vitrine", "cupboard", "furniture_wood", (14.2, G, 11.72), 180))
    f.append(prop("Dulap3", "cupboard", "furniture_wood", (17.72, G, 5.9), 270))
    f.append(rug("Dining_Rug", 14.5, 6.6, 16.5, 10.4, G))
    f.append(painting("Dining_Painting", 17.92, G + 1.6, 11.35, 270))
    f.append(ceiling_lamp("Dining_Lamp", 15.5, G, 8.5))
    # under the stairs
    f.append(prop("UnderStairs_Crate1", "crate", "furniture_light", (11.1, G, 11.5), 20))
    f.append(prop("UnderStairs_Crate2", "crate", "furniture_light", (12.4, G, 11.45), 3))
    f.append(prop("UnderStairs_Shelf", "shelf", "furniture_light", (11.1, G, 9.6), 90, scale=(1, 0.8, 1)))
    return f


def outside():
    """Steps, plinth and the porch lamp around the ground floor."""
    o = []
    o.append(box("Porch_Back", (8.3, Y - 0.3, 12.15), (10.2, Y + 0.15, 13.1), "wood_floor_dark", tag="golv"))
    o.append(box("Porch_BackRoof", (8.1, H - 0.05, 12.15), (10.4, H + 0.05, 13.3), "roof"))
    o.append(ceiling_lamp("Porch_Lamp", 9.25, H - 0.05 - L.ROOM_HEIGHT, 12.8, intensity=0.8, reach=7))
    o.append(box("Porch_Front", (8.3, Y - 0.3, -1.0), (10.2, Y + 0.15, -0.15), "stone_wall", tag="golv"))
    # the stone plinth below the facade
    o.append(box("Plinth_S", (-0.15, Y - 0.3, -0.2), (18.15, G, -0.15), "stone_wall", collider=False))
    o.append(box("Plinth_N", (-0.15, Y - 0.3, 12.15), (18.15, G, 12.2), "stone_wall", collider=False))
    o.append(box("Plinth_E", (18.15, Y - 0.3, -0.2), (18.2, G, 12.2), "stone_wall", collider=False))
    o.append(box("Plinth_W", (-0.2, Y - 0.3, 8.15), (-0.15, G, 12.2), "stone_wall", collider=False))
    return o


def stairs_up_and_down():
    s = stairs("Stair_GroundUp", "z", (10.57, 11.68), 6.2, +1, G, U, L.STAIR_STEPS, L.STAIR_RUN, "wood_floor_dark")
    s += stairs("Stair_CellarDown", "z", (11.82, 13.03), 10.7, -1, C, G, L.STAIR_STEPS, L.STAIR_RUN,
                "wood_floor_dark")
    return s


def bonnet():
    """The bonnet, hinged at the windscreen: the door ray lifts it ("Motorhuv",
    as far as the rust lets it, clear of the engine bay's parts) and Orvella
    shuts it as she passes. The first hit on the wall dents it and it falls
    off (`CarManager.MotorHuvDown`), which takes it out of play."""
    leaf = obj("Motorhuv", (0, 0.09, 0.5), scale=(1.5, 0.04, 1.1), static=False, components=[
        renderer("Cube", material_for("car_paint")), {"type": "BoxCollider"},
        {"type": "Rigidbody", "isKinematic": True, "mass": 8},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "volume": 0.8},
        {"type": "AnimatedStuff", "ClosedName": "Motorhuv", "OpenName": "Motorhuv2",
         "AnimatedObject": {"ref": "#CarBonnetHolder"}, "OpenAnimation": "MotorhuvOpen",
         "CloseAnimation": "MotorhuvClose", "Audio": {"ref": "#CarBonnet"},
         "OpenSound": "door_open", "CloseSound": "door_close"}])
    leaf["id"] = "CarBonnet"
    leaf["layer"] = "Non-Ground"
    holder = obj("Bonnet", (0, 0.93, 0.85), static=False, children=[obj("Hinge", static=False, children=[leaf])],
                 components=[{"type": "Animation", "playAutomatically": False,
                              "clips": ["car/MotorhuvOpen", "car/MotorhuvClose"]}])
    holder["id"] = "CarBonnetHolder"
    return holder


def car_door(name, x):
    """A rusted front door that comes off when pulled (the door ray's
    "CarDoorInteract": it stops being held and falls)."""
    return obj(name, (x, 0.64, 0.4), static=False, children=[
        obj("CarDoorInteract", scale=(0.03, 0.56, 0.9), static=False, components=[
            renderer("Cube", material_for("car_paint")), {"type": "BoxCollider"},
            {"type": "Rigidbody", "isKinematic": True, "mass": 15},
            {"type": "AudioSource", "clip": "door_open", "playOnAwake": False, "spatialBlend": 1, "volume": 0.8}])])


def car():
    """The car, nose to the wall it breaks through (its front is its own +z),
    with its drives, the bonnet that dents and falls, the key in the
    ignition, its sounds, and the volume that knocks out an enemy it hits."""
    def sound(name, clip, loop=False, active=True):
        return obj(name, (0, 0.8, 0), static=False, active=active, components=[
            {"type": "AudioSource", "clip": clip, "playOnAwake": not active, "loop": loop, "spatialBlend": 1}])
    children = [
        obj("CarHitTrigger", (0, 0.7, 0), static=False, active=False, components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 1.4, 4.6]}, {"type": "HitCarLogic"}]),
        bonnet(),
        car_door("CarDoorL", 0.82),
        car_door("CarDoorR", -0.82),
        obj("CrashMotorHuv", (0, 1.08, 1.75), rotation=(14, 0, 0), scale=(1.55, 0.06, 0.45), static=False,
            active=False, components=[renderer("Cube", material_for("car_paint"))]),
        obj("KeyInserted", (-0.35, 0.98, 0.45), rotation=(0, 90, 0), static=False, active=False,
            components=[renderer("key", material_for("metal"))]),
        sound("EngineStartSound", "car_engine_start", active=False),
        sound("EngineWave", "car_engine_loop", loop=True, active=False),
        sound("CarReverseSound", "car_engine_loop"),
        sound("CarForwardSound", "car_engine_loop"),
        sound("EngineOffBacked", "thud"),
        sound("FrontDamageWall", "car_crash"),
    ]
    c = prop("RustyCar", "car", "car_paint", (-3.0, Y, 4.3), 180, static=False, children=children, collider=False)
    # The body to the bonnet's height and the cabin behind it: the bonnet and
    # the doors, which the door ray works, lie outside both.
    c["components"] += [{"type": "BoxCollider", "center": [0, 0.4, 0], "size": [1.6, 0.8, 4.0]},
                        {"type": "BoxCollider", "center": [0, 1.125, -0.55], "size": [1.6, 0.65, 2.8]}]
    c["components"].append({"type": "Animation", "playAutomatically": False,
                            "clips": ["car/CarReverse", "car/CarReverse2", "car/CarForward", "car/CarEscape"]})
    return c

