"""The locks and puzzles of the house (docs/puzzles.md): the object
"HandlePuzzles" with the puzzle state, and at each `...Spot` of the markers
the lock, slot, switch, cable or screw the interaction ray knows by its name.
Also writes the clips the puzzles play into assets/clips/puzzles/.

What the difficulty switches lives in the groups the day cycle turns on and
off: `Codes` (the digital padlock), `NormalLock` (its hasp), `Batteries` (the
battery lock), `HardLock` (the bolt the battery drives), `ExtremeLock` (the
bar across the door and its switch panel)."""
import json
import os

from geom import obj, renderer, vec
from materials import material_for
import layout as L
import yard

G, C, U, A, Y, S = L.GROUND, L.CELLAR, L.UPPER, L.ATTIC, L.YARD, L.SPIDER

# ---- building blocks ----


def part(name, pos, size, family, *, collider=True, tag=None, active=True, mesh="Cube", rotation=None,
         components=None):
    """A visible piece: a scaled primitive, with a box collider unless told not to."""
    comps = [renderer(mesh, material_for(family))]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rotation=rotation, scale=size, components=comps + (components or []), static=False,
               tag=tag, active=active)


def holder(name, pos, *, collider=None, components=None, children=None, active=True, rotation=None, tag=None):
    """An unscaled object carrying components; `collider` is the size of its box."""
    comps = []
    if collider:
        comps.append({"type": "BoxCollider", "size": vec(collider)})
    return obj(name, pos, rotation=rotation, components=comps + (components or []), static=False,
               children=children, active=active, tag=tag)


def body(kinematic=True, mass=1.0):
    return {"type": "Rigidbody", "isKinematic": kinematic, "mass": mass}


def anim(*clips):
    return {"type": "Animation", "playAutomatically": False, "clips": ["puzzles/" + c for c in clips]}


def audio(clip=None, loop=False, volume=0.8):
    a = {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "volume": volume, "minDistance": 1.5}
    if clip:
        a["clip"] = clip
    if loop:
        a["loop"] = True
    return a


def ref(path):
    return {"ref": path}


def lamp(name, pos):
    return part(name, pos, (0.05, 0.05, 0.03), "lamp_glow", collider=False)


# ---- clips ----

def move(path, a, b, t=0.6, prop="localPosition"):
    return {"path": path, "property": prop, "keys": [{"time": 0, "value": list(a)}, {"time": t, "value": list(b)}]}


def hide_at(path, t):
    return {"path": path, "property": "active", "keys": [{"time": 0, "value": True}, {"time": t, "value": False}]}


