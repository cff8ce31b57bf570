"""The small props that work: the scale in the workshop with its display, lamp
and hatch, the guillotine with its blade and cutting area, the boarded hatch
at the foot of the spider-cellar flight, the target plate of the steel door,
the air vent in the boiler room, the secret door with its button, the plank's
place over the broken attic floor, the blades of the attic fan and the water
surfaces of the well and the changing room's tub.

Everything lies in the template HouseProps, at world positions like the rest
of the house; references inside it are paths from its root. What the puzzle
state adds to these props (the use targets, the guillotine's lever work) is
not made here. The props are described in docs/puzzles.md.
"""
from geom import obj, renderer, vec
from materials import material_for
import layout as L

C, U, A, S, Y = L.CELLAR, L.UPPER, L.ATTIC, L.SPIDER, L.YARD


def trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "center": vec(center), "size": vec(size)}


def solid(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "center": vec(center), "size": vec(size)}


def source(clip=None, play=False, loop=False, volume=0.9):
    s = {"type": "AudioSource", "playOnAwake": play, "spatialBlend": 1, "volume": volume}
    if clip:
        s["clip"] = clip
    if loop:
        s["loop"] = True
    return s


def clips(*names):
    return {"type": "Animation", "playAutomatically": False, "clips": ["props/" + n for n in names]}


def piece(name, pos, mesh, material, *, scale=None, rotation=None, components=(), children=None, active=True,
          static=False):
    """A prop's part. Fixed ones are static (batched, and baked into the
    navigation mesh so that the house enemies walk round them); what moves,
    shows, hides or changes colour is not."""
    comps = [renderer(mesh, material_for(material))] + list(components)
    return obj(name, pos, rotation=rotation, scale=scale, components=comps, static=static, children=children,
               active=active)


# ---- the scale ----

SCALE_AT = (10.8, C, 3.6)  # WeightPlateSpot; the display at its back, against the east wall
DIGITS = 4
DIGIT_W, DIGIT_H, STROKE = 0.045, 0.09, 0.01
# segment: (centre x, centre y, horizontal) in the cell, "A".."G" and the point
SEGMENTS = {
    "A": (0, DIGIT_H / 2, True), "B": (DIGIT_W / 2, DIGIT_H / 4, False), "C": (DIGIT_W / 2, -DIGIT_H / 4, False),
    "D": (0, -DIGIT_H / 2, True), "E": (-DIGIT_W / 2, -DIGIT_H / 4, False), "F": (-DIGIT_W / 2, DIGIT_H / 4, False),
    "G": (0, 0, True),
}


# Seen from the front of a face that looks along +z, right is -x: every x of
# the display's face is mirrored by RIGHT.
RIGHT = -1


def digit_cell(i):
    x = RIGHT * ((i - (DIGITS - 1) / 2) * 0.07 - 0.045)
    segs = []
    for name, (sx, sy, flat) in SEGMENTS.items():
        size = (DIGIT_W, STROKE, 0.004) if flat else (STROKE, DIGIT_H / 2, 0.004)
        segs.append(piece(name, (RIGHT * sx, sy, 0), "Cube", "display_led", scale=size, active=False))
    segs.append(piece("DP", (RIGHT * (DIGIT_W / 2 + 0.012), -DIGIT_H / 2, 0), "Cube", "display_led",
                      scale=(STROKE, STROKE, 0.004), active=False))
    return obj("Digit%d" % i, (x, 0, 0.008), static=False, children=segs)


def scale_display():
    """The display's face on the scale's head: a dark pane, the digits and
    the letters "KG" painted beside them."""
    kids = [piece("Pane", (0, 0, 0.002), "Cube", "soot", scale=(0.38, 0.15, 0.004))]
    digits = obj("Digits", static=False, children=[digit_cell(i) for i in range(DIGITS)],
                 components=[{"type": "SegmentDisplay", "Source": {"ref": "CellarProps/WeightScale/Display"}}])
    kids.append(digits)
    # "KG" in strokes: K as an upright and two slants, G as an open ring
    kx, gx, h = 0.125, 0.165, 0.07
    strokes = [("K1", kx - 0.012, 0, (0.008, h), 0), ("K2", kx + 0.004, 0.016, (0.008, 0.045), -40),
               ("K3", kx + 0.004, -0.016, (0.008, 0.045), 40),
               ("G1", gx, h / 2 - 0.004, (0.03, 0.008), 0), ("G2", gx - 0.015, 0, (0.008, h), 0),
               ("G3", gx, -h / 2 + 0.004, (0.03, 0.008), 0), ("G4", gx + 0.015, -0.015, (0.008, 0.035), 0),
               ("G5", gx + 0.008, 0, (0.016, 0.008), 0)]
    for name, x, y, (w, hh), roll in strokes:
        kids.append(piece(name, (RIGHT * x, y, 0.008), "Cube", "display_led", scale=(w, hh, 0.004),
                          rotation=(0, 0, RIGHT * roll)))
    comps = [{"type": "Text", "text": "0.0 KG"}]
    return obj("Display", (0, 1.11, -0.295), static=False, components=comps, children=kids)


