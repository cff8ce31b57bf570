"""The upper floor (floor top 16.60): the bedrooms, where the player wakes up.

Rooms, on wall centre lines:
  Bedroom2 0..5 x 0..5.5, Nursery 5..8 x 0..5.5, WestCorridor 0..8 x 5.5..7,
  Bedroom1 0..5 x 7..12 (the player's bed), BathroomUF 5..8 x 7..9.5,
  WalkInCloset 5..8 x 9.5..12, UpperHall 8..10.5 x 0..12, Study 10.5..14 x 0..5,
  SecretRoom 14..18 x 0..5 (behind the secret door), LinenCloset 10.5..13.1 x 5..6.2,
  UpperLanding 10.5..13.1 x 10.7..12, Bedroom3 13.1..18 x 5..12.
The flight from the ground floor arrives in 10.5..11.75 x 6.2..10.7 (open);
the attic flight climbs from the landing over 11.75..13.1 x 10.7 -> 6.2,
behind the attic door.
"""
from geom import partition, facade, stairs
from props import prop, doorway, window, ceiling_lamp, floor_lamp, candle, rug, painting, drawer_chest
from rooms import Room
from common import door, arch, win
import layout as L

U, A = L.UPPER, L.ATTIC
H = L.ceiling(U)
T = L.INT
ATTIC_DOOR_H = L.ROOM_HEIGHT  # the attic door's doorway, up to the ceiling over the foot of its flight

ROOMS = [
    Room("Bedroom2", [(0, 0, 5, 5.5)], "wood_floor"),
    Room("Nursery", [(5, 0, 8, 5.5)], "wood_floor"),
    Room("WestCorridor", [(0, 5.5, 8, 7)], "wood_floor_dark"),
    Room("Bedroom1", [(0, 7, 5, 12)], "wood_floor"),
    Room("BathroomUF", [(5, 7, 8, 9.5)], "tiles"),
    Room("WalkInCloset", [(5, 9.5, 8, 12)], "wood_floor_dark", ceiling="wood_wall"),
    Room("UpperHall", [(8, 0, 10.5, 12)], "wood_floor_dark",
         patches=[((8, 3.0, 10.5, 5.0), "wood_floor_dark", "Noice")]),  # the creaking stretch
    Room("Study", [(10.5, 0, 14, 5)], "wood_floor"),
    Room("SecretRoom", [(14, 0, 18, 5)], "wood_floor_dark", ceiling="wood_wall"),
    Room("LinenCloset", [(10.5, 5, 13.1, 6.2)], "wood_floor_dark", ceiling="wood_wall"),
    Room("StairUpHole", [(10.5, 6.2, 11.75, 10.7)], None, ceiling="wood_wall"),
    Room("AtticStairFoot", [(11.75, 6.2, 13.1, 10.7)], "wood_floor_dark", ceiling="wood_wall"),
    Room("UpperLanding", [(10.5, 10.7, 13.1, 12)], "wood_floor_dark"),
    Room("Bedroom3", [(13.1, 5, 18, 12)], "wood_floor"),
]