CLIPS = {
    # the main door
    "BatteryLockOpen": [move("Bolt", (-0.16, 0, 0), (0.02, 0, 0), 0.5)],
    "BattSpakOK": [move("Arm", (0, 0, 0), (0, 0, -70), 0.4, "localRotation")],
    "BattSpakNotOK": [{"path": "Arm", "property": "localRotation",
                       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.15, "value": [0, 0, -25]},
                                {"time": 0.35, "value": [0, 0, 0]}]}],
    "DlockAnim": [move("Shackle", (0, 0.07, 0), (0, 0.12, 0), 0.3)],
    "Spak": [move("Handle", (0, 0, 0), (0, 0, 80), 0.4, "localRotation")],
    "ELscrew": [move("", (0, 0, 0), (0, 0, 720), 0.8, "localRotation"), hide_at("", 0.9)],
    # the garage and the car
    "garageportOpen": [move("", (-3.0, Y, 8.0), (-3.0, Y + 2.3, 8.0), 2.0)],
    "tanklockOpen": [move("Cap", (0, 0, 0), (0, 0, 100), 0.4, "localRotation")],
    "tanklockClose": [move("Cap", (0, 0, 100), (0, 0, 0), 0.4, "localRotation")],
    # the spider cellar
    "luckaVRopen": [move("Leaf", (0, 0, 0), (-100, 0, 0), 1.0, "localRotation")],
    "SpiderGrindOpen": [move("Crank", (0, 0, 0), (0, 0, 720), 2.0, "localRotation"),
                        move("Gate", (0, 0, 0), (0, 2.4, 0), 3.0)],
    "RotateSpinLock": [move("Stick", (0, 0, 0), (0, 0, 90), 0.6, "localRotation")],
    "cutChain": [hide_at("Chains", 0.2)],
    "openIrondoors": [move("Left", (0, 0, 0), (0, -100, 0), 1.5, "localRotation"),
                      move("Right", (0, 0, 0), (0, 100, 0), 1.5, "localRotation")],
    "screwAnim": [move("", (0, 0, 0), (0, 720, 0), 0.8, "localRotation"), hide_at("", 0.9)],
    "skruvLucka": [move("", (0, 0, 0), (0, 0, 0.3), 0.3), move("", (0, 0, 0), (-90, 0, 0), 1.0, "localRotation")],
    # the robot
    "OpenCoilDoor": [move("Leaf", (0, 0, 0), (0, -100, 0), 0.8, "localRotation")],
    "PressButton": [move("Cap", (0, 0, 0), (0, 0, 0.015), 0.1), move("Cap", (0, 0, 0.015), (0, 0, 0), 0.1)],
    # the rest of the house
    "VapenDoorOpen": [move("Leaf", (0, 0, 0), (0, -100, 0), 0.8, "localRotation")],
    "safeDoorOpen": [move("Leaf", (0, 0, 0), (0, -95, 0), 1.2, "localRotation")],
    "openToyLock": [move("Lid", (0, 0, 0), (-110, 0, 0), 1.0, "localRotation")],
    "Screw1Open": [move("", (0, 0, 0), (0, 0, 720), 0.8, "localRotation"), hide_at("", 0.9)],
    "Screw2Open": [move("", (0, 0, 0), (0, 0, 720), 0.8, "localRotation"), hide_at("", 0.9)],
}
# The charger: the coil holds the baton for four seconds while it charges.
RECHARGE = {"length": 4.5, "curves": [move("Baton", (0, 0.1, 0), (0, 0, 0), 0.5)],
            "events": [{"time": 0.5, "function": "StartCharge"}, {"time": 3.5, "function": "GivePoints"},
                       {"time": 4.0, "function": "StopCharge"}, {"time": 4.2, "function": "RayPickBaton"}]}


def write_clips(root):
    folder = os.path.join(root, "assets", "clips", "puzzles")
    os.makedirs(folder, exist_ok=True)
    clips = {name: {"curves": c} for name, c in CLIPS.items()}
    clips["RechargeBaton"] = RECHARGE
    for name, clip in clips.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write("// Generated by tools/housegen/puzzles.py; edit the generator, not this file.\n")
            f.write(json.dumps(clip, indent=1) + "\n")
    for old in os.listdir(folder):
        if old.endswith(".json") and old[:-5] not in clips:
            os.remove(os.path.join(folder, old))


# ---- the main door ----