def weight_scale():
    plate = obj("WeightPlate", (0, 0.12, 0), static=False, components=[
        trigger((0.56, 0.6, 0.56), (0, 0.3, 0)), source(volume=0.7),
        {"type": "WeightController", "WeightFade": 2.5, "WeightUnlock": 5,
         "TextKG": {"ref": "CellarProps/WeightScale/Display"}, "Lamp": {"ref": "CellarProps/WeightScale/Lamp"},
         "AS": {"ref": "CellarProps/WeightScale/WeightPlate"}, "AddedWeight": "scale_add",
         "RemovedWeight": "scale_remove", "OpenDoor": {"ref": "CellarProps/ItemLucka"}}])
    lamp = piece("Lamp", (RIGHT * 0.14, 1.26, -0.36), "Sphere", "lamp_red", scale=(0.05, 0.05, 0.05))
    # The base's collider reaches well below the floor, so that a heavy item
    # thrown hard onto the plate is pushed back up out of it, not sideways.
    comps = [solid((0.62, 0.6, 0.62), (0, -0.18, 0)), solid((0.4, 1.22, 0.12), (0, 0.61, -0.36))]
    comps += [solid((0.02, 0.05, 0.6), (x, 0.145, 0)) for x in (-0.29, 0.29)]
    comps += [solid((0.56, 0.05, 0.02), (0, 0.145, z)) for z in (-0.29, 0.29)]
    return piece("WeightScale", SCALE_AT, "scale", "metal", rotation=(0, 270, 0), components=comps,
                 children=[plate, scale_display(), lamp], static=True)


def item_hatch():
    """The small wall cabinet whose hatch ("LockedLucka") the weight opens,
    on the workshop's east wall. The hatch hangs on the cabinet's north edge
    and swings out into the room."""
    x0, x1, z0, z1, y0, y1 = 11.34, 11.64, 1.0, 1.7, C + 0.5, C + 1.2
    t = 0.03
    body = []
    for name, lo, hi in [("Back", (x1 - t, y0, z0), (x1, y1, z1)), ("Top", (x0, y1 - t, z0), (x1, y1, z1)),
                         ("Bottom", (x0, y0, z0), (x1, y0 + t, z1)), ("SideS", (x0, y0, z0), (x1, y1, z0 + t)),
                         ("SideN", (x0, y0, z1 - t), (x1, y1, z1))]:
        centre = [(a + b) / 2 for a, b in zip(lo, hi)]
        size = [b - a for a, b in zip(lo, hi)]
        body.append(piece("ItemLuckaBox" + name, centre, "Cube", "metal_rust", scale=size, components=[solid((1, 1, 1))],
                          static=True))
    w, h = z1 - z0, y1 - y0
    leaf = piece("LockedLucka", (w / 2, h / 2, 0), "Cube", "metal", scale=(w, h, 0.02),
                 components=[solid((1, 1, 1)), source()])
    leaf["layer"] = "Non-Ground"
    holder = obj("ItemLucka", (x0 - 0.012, y0, z1), rotation=(0, 90, 0), static=False,
                 components=[clips("OpenItemLucka")], children=[obj("Hinge", static=False, children=[leaf])])
    return body + [holder]


# ---- the guillotine ----

GUILLOTINE_AT = (6.6, C, 1.0)  # GuillotineSpot, by the south wall, facing north across the workshop