def walls():
    w = []
    w += facade("UF_WallS", "x", 0, -1, L.EXT, 0, 18, U, H, "siding",
                [(0, 5, "wall_green"), (5, 8, "wall_nursery"), (8, 10.5, "wall_old"), (10.5, 14, "wall_old"),
                 (14, 18, "wood_wall")],
                [win(U, 2.0), win(U, 6.0), win(U, 8.75), win(U, 11.7)], outer_y0=U - L.SLAB)
    w += facade("UF_WallN", "x", 12, +1, L.EXT, 0, 18, U, H, "siding",
                [(0, 5, "wall_green"), (5, 8, "wood_wall"), (8, 10.5, "wall_old"), (10.5, 13.1, "wood_wall"),
                 (13.1, 18, "wall_green")],
                [win(U, 2.0), win(U, 8.75), win(U, 15.0)], outer_y0=U - L.SLAB)
    w += facade("UF_WallW", "z", 0, -1, L.EXT, 0, 12, U, H, "siding",
                [(0, 5.5, "wall_green"), (5.5, 7, "wall_old"), (7, 12, "wall_green")],
                [win(U, 2.2), win(U, 9.0)], outer_y0=U - L.SLAB)
    w += facade("UF_WallE", "z", 18, +1, L.EXT, 0, 12, U, H, "siding",
                [(0, 5, "wood_wall"), (5, 12, "wall_green")], [win(U, 8.0)], outer_y0=U - L.SLAB)

    w += partition("UF_Bed2N", "x", 5.5, T, 0, 5, U, H, "wall_green", "wall_old", [door(U, 3.6)])
    w += partition("UF_NurseryN", "x", 5.5, T, 5, 8, U, H, "wall_nursery", "wall_old", [door(U, 6.0)])
    w += partition("UF_Bed2E", "z", 5, T, 0, 5.5, U, H, "wall_green", "wall_nursery")
    w += partition("UF_Bed1S", "x", 7, T, 0, 5, U, H, "wall_old", "wall_green", [door(U, 3.6)])
    w += partition("UF_BathS", "x", 7, T, 5, 8, U, H, "wall_old", "tiles", [door(U, 6.2)])
    w += partition("UF_Bed1E0", "z", 5, T, 7, 9.5, U, H, "wall_green", "tiles")
    w += partition("UF_Bed1E1", "z", 5, T, 9.5, 12, U, H, "wall_green", "wood_wall", [door(U, 10.4)])
    w += partition("UF_BathN", "x", 9.5, T, 5, 8, U, H, "tiles", "wood_wall")
    w += partition("UF_HallW0", "z", 8, T, 0, 5.5, U, H, "wall_nursery", "wall_old")
    w += partition("UF_HallW1", "z", 8, T, 5.5, 7, U, H, "wall_old", "wall_old", [arch(U, 5.6, 6.9)])
    w += partition("UF_HallW2", "z", 8, T, 7, 9.5, U, H, "tiles", "wall_old")
    w += partition("UF_HallW3", "z", 8, T, 9.5, 12, U, H, "wood_wall", "wall_old", [arch(U, 10.4, 11.5)])
    w += partition("UF_HallE0", "z", 10.5, T, 0, 5, U, H, "wall_old", "wall_old", [door(U, 2.0)])
    w += partition("UF_HallE1", "z", 10.5, T, 5, 6.2, U, H, "wall_old", "wood_wall", [arch(U, 5.15, 6.15, 2.2)])
    w += partition("UF_HallE2", "z", 10.5, T, 6.2, 10.7, U, H, "wall_old", "wood_wall")
    w += partition("UF_HallE3", "z", 10.5, T, 10.7, 12, U, H, "wall_old", "wood_wall", [arch(U, 10.8, 11.9)])
    w += partition("UF_StudyE", "z", 14, T, 0, 5, U, H, "wall_old", "wood_wall", [door(U, 2.0)])
    w += partition("UF_StudyN0", "x", 5, T, 10.5, 13.1, U, H, "wall_old", "wood_wall")
    w += partition("UF_StudyN1", "x", 5, T, 13.1, 14, U, H, "wall_old", "wall_green")
    w += partition("UF_SecretN", "x", 5, T, 14, 18, U, H, "wood_wall", "wall_green")
    w += partition("UF_LinenN", "x", 6.2, T, 10.5, 13.1, U, H, "wood_wall", "wood_wall")
    w += partition("UF_StairSplit", "z", 11.75, T, 6.2, 10.7, U, H, "wood_wall", "wood_wall")
    w += partition("UF_Bed3W0", "z", 13.1, T, 5, 10.7, U, H, "wood_wall", "wall_green")
    w += partition("UF_Bed3W1", "z", 13.1, T, 10.7, 12, U, H, "wood_wall", "wall_green", [door(U, 10.8)])
    # the attic door closes the foot of the attic flight; its first step lies
    # in the doorway, so the doorway has no lintel: a standing player lifted
    # onto the steps, going up or coming down, keeps their head clear
    w += partition("UF_AtticDoorWall", "x", 10.7, T, 11.75, 13.1, U, H, "wood_wall", "wood_wall",
                   [(11.88, 12.98, U, U + ATTIC_DOOR_H)])
    return w