def main_door():
    """The locks on the inside of the front door (x 8.7..9.8 at z = 0): the
    boards, the padlock, the two alarm wires with their lamps, the digital
    padlock, the battery lock with its lever and the extra bar whose switch
    hides behind a screwed panel on the hall's east wall."""
    z = 0.2
    k = []
    k.append(holder("ExitDoorCollEscape", (9.25, G + 1.1, 0.17), collider=(1.1, 2.2, 0.03)))
    # two boards nailed across: the first blow leaves them on one nail
    k.append(holder("planka", (9.25, G + 1.75, z + 0.03), collider=(1.5, 0.16, 0.05), components=[
        body(mass=4), {"type": "HingeJoint", "anchor": [-0.68, 0, 0], "axis": [0, 0, 1]}],
        children=[part("Board", (0, 0, 0), (1.5, 0.15, 0.04), "furniture_wood", collider=False)]))
    # the padlock on its hasp
    k.append(part("HangBom", (9.78, G + 0.95, z), (0.5, 0.05, 0.03), "steel", components=[body()]))
    k.append(part("HangLock", (9.98, G + 0.86, z + 0.03), (0.09, 0.11, 0.04), "brass", components=[body(mass=0.3)]))
    # the alarm box over the door and its two wires down to the leaf
    k.append(part("WireBox", (9.25, G + 2.33, z), (0.5, 0.2, 0.08), "plastic_black"))
    k.append(lamp("L1", (9.1, G + 2.36, z + 0.045)))
    k.append(lamp("L2", (9.4, G + 2.36, z + 0.045)))
    for name, x, family, cut in (("Kabel", 9.1, "cable_red", "Cable1B"), ("Kabel2", 9.4, "cable_blue", "Cable2B")):
        k.append(obj(name, (x, G + 2.05, z), scale=(0.025, 0.36, 0.025), static=False, components=[
            renderer("Cylinder", material_for(family)), {"type": "BoxCollider", "size": [4, 1, 4]}]))
        k.append(obj(cut, (x, G + 2.05, z), static=False, active=False, children=[
            part("Top", (0, 0.13, 0), (0.025, 0.1, 0.025), family, collider=False, mesh="Cylinder"),
            part("Bottom", (0, -0.14, 0.01), (0.025, 0.08, 0.025), family, collider=False, mesh="Cylinder",
                 rotation=(20, 0, 0))]))
    # the digital padlock (Codes) and its hasp (NormalLock)
    codes = [holder("DigitalPadlock", (9.98, G + 0.5, z + 0.03), collider=(0.1, 0.14, 0.05),
                    components=[body(mass=0.4), anim("DlockAnim")], children=[
                        part("Body", (0, 0, 0), (0.09, 0.1, 0.04), "plastic_black", collider=False),
                        part("Keys", (0, 0, 0.021), (0.06, 0.06, 0.004), "steel", collider=False),
                        part("Shackle", (0, 0.07, 0), (0.06, 0.05, 0.012), "steel", collider=False)])]
    normal = [part("CodeHasp", (9.8, G + 0.6, z), (0.45, 0.05, 0.03), "steel", collider=False)]
    # the battery lock (Batteries) drives a bolt into the frame (HardLock)
    batteries = [holder("HardBatteryDoorLocker", (10.2, G + 1.25, z + 0.02), collider=(0.18, 0.3, 0.1),
                        components=[anim("BatteryLockOpen")], children=[
                            part("Case", (0, 0, 0), (0.18, 0.3, 0.1), "metal", collider=False),
                            part("Slot", (0, 0.02, 0.051), (0.06, 0.14, 0.004), "soot", collider=False),
                            part("Bolt", (-0.16, -0.1, 0), (0.2, 0.04, 0.04), "steel", collider=False),
                            part("BatteryPlaced", (0, 0.02, 0.055), (0.05, 0.12, 0.02), "brass", collider=False,
                                 active=False)])]
    hard = [holder("BatterySpak", (10.2, G + 1.55, z + 0.02), components=[anim("BattSpakOK", "BattSpakNotOK")],
                   children=[holder("Arm", (0, 0, 0), children=[
                       part("Rod", (0, 0.06, 0), (0.02, 0.12, 0.02), "steel", collider=False),
                       part("Knob", (0, 0.13, 0), (0.04, 0.04, 0.04), "cable_red", collider=False)])])]
    # the extra bar and its switch panel (ExtremeLock)
    px, pz, py = 10.4, 1.2, G + 1.3
    extreme = [part("LockActive", (9.25, G + 0.3, z + 0.03), (1.45, 0.1, 0.05), "steel"),
               part("EXUnlock", (10.2, G + 0.55, z + 0.03), (0.1, 0.6, 0.05), "steel", collider=False, active=False),
               part("SwitchBox", (px, py, pz), (0.06, 0.4, 0.3), "metal"),
               holder("Spak", (px - 0.05, py, pz), collider=(0.05, 0.2, 0.08), components=[anim("Spak")],
                      children=[holder("Handle", (0, 0, 0), children=[
                          part("Lever", (-0.03, 0.05, 0), (0.02, 0.14, 0.03), "cable_red", collider=False)])]),
               part("PanelSwitch", (px - 0.09, py, pz), (0.02, 0.42, 0.32), "metal_rust",
                    components=[body(mass=1.5)])]
    for i, (dy, dz) in enumerate(((0.17, 0.12), (0.17, -0.12), (-0.17, 0.12), (-0.17, -0.12))):
        extreme.append(part("SkruvSpakBox", (px - 0.105, py + dy, pz + dz), (0.03, 0.012, 0.03), "steel",
                            mesh="Cylinder", rotation=(0, 0, 90), components=[anim("ELscrew")]))
    # as the house starts: the day cycle switches them by the difficulty
    for n, c, on in (("Codes", codes, False), ("NormalLock", normal, True), ("Batteries", batteries, False),
                     ("HardLock", hard, False), ("ExtremeLock", extreme, False)):
        k.append(obj(n, static=False, children=c, active=on))
    return obj("MainDoor", static=False, children=k)