def guillotine():
    """The guillotine_frame mesh: the platform, two posts, the stock with the
    neck at 0.45..0.62 and the lever on the right; the blade rests high
    between the posts until its clip drops it into the neck."""
    blade = piece("GiljotinKlinga", (0, 1.8, 0), "guillotine_blade", "metal",
                  components=[solid((0.6, 0.55, 0.05), (0, 0.275, 0))])
    cut = obj("CutArea", (0, 0.6, 0), static=False, components=[
        trigger((0.5, 0.3, 0.4)),
        {"type": "MelonCut", "Melon": {"ref": "CellarProps/Guillotine/MelonPlace"},
         "DeadMelon": {"ref": "CellarProps/Guillotine/MelonCutPieces"}, "Noice": {"template": "NoiseObject"},
         "CutArea": {"ref": "CellarProps/Guillotine/CutArea"}}])
    melon = piece("MelonPlace", (0, 0.42, 0.02), "melon", "leaves", rotation=(0, 90, 0), scale=(0.8, 0.8, 0.8),
                  active=False)
    halves = obj("MelonCutPieces", static=False, active=False, children=[
        piece("MelonHalf1", (-0.14, 0.12, 0.3), "melon_half", "leaves", rotation=(0, 30, 0)),
        piece("MelonHalf2", (0.16, 0.12, 0.34), "melon_half", "leaves", rotation=(0, 140, 0))])
    lever = obj("GiljotinSpak", (0.7, 1.28, 0.06), static=False, components=[solid((0.1, 0.6, 0.16))])
    comps = [solid((1.2, 0.12, 1.0), (0, 0.06, 0)), solid((0.12, 2.28, 0.12), (-0.36, 1.26, 0)),
             solid((0.12, 2.28, 0.12), (0.36, 1.26, 0)), solid((0.92, 0.15, 0.16), (0, 2.475, 0)),
             solid((0.6, 0.32, 0.1), (0, 0.54, 0)),
             {"type": "Animation", "playAutomatically": False, "clips": ["props/giljotinOn"]},
             {"type": "GuillotineAnim", "anim": {"ref": "CellarProps/Guillotine"},
              "Gj": {"ref": "CellarProps/Guillotine/GiljotinKlinga"}, "SoundGuillotine": "blade_chop",
              "CutArea": {"ref": "CellarProps/Guillotine/CutArea"}, "NoiseOBJ": {"template": "NoiseObject"}}]
    return piece("Guillotine", GUILLOTINE_AT, "guillotine_frame", "furniture_wood", components=comps,
                 children=[blade, cut, melon, halves, lever], static=True)


# ---- the target plate of the steel door, and the air vent ----

def target_plate():
    """On the storage side of the electric room's wall, beside the steel door;
    it hangs from a hinge at its top."""
    plate = piece("SkjutplattaCollider", (0, -0.16, 0.015), "target_plate", "rug_red", components=[
        solid((0.3, 0.3, 0.03)), trigger((0.4, 0.4, 0.3)), source(volume=1.0),
        {"type": "StealDoorHit", "Unlocked": "lock_open", "Target": {"ref": "CellarProps/Skjutplatta"},
         "Handle": {"ref": "House/HouseCellar/CellarDoors/Door_Electric/Hinge/StealDoorLocked/Handle"},
         "StealDoor": {"ref": "House/HouseCellar/CellarDoors/Door_Electric/Hinge/StealDoorLocked"}}])
    return obj("Skjutplatta", (16.9, C + 1.75, 3.61), static=False, components=[clips("skjutPlatta")],
               children=[obj("Plate", static=False, children=[plate])])


def air_vent():
    """High on the boiler room's east wall, over the way between the boiler
    and the door."""
    rotor = piece("Vent_Snurra", (0, 0.25, 0.02), "fan", "metal", scale=(0.4, 0.4, 0.4),
                  components=[solid((1.0, 1.0, 0.15))])
    sound = obj("VentSound", (0, 0.25, 0), static=False, active=False, components=[source("vent_rattle", play=True)])
    vent = obj("Vent", (11.64, C + 1.75, 8.5), rotation=(0, 270, 0), static=False, components=[clips("VentSnurra")],
               children=[piece("VentFrame", (0, 0, 0), "vent_frame", "metal_rust"), rotor, sound])
    push = obj("VentSnurraTrigger", (11.1, C + 1.0, 8.75), static=False, components=[
        trigger((1.0, 2.0, 1.2)),
        {"type": "VentTriggerPush", "Vent": {"ref": "CellarProps/Vent"}, "SoundVent": {"ref": "CellarProps/Vent/VentSound"}}])
    return [vent, push]


def tub_water():
    """The water standing in the changing room's tub (the barrel by its wall)."""
    return water("TubWater", (0.5, C + 0.5, 8.9), (0.4, 0.004, 0.4), 0.3)


def water(name, pos, size, reach):
    """A round water surface that flows, with a trigger `reach` deep above it."""
    tall = reach / size[1]
    return piece(name, pos, "Cylinder", "water_surface", scale=size, components=[
        trigger((1, tall, 1), (0, tall / 2, 0)), {"type": "Water", "WaterSplash_": "splash"}])


def cellar():
    return [weight_scale()] + item_hatch() + [guillotine(), target_plate()] + air_vent() + [tub_water()]


# ---- the boarded hatch of the spider cellar ----

