"""The traps of the cellar and its rats: the sauna (its door, the handle bar
that locks it from outside, the heater switch and the steam, the volume
inside and the noise mover), the prison cell (its barred door with the two
loose bars, the trigger that slams it, the watching camera's lamp), the
boarded arch between the workshop and the boiler room whose planks an enemy
walking through breaks, and the two rats.

Everything lies in the template HouseSauna at world positions; references
inside it are paths from its root. What lies outside the house (the player,
Orvella, the screen effects) the components find by name when they start. The clips it plays are written to
assets/clips/sauna/ and assets/clips/rat/. Described in docs/house.md.
"""
import json
import os

from geom import obj, renderer, vec
from materials import material_for
import layout as L

C = L.CELLAR
T = L.CELLAR_INT

SAUNA_DOOR = (1.4, 2.5)   # x range of the sauna doorway in its north wall (z = 4.5)
SAUNA_WALL = 4.5
PRISON_DOOR = (5.5, 6.5)  # x range of the cell's barred door in the corridor side (z = 9.5)
PRISON_WALL = 9.5
ARCH = (9.0, 10.1)        # the workshop's arch to the boiler room (z = 5.5), 2.2 high
ARCH_WALL = 5.5


def rot(path, keys):
    return {"path": path, "property": "localRotation",
            "keys": [{"time": t, "value": list(v)} for t, v in keys]}


def pos(path, keys):
    return {"path": path, "property": "localPosition",
            "keys": [{"time": t, "value": list(v)} for t, v in keys]}


HANDLE_UP, HANDLE_DOWN = (0, 0, -90), (0, 0, 0)
LEVER_OFF, LEVER_ON = (35, 0, 0), (-35, 0, 0)
PRISON_OPEN = (0, 90, 0)
RAT_BODY = (0, 0, 0)

CLIPS = {
    # the sauna door, its own rotation about the hinge (it opens into the changing room)
    "sauna/InnerdoorOpen_0": [rot("", [(0, (0, 0, 0)), (0.45, (0, -90, 0))])],
    "sauna/InnerdoorClose_0": [rot("", [(0, (0, -90, 0)), (0.45, (0, 0, 0))])],
    "sauna/InnerdoorLocked_0": [rot("", [(0, (0, 0, 0)), (0.07, (0, -2.5, 0)), (0.14, (0, 0, 0)),
                                         (0.24, (0, -2, 0)), (0.32, (0, 0, 0)), (0.45, (0, 0, 0))])],
    # the bar swings down across the door, and up beside it
    "sauna/BastuBomNer": [rot("", [(0, HANDLE_UP), (0.5, HANDLE_DOWN)])],
    "sauna/BastuBomUpp": [rot("", [(0, HANDLE_DOWN), (0.5, HANDLE_UP)])],
    "sauna/BastuSpakOn": [rot("Lever", [(0, LEVER_OFF), (0.2, LEVER_ON)])],
    "sauna/BastuSpakOff": [rot("Lever", [(0, LEVER_ON), (0.2, LEVER_OFF)])],
    # the cell door slams shut; rattled, it knocks in its frame; a loose bar wiggles
    "sauna/prisondoorClose": [rot("", [(0, PRISON_OPEN), (0.3, (0, -4, 0)), (0.38, (0, 0, 0))])],
    "sauna/prisondoorLocked": [rot("", [(0, (0, 0, 0)), (0.07, (0, -3, 0)), (0.14, (0, 0, 0)),
                                        (0.22, (0, -2, 0)), (0.3, (0, 0, 0))])],
    "sauna/sprintAnim": [rot("", [(0, (0, 0, 0)), (0.1, (0, 0, 6)), (0.2, (0, 0, -6)), (0.3, (0, 0, 0))])],
    # a rat sitting (breathing) and running (bobbing)
    "rat/Idle": [pos("Body", [(0, RAT_BODY), (0.6, (0, 0.008, 0)), (1.2, RAT_BODY)])],
    "rat/Run": [pos("Body", [(0, RAT_BODY), (0.06, (0, 0.025, 0)), (0.12, RAT_BODY)])],
}
LOOPED = {"rat/Idle", "rat/Run"}