# ---- the garage and the car ----

def garage():
    """The garage door's padlock, the car's engine bay (on top of the bonnet,
    at the nose towards the south wall), its six engine screws, the fuel tank
    on the car's east side and the trunk lock at its back."""
    g = [part("HangLockGarage", (-2.0, Y + 0.55, 7.93), (0.09, 0.11, 0.04), "brass", components=[body(mass=0.3)]),
         part("GarageHasp", (-2.0, Y + 0.65, 7.95), (0.3, 0.05, 0.03), "steel", collider=False)]
    top = Y + 1.5
    g.append(part("EnginePartCollider", (-3.0, top, 2.85), (0.5, 0.12, 0.4), "soot"))
    g.append(part("EnginePartPlace", (-3.0, top + 0.1, 2.85), (0.42, 0.16, 0.32), "metal", collider=False,
                  active=False))
    g.append(part("CarBatteryCollider", (-2.45, top, 2.75), (0.3, 0.12, 0.25), "soot"))
    g.append(part("CarBatteryInPlace", (-2.45, top + 0.1, 2.75), (0.26, 0.2, 0.2), "plastic_black",
                  collider=False, active=False))
    g.append(part("SparkplugCable", (-3.55, top + 0.03, 2.75), (0.03, 0.03, 0.3), "cable_red"))
    g.append(part("PlacedSparkplug", (-3.55, top + 0.05, 2.6), (0.03, 0.08, 0.03), "porcelain", collider=False,
                  active=False))
    for i, (x, zz) in enumerate(((-3.3, 2.55), (-2.7, 2.55), (-3.3, 3.15), (-2.7, 3.15), (-3.0, 2.45), (-3.0, 3.25))):
        g.append(part("EngineScrewPoint", (x, top + 0.05, zz), (0.05, 0.05, 0.05), "steel", mesh="Cylinder"))
    g.append(holder("FuelTank", (-2.1, Y + 0.8, 5.9), components=[anim("tanklockOpen", "tanklockClose")],
                    children=[holder("Cap", (0, 0, 0), children=[
                        part("Lid", (0.01, 0, 0), (0.02, 0.12, 0.12), "car_paint", collider=False)])]))
    g.append(holder("FuelTankCollider", (-2.08, Y + 0.8, 5.9), collider=(0.06, 0.2, 0.2),
                    children=[holder("FillSound", (0, 0, 0), components=[audio("fuel_pour", loop=True)])]))
    g.append(part("BakluckaLocked", (-3.0, Y + 1.0, 6.33), (0.12, 0.08, 0.04), "steel", components=[audio()]))
    return obj("GarageAndCar", static=False, children=g)


# ---- the well ----

# The rope and bucket are placed by HandlePuzzles at local (138.145, y,
# -105.0274); this frame puts that point on the well's axis, with the rope's
# top at the winch.
WELL = (4.0, 15.0, 23.0)
WELL_FRAME = (WELL[0] - 138.145, WELL[1] - 4.431982, WELL[2] + 105.0274)
BUCKET_START_Y = -0.843  # local: 3.7 m below the yard's ground