def kick_hatch():
    """Boards across the foot of the flight from the cellar's hatch, on the
    antechamber's side. Walked into from either side, the board is kicked
    aside along the wall (east, 2 m) and the planks nailed over it fly off."""
    # The board's own point (where the kick comes from) lies behind it, in
    # the flight, so that the planks are knocked off into the antechamber.
    x, z, back = 3.55, 16.72, 0.52
    board = obj("KickHatch", (x, S + 1.1, z - back), static=False, components=[
        solid((1.1, 2.2, 0.05), (0, 0, back)), trigger((1.1, 2.2, 1.6), (0, 0, back)),
        {"type": "Rigidbody", "mass": 5, "isKinematic": True, "useGravity": False, "freezeRotation": True},
        source(volume=1.0),
        {"type": "KickHatch", "KickSound": "hatch_kick", "MoveLimit": 2, "MoveSpeed": 2,
         "Trigger": {"ref": "SpiderCellarProps/HatchSplinters"}}],
        children=[piece("Board", (0, 0, back), "Cube", "furniture_wood", scale=(1.1, 2.2, 0.05))])
    planks = [piece("HatchSpiderCellar", (x, S + y, z + 0.055), "Cube", "bark", scale=(1.3, 0.12, 0.03),
                    rotation=(0, 0, roll), components=[solid((1, 1, 1)), {"type": "Rigidbody", "mass": 1, "isKinematic": True}])
              for y, roll in ((0.7, 18), (1.6, -14))]
    splinters = obj("HatchSplinters", (x, S, 17.4), static=False, active=False, children=[
        piece("Splinter%d" % i, (dx, 0.01, dz), "Cube", "bark", scale=(0.25, 0.02, 0.04), rotation=(0, yaw, 0))
        for i, (dx, dz, yaw) in enumerate([(-0.3, 0.1, 20), (0.2, -0.1, 75), (0.4, 0.3, 130), (-0.1, 0.45, 160)])])
    return [board] + planks + [splinters]


# ---- the upper floor: the secret door and its button ----

def secret_door():
    """The bookcase between the study and the secret room (x = 14, z 2.0..3.1),
    hinged at its south end; it swings into the secret room. The button is on
    the study's east wall, and "TriggerPushDoor" is the space in front of the
    bookcase on the study side."""
    leaf = piece("Door_Secret", (0.55, 0, 0), "bookcase", "furniture_wood", scale=(1.1 / 0.9, 2.2 / 2.0, 1),
                 components=[solid((0.9, 2.0, 0.3), (0, 1.0, 0))])
    door = obj("SecretDoor", (14.0, U, 2.0), rotation=(0, 270, 0), static=False,
               components=[clips("SecretDoorOpenLittle", "SecretDoorOpen")],
               children=[obj("Hinge", static=False, children=[leaf])])
    push = obj("TriggerPushDoor", (13.45, U + 1.0, 2.55), static=False, components=[
        trigger((0.8, 2.0, 1.1)), {"type": "PushSecretDoorTrigger", "PushDoor": {"ref": "UpperProps/SecretDoor"}}])
    button = obj("SecretButton", (13.925, U + 1.2, 1.4), rotation=(0, 270, 0), static=False,
                 components=[clips("secretDoorButton")], children=[
                     piece("ButtonPlate", (0, 0, 0), "Cube", "metal", scale=(0.12, 0.12, 0.01)),
                     piece("ButtonSecretDoor", (0, 0, 0), "Cube", "rug_red", scale=(0.06, 0.06, 0.04),
                           components=[solid((1, 1, 1))])])
    return [door, push, button]


# ---- the attic: the plank's place and the fan ----

def attic():
    # the plank's place across the broken floor, from the top of the attic
    # flight to the spider's corner, where its loose boards lie
    highlight = piece("_Highlight-Plank", (13.95, A + 0.02, 5.7), "Cube", "highlight", scale=(1.9, 0.04, 0.26),
                      components=[solid((1, 1, 1))], active=False)
    place = obj("PlankPlacement", (12.5, A + 1.0, 5.7), static=False, components=[
        trigger((1.2, 2.0, 1.0)), {"type": "PlankPlacementTrigger", "Highlight": {"ref": "AtticProps/_Highlight-Plank"}}])
    # in front of the fan's blades in the east gable ("Fan", hub at 17.95, 21.5, 7.3)
    fan = obj("FanCollider", (17.86, A + 2.0, 7.3), static=False, components=[
        solid((0.1, 1.0, 1.0)), {"type": "FanCollider", "Interactable": True, "HurtSound": "fan_hit"}])
    return [highlight, place, fan]


def yard():
    # inside the well's ring, just under its rim
    return [water("WellWater", (4.0, Y + 0.74, 23.0), (1.1, 0.005, 1.1), 0.4)]


def template():
    return obj("HouseProps", static=False, children=[
        obj("CellarProps", static=False, children=cellar()),
        obj("SpiderCellarProps", static=False, children=kick_hatch()),
        obj("UpperProps", static=False, children=secret_door()),
        obj("AtticProps", static=False, children=attic()),
        obj("YardProps", static=False, children=yard()),
    ])