def doors_and_windows():
    out = []
    out += doorway("Door_Bedroom2", "x", 5.5, 3.6, 4.7, U, T, swing=-1, leaf_name="Door2")
    out += doorway("Door_Nursery", "x", 5.5, 6.0, 7.1, U, T, swing=-1, leaf_name="Door4")
    out += doorway("Door_Bedroom1", "x", 7, 3.6, 4.7, U, T, swing=+1, leaf_name="Door1")
    out += doorway("Door_BathUF", "x", 7, 6.2, 7.3, U, T, swing=+1, leaf_name="Door5")
    out += doorway("Door_WalkIn", "z", 5, 10.4, 11.5, U, T, leaf=False)
    out += doorway("Door_Study", "z", 10.5, 2.0, 3.1, U, T, swing=+1, leaf_name="Door6")
    # the secret door's bookcase swings on its own hinge (smallprops.py)
    out += doorway("Door_Secret", "z", 14, 2.0, 3.1, U, T, leaf=False)
    out += doorway("Door_Bedroom3", "z", 13.1, 10.8, 11.9, U, T, swing=+1, leaf_name="Door3")
    out += doorway("Door_Attic", "x", 10.7, 11.88, 12.98, U, T, closed=True, collider=True, height=ATTIC_DOOR_H)
    for name, along, c, b0 in [("Win_Bed2S", "x", 0, 2.0), ("Win_NurseryS", "x", 0, 6.0),
                               ("Win_HallS", "x", 0, 8.75), ("Win_StudyS", "x", 0, 11.7),
                               ("Win_Bed1N", "x", 12, 2.0), ("Win_HallN", "x", 12, 8.75),
                               ("Win_Bed3N", "x", 12, 15.0), ("Win_Bed2W", "z", 0, 2.2),
                               ("Win_Bed1W", "z", 0, 9.0), ("Win_Bed3E", "z", 18, 8.0)]:
        out += window(name, along, c, b0, b0 + L.WIN_W, U + L.WIN_SILL, L.EXT)
    return out