def well():
    fx, fy, fz = WELL_FRAME
    loc = lambda x, y, z: (x - fx, y - fy, z - fz)  # noqa: E731
    wx, wy, wz = WELL
    rope = holder("Barbwire", loc(wx, wy, wz), rotation=(90, 0, 0), children=[
        part("Strand", (0, 0, 0.4), (0.047, 0.047, 0.8), "rope", collider=False, mesh="Cylinder",
             rotation=(90, 0, 0))])
    bucket = holder("Hink", loc(wx, 9.725, wz), children=[
        part("Pail", (0, -0.2, 0), (0.3, 0.2, 0.3), "metal", collider=False, mesh="Cylinder")])
    drum = holder("WheelHold", loc(wx, wy, wz), children=[
        part("Drum", (0, 0, 0), (0.16, 0.8, 0.16), "furniture_wood", collider=False, mesh="Cylinder",
             rotation=(0, 0, 90))])
    handle = holder("WinchHandleThere", loc(wx + 0.5, wy, wz), active=False, children=[
        part("Arm", (0.03, 0.1, 0), (0.03, 0.22, 0.03), "steel", collider=False),
        part("Grip", (0.08, 0.2, 0), (0.12, 0.03, 0.03), "steel", collider=False, mesh="Cylinder",
             rotation=(0, 0, 90))])
    frame = obj("WellRig", WELL_FRAME, static=False, children=[rope, bucket, drum, handle])
    posts = [part("WellPost%d" % i, (wx + dx, 14.2 + 0.5, wz), (0.1, 1.0, 0.1), "furniture_wood")
             for i, dx in enumerate((-0.7, 0.7))]
    targets = [holder("PlaceWinchHandleColl", (wx + 0.78, wy, wz), collider=(0.1, 0.3, 0.3)),
               holder("WinchHandleRotating", (wx + 0.55, wy, wz), collider=(0.1, 0.45, 0.45)),
               holder("WinchSound", (wx, wy, wz), active=False,
                      components=[audio("winch_crank", loop=True) | {"playOnAwake": True}])]
    return obj("Well", static=False, children=[frame] + posts + targets)


# ---- the object holding the state ----

OBJECTS = {
    "L1": "MainDoor/L1", "L2": "MainDoor/L2", "Cable1": "MainDoor/Kabel", "Cable1B": "MainDoor/Cable1B",
    "Cable2": "MainDoor/Kabel2", "Cable2B": "MainDoor/Cable2B", "HanglockDoor": "MainDoor/HangLock",
    "HangBom": "MainDoor/HangBom", "PlankDoor": "MainDoor/planka", "CodePad": "MainDoor/Codes/DigitalPadlock",
    "BatteryPlaced": "MainDoor/Batteries/HardBatteryDoorLocker/BatteryPlaced",
    "EXLock": "MainDoor/ExtremeLock/LockActive", "EXUnlock": "MainDoor/ExtremeLock/EXUnlock",
    "PanelSwitch": "MainDoor/ExtremeLock/PanelSwitch",
    "HangLockPort": "GarageAndCar/HangLockGarage", "CarBatteryInPlace": "GarageAndCar/CarBatteryInPlace",
    "EnginePartPlace": "GarageAndCar/EnginePartPlace", "PlacedSparkplug": "GarageAndCar/PlacedSparkplug",
    "Barbwire": "Well/WellRig/Barbwire", "Hink": "Well/WellRig/Hink", "WheelHold": "Well/WellRig/WheelHold",
    "WinchHandleThere": "Well/WellRig/WinchHandleThere", "WinchSound": "Well/WinchSound",
}
ANIMATIONS = {
    "CodeLock": "MainDoor/Codes/DigitalPadlock", "BatteryAnim": "MainDoor/Batteries/HardBatteryDoorLocker",
    "BatterySpak": "MainDoor/HardLock/BatterySpak", "FuelTank": "GarageAndCar/FuelTank",
}


def handle_puzzles():
    hp = {"type": "HandlePuzzles", "ValueHinkCurrentY": BUCKET_START_Y, "NoiseObj": {"template": "NoiseObject"},
          "SmashPlank": "glass_break",
          "GaragePort": {"ref": "House/HouseGround/Garage/GaragePort"},
          "AudioGP": {"ref": "House/HouseGround/Garage/GaragePort"},
          "FillSound": ref("GarageAndCar/FuelTankCollider/FillSound"),
          "Fan": {"ref": "House/HouseAttic/AtticFurniture/Fan"}}
    hp.update({k: ref(v) for k, v in OBJECTS.items()})
    hp.update({k: ref(v) for k, v in ANIMATIONS.items()})
    return obj("HandlePuzzles", static=False, components=[hp])


def template():
    return obj("HousePuzzles", static=False, children=[handle_puzzles(), main_door(), garage(), well()])