def clips_component(*names):
    return {"type": "Animation", "playAutomatically": False, "clips": list(names)}


def source(clip=None, play=False, loop=False, volume=0.9):
    s = {"type": "AudioSource", "playOnAwake": play, "spatialBlend": 1, "volume": volume}
    if clip:
        s["clip"] = clip
    if loop:
        s["loop"] = True
    return s


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "center": vec(center), "size": vec(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def body(mass, kinematic=True):
    return {"type": "Rigidbody", "mass": mass, "isKinematic": kinematic}


def cube(name, position, size, family, **kw):
    return obj(name, position, scale=size, static=False,
               components=[renderer("Cube", material_for(family))] + kw.pop("components", []), **kw)


def volume(name, lo, hi, component, children=None):
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    return obj(name, centre, static=True, children=children,
               components=[box_collider(size, trigger=True), component])


# ---- the sauna ----

def sauna():
    x0, x1 = SAUNA_DOOR
    width = x1 - x0
    face = SAUNA_WALL + T / 2  # the changing room's side of the wall
    # The door turns about its hinge at x0; its collider, the navigation
    # obstacle that closes the doorway when it is barred with an enemy inside,
    # and the leaf reach across the doorway from there.
    door = obj("BastuDoor", (x0, C, SAUNA_WALL), static=False, components=[
        box_collider((width, L.DOOR_H - 0.05, 0.06), (width / 2, (L.DOOR_H - 0.05) / 2, 0)),
        {"type": "NavMeshObstacle", "center": vec((width / 2, 1.0, 0)), "size": vec((width, 2.0, 0.2))},
        clips_component("sauna/InnerdoorOpen_0", "sauna/InnerdoorClose_0", "sauna/InnerdoorLocked_0"),
        source()],
        children=[obj("Leaf", (width / 2, 0, 0), scale=(width / 0.9, (L.DOOR_H - 0.05) / 2.1, 1), static=False,
                      components=[renderer("door", material_for("furniture_wood"))])])
    # The bar hangs from a bracket right of the door; down, it lies across the
    # door on the changing room's side.
    handle = obj("BastuBom", (x1 + 0.15, C + 1.05, face + 0.06), rotation=HANDLE_UP, static=False, components=[
        box_collider((width + 0.3, 0.08, 0.06), (-(width + 0.3) / 2, 0, 0)),
        body(3), clips_component("sauna/BastuBomNer", "sauna/BastuBomUpp")],
        children=[cube("Bar", (-(width + 0.3) / 2, 0, 0), (width + 0.3, 0.07, 0.05), "furniture_wood")])
    bracket = cube("BastuBomBracket", (x1 + 0.15, C + 1.05, face + 0.02), (0.08, 0.12, 0.04), "metal")
    # The heater switch on the wall right of the bar, at eye height.
    switch = obj("BastuSpak", (x1 + 0.75, C + 1.6, face + 0.03), static=False, components=[
        renderer("Cube", material_for("metal")), box_collider((1, 1, 1.5)),
        clips_component("sauna/BastuSpakOn", "sauna/BastuSpakOff"), source("switch_click")],
        children=[obj("Lever", (0, 0, 0.5), rotation=LEVER_OFF, static=False, children=[
            cube("Knob", (0, 0.45, 0), (0.35, 0.8, 0.9), "lamp_red")])])
    switch["scale"] = [0.12, 0.18, 0.04]
    # The steam rises off the stove's stones and fills the room; its hiss
    # rises and falls with the heater (Sauna sets its volume).
    steam = obj("Steam", (3.5, C + 1.0, 3.8), rotation=(-90, 0, 0), static=False, components=[{
        "type": "ParticleSystem", "playOnAwake": False, "loop": True, "duration": 5, "emissionRate": 24,
        "lifetime": 6, "startSpeed": 0.4, "startSize": 1.6, "shapeAngle": 70, "gravityModifier": -0.01,
        "maxParticles": 200, "startColor": [0.85, 0.85, 0.88, 0.12]}])
    hiss = obj("SteamSound", (2.0, C + 1.8, 2.2), static=False,
               components=[source("sauna_steam", play=True, loop=True, volume=0)])
    sauna_obj = obj("Sauna", static=False, children=[door, handle, bracket, switch, steam, hiss], components=[{
        "type": "Sauna", "Door": {"ref": "Sauna/BastuDoor"},
        "Handle": {"ref": "Sauna/BastuBom"}, "Switch": {"ref": "Sauna/BastuSpak"},
        "SteamSauna": {"ref": "Sauna/Steam"}, "SaunaSteamSound": {"ref": "Sauna/SteamSound"},
        "Sdeath": {"ref": "SaunaInside"},
        "DoorOpen": "door_open", "DoorClose": "door_close", "DoorLocked": "door_locked_rattle",
        "SmashSound": "thud", "Handle1": "lock_open"}])
    inside = (0.1, C, 0.1), (3.9, C + 2.4, 4.4)
    places = "House/HouseMarkers/Places/"
    return [
        sauna_obj,
        volume("SaunaInside", *inside, {"type": "SaunaDeath", "Sauna": {"ref": "Sauna"}}),
        volume("SaunaNoiseFix", *inside, {"type": "SaunaNoiseFix", "Sdeath": {"ref": "SaunaInside"},
                                          "RespawnPoint": {"ref": places + "SaunaNoiseRespawn"},
                                          "RespawnPointNo": {"ref": places + "SaunaNoiseRespawnNo"}}),
    ]


# ---- the prison cell ----

def prison():
    x0, x1 = PRISON_DOOR
    width = x1 - x0
    bars = []
    for i, x in enumerate((0.3, 0.7)):
        # the two loose bars of the door's lower half, the ones an enemy smashes out
        bar = obj("Sprint1", (x * width, 0.65, 0.06), static=False, children=[
            cube("Bar", (0, 0, 0), (0.035, 1.0, 0.035), "metal_rust")], components=[
            box_collider((0.08, 1.0, 0.08)), body(1.5), clips_component("sauna/sprintAnim"),
            {"type": "SprintRemovesItself", "Sprint": {"ref": "#PrisonBar%d" % (i + 1)},
             "PCT": {"ref": "PrisonCellTrigger"}}])
        bar["id"] = "PrisonBar%d" % (i + 1)
        bars.append(bar)
    # The door stands open into the cell, turned about its hinge at x0, clear of the corridor.
    door = obj("prisonDoor", (x0, C, PRISON_WALL), rotation=PRISON_OPEN, static=False, components=[
        box_collider((width, 2.15, 0.06), (width / 2, 1.1, 0)), body(25),
        clips_component("sauna/prisondoorClose", "sauna/prisondoorLocked"), source(),
        {"type": "PrisondoorOrvella", "Sprint1": {"ref": "#PrisonBar1"}, "Sprint2": {"ref": "#PrisonBar2"},
         "PCT": {"ref": "PrisonCellTrigger"}}],
        children=[obj("Bars", (width / 2, 0, 0), scale=(width, 0.98, 1), static=False,
                      components=[renderer("cell_bars", material_for("metal"))])] + bars)
    # Heard when the door drops off its hinges.
    fallen = obj("PrisonDoorFallen", (x0 + width / 2, C + 0.2, PRISON_WALL), active=False, static=False,
                 components=[source("thud", play=True)])
    # The watching camera on the corridor wall, its lamp blinking while the player is shut in.
    cam_at = (8.1, C + 2.3, 11.9)
    camera = cube("PrisonCamera", cam_at, (0.14, 0.12, 0.24), "plastic_black", children=[
        obj("CamLamp", (0.0, 0.6, 0.45), scale=(0.3, 0.3, 0.15), static=False,
            components=[renderer("Cube", material_for("lamp_red"))])])
    camera["rotation"] = [20, 200, 0]
    trigger = volume("PrisonCellTrigger", (4.3, C, 5.8), (7.7, C + 2.0, 8.9), {
        "type": "PrisonCaptureTrigger", "PrisonDoor": {"ref": "PrisonDoor/prisonDoor"},
        "DoorClose": "door_close", "LockedSound": "door_locked_rattle", "Beep": "code_beep",
        "CollFall": {"ref": "PrisonDoor/PrisonDoorFallen"},
        "NoiseOBJ": {"template": "NoiseObject"}, "NoiseOBJ2": {"template": "NoiseObjectGrandpa"},
        "CamLamp": {"ref": "PrisonCamera/CamLamp"}})
    return [obj("PrisonDoor", static=False, children=[door, fallen]), camera, trigger]


# ---- the boarded arch ----

def boarded_arch():
    """Three planks nailed across the top of the arch and the wall over it,
    clear of the player's head: an enemy walking through knocks them down."""
    x0, x1 = ARCH
    mid = (x0 + x1) / 2
    planks = []
    for i, (y, tilt) in enumerate(((2.36, 15), (2.3, -15), (2.22, 3))):
        planks.append(obj("ArchPlank%d" % (i + 1), (mid, C + y, ARCH_WALL - T / 2 - 0.03), rotation=(0, 0, tilt),
                          static=False, components=[
                              renderer("Cube", material_for("furniture_wood")), box_collider((1, 1, 1)),
                              body(2), {"type": "PlankFall", "BreakSound": "hatch_kick"}]))
        planks[-1]["scale"] = [x1 - x0 + 0.3, 0.14, 0.03]
    kill = volume("PlankKill", (x0, C, ARCH_WALL - 0.6), (x1, C + 2.0, ARCH_WALL + 0.6), {
        "type": "OrvellaPlankKill", "P1": {"ref": "BoardedArch/ArchPlank1"},
        "P2": {"ref": "BoardedArch/ArchPlank2"}, "P3": {"ref": "BoardedArch/ArchPlank3"}})
    return [obj("BoardedArch", static=False, children=planks), kill]


# ---- the rats ----

RATS = [("Rat1", (16.8, C, 4.8), 120), ("Rat2", (3.0, C, 10.6), 250)]


def rat(name, at, yaw):
    return obj(name, at, rotation=(0, yaw, 0), static=False, components=[
        {"type": "NavMeshAgent", "speed": 0, "acceleration": 40, "angularSpeed": 720, "radius": 0.12,
         "height": 0.2, "stoppingDistance": 0.15},
        box_collider((0.35, 0.3, 0.55), (0, 0.15, 0), trigger=True),
        source(volume=0.8),
        clips_component("rat/Idle", "rat/Run"),
        {"type": "RatEnemy", "Agent": {"ref": name}, "Anim": {"ref": name}, "WaitingTimer": 9, "Radius": 2.5,
         "RatSound": "rat_bite", "RatDie": "rat_squeak", "NoiseOBJ": {"template": "NoiseObject"}}],
        children=[obj("Body", scale=(1.3, 1.3, 1.3), static=False,
                      components=[renderer("rat", material_for("rope"))])])


def template():
    return obj("HouseSauna", static=False, children=sauna() + prison() + boarded_arch()
               + [rat(*r) for r in RATS])


def write_clips(root):
    written = set()
    for name, curves in CLIPS.items():
        clip = {"curves": curves}
        if name in LOOPED:
            clip["wrapMode"] = "loop"
        path = os.path.join(root, "assets", "clips", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("// Generated by tools/housegen/sauna.py; edit the generator, not this file.\n")
            f.write(json.dumps(clip, indent=1) + "\n")
        written.add(path)
    for folder in ("sauna", "rat"):
        full = os.path.join(root, "assets", "clips", folder)
        for old in os.listdir(full):
            if os.path.join(full, old) not in written:
                os.remove(os.path.join(full, old))