def furniture():
    f = []
    # bedroom 1: the player's bed, where every day begins
    f.append(prop("Bed1", "bed", "fabric_bed", (1.2, U, 10.85), 180))
    f.append(prop("Closet1", "closet", "furniture_wood", (4.6, U, 8.4), 270))
    f.append(prop("Bed1_Drawers", "drawer_chest", "furniture_wood", (0.45, U, 8.0), 90))
    f.append(prop("Bed1_Desk", "table", "furniture_wood", (3.6, U, 11.5), 180, scale=(0.8, 1, 0.7)))
    f.append(prop("Bed1_Chair", "chair", "furniture_wood", (3.6, U, 10.95), 180))
    f.append(rug("Bed1_Rug", 1.9, 8.6, 4.0, 10.6, U))
    f.append(painting("Bed1_Painting", 0.16, U + 1.6, 10.9, 90))
    f.append(ceiling_lamp("Bed1_Lamp", 2.6, U, 9.5, intensity=0.8))
    # bedroom 2
    f.append(prop("Bed2", "bed", "fabric_bed", (1.15, U, 3.6), 90))
    f.append(drawer_chest("Bed2_Drawers", "furniture_wood", (3.3, U, 0.4), 0, ("Drawer1", "Drawer2", "Drawer3")))
    f.append(prop("Dulap4", "cupboard", "furniture_wood", (4.7, U, 1.4), 270))
    f.append(prop("Bed2_Chair", "chair", "furniture_wood", (4.5, U, 3.1), 250))
    f.append(rug("Bed2_Rug", 2.0, 1.4, 3.9, 4.3, U, "rug_brown"))
    f.append(painting("Tavla5", 0.16, U + 1.6, 1.2, 90, static=False))
    f.append(ceiling_lamp("Bed2_Lamp", 2.5, U, 2.8, intensity=0.8))
    # nursery
    f.append(prop("Crib", "crib", "furniture_light", (6.5, U, 0.85), 90))
    f.append(drawer_chest("Nursery_Drawers", "furniture_light", (7.6, U, 3.2), 270, ("Drawer7", "Drawer8")))
    f.append(prop("Nursery_Chair", "chair", "furniture_light", (5.5, U, 3.6), 120))
    f.append(prop("Nursery_Shelf", "shelf", "furniture_light", (5.3, U, 4.9), 90, scale=(0.8, 0.7, 1)))
    f.append(rug("Nursery_Rug", 5.6, 1.9, 7.3, 4.3, U, "rug_red"))
    f.append(painting("Nursery_Painting", 5.08, U + 1.5, 2.0, 90, size=0.7))
    f.append(ceiling_lamp("Nursery_Lamp", 6.5, U, 2.8, intensity=0.5, reach=4))
    # upstairs bathroom
    f.append(prop("BathUF_Tub", "bathtub", "porcelain", (6.5, U, 8.85), 90))
    f.append(prop("BathUF_Toilet", "toilet", "porcelain", (5.45, U, 7.6), 90))
    f.append(prop("BathUF_Sink", "cupboard", "porcelain", (7.7, U, 7.55), 270, scale=(0.7, 0.5, 1)))
    # walk-in closet
    f.append(prop("Closet3", "closet", "furniture_wood", (6.5, U, 11.6), 180))
    f.append(prop("WalkIn_Shelf", "shelf", "furniture_light", (7.73, U, 9.98), 270, scale=(0.8, 1, 1)))
    f.append(prop("WalkIn_Crate", "crate", "furniture_light", (5.45, U, 9.95), 15, scale=(0.7, 0.7, 0.7)))
    # upper hall and west corridor
    f.append(rug("UpperHall_Runner", 8.6, 0.7, 9.9, 11.3, U, "rug_red"))
    f.append(rug("WestCorridor_Runner", 0.6, 5.85, 7.8, 6.65, U, "rug_brown"))
    f.append(painting("UpperHall_Painting1", 10.42, U + 1.6, 8.5, 270))
    f.append(painting("UpperHall_Painting2", 8.08, U + 1.6, 3.9, 90))
    f.append(prop("UpperHall_Chest", "drawer_chest", "furniture_wood", (10.2, U, 7.0), 270, scale=(1, 0.8, 1)))
    f.append(candle("UpperHall_Candle", 10.2, U + 0.74, 7.0, lit=True))
    f.append(ceiling_lamp("UpperHall_Lamp", 9.25, U, 4.5, intensity=0.8))
    # study, with the button of the secret door
    f.append(prop("Study_Desk", "table", "furniture_wood", (12.0, U, 1.0), 0))
    f.append(prop("Study_Chair", "chair", "furniture_wood", (12.0, U, 1.7), 180))
    f.append(prop("Study_Bookcase1", "bookcase", "furniture_wood", (13.78, U, 4.1), 270))
    f.append(prop("Study_Bookcase2", "bookcase", "furniture_wood", (11.0, U, 4.78), 180))
    f.append(candle("Study_Candle", 12.3, U + 0.75, 0.8))
    f.append(ceiling_lamp("Study_Lamp", 12.2, U, 2.6, intensity=0.8))
    # the secret room: the weapon locker and the safe
    f.append(prop("Secret_Locker", "cupboard", "metal", (17.72, U, 2.5), 270))
    f.append(prop("Secret_Safe", "crate", "metal", (17.6, U, 4.4), 270, scale=(1, 1.2, 1)))
    f.append(prop("Secret_Table", "table", "furniture_wood", (15.6, U, 0.6), 0, scale=(0.8, 1, 0.6)))
    f.append(prop("Secret_Shelf", "shelf", "furniture_light", (14.4, U, 4.7), 180, scale=(0.7, 1, 1)))
    f.append(candle("Secret_Candle", 15.6, U + 0.75, 0.6, lit=True))
    # linen closet, a walk-in hiding place
    f.append(prop("Linen_Shelf", "shelf", "furniture_light", (12.7, U, 5.6), 270, scale=(0.9, 1, 1)))
    # bedroom 3 (the west part lies under the hole in the attic floor: keep it free)
    f.append(prop("Bed3", "bed", "fabric_bed", (16.85, U, 10.2), 270))
    f.append(prop("Closet2", "closet", "furniture_wood", (16.6, U, 5.4), 0))
    f.append(prop("Bed3_Drawers", "drawer_chest", "furniture_wood", (17.6, U, 7.4), 270))
    f.append(prop("Bed3_Chair", "chair", "furniture_wood", (15.2, U, 11.3), 160))
    f.append(floor_lamp("Lamp3", 17.5, U, 11.5, intensity=0.8, static=False))
    f.append(rug("Bed3_Rug", 15.0, 8.4, 16.3, 11.2, U, "rug_brown"))
    f.append(painting("Bed3_Painting", 13.17, U + 1.6, 9.9, 90))
    return f


def stairs_to_attic():
    return stairs("Stair_Attic", "z", (11.82, 13.03), 10.7, -1, U, A, L.STAIR_STEPS, L.STAIR_RUN, "wood_floor_dark")
