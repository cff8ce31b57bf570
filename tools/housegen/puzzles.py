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
    """A visible piece: a scaled primitive, with a box collider unless told not to;
    `size` is its extent (the built-in cylinder is 2 high)."""
    if mesh == "Cylinder":
        size = (size[0], size[1] / 2, size[2])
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
    "BakluckaOpen": [move("Hinge", (0, 0, 0), (-80, 0, 0), 0.8, "localRotation")],
    "tanklockOpen": [move("Cap", (0, 0, 0), (0, 0, 100), 0.4, "localRotation")],
    "tanklockClose": [move("Cap", (0, 0, 100), (0, 0, 0), 0.4, "localRotation")],
    # the spider cellar
    "luckaVRopen": [move("Hinge", (0, 0, 0), (0, -100, 0), 1.0, "localRotation")],
    "SpiderGrindOpen": [move("Crank", (0, 0, 0), (0, 0, 720), 2.0, "localRotation"),
                        move("Gate", (0, 0, 0), (0, 2.4, 0), 3.0)],
    "RotateSpinLock": [move("Stick", (0, 0, 0), (0, 0, 90), 0.6, "localRotation")],
    "cutChain": [hide_at("Chains", 0.2)],
    "openIrondoors": [move("Left", (0, 0, 0), (0, -100, 0), 1.5, "localRotation"),
                      move("Right", (0, 0, 0), (0, 100, 0), 1.5, "localRotation")],
    "screwAnim": [move("", (0, 0, 0), (0, 720, 0), 0.8, "localRotation"), hide_at("", 0.9)],
    "skruvLucka": [move("Hinge", (0, 0, 0), (-100, 0, 0), 1.0, "localRotation")],
    # the robot
    "OpenCoilDoor": [move("Leaf", (0, 0, 0), (0, -100, 0), 0.8, "localRotation")],
    "PressButton": [move("Cap", (0, 0, 0), (0, 0, 0.015), 0.1), move("Cap", (0, 0, 0.015), (0, 0, 0), 0.1)],
    "vind2DoorOpen": [move("", (5.0, A, 6.0), (5.0, A, 7.25), 1.2)],
    "vind2LockOpen": [move("Bolt", (0, 0, 0), (0, 0, 0.15), 0.3)],
    "BookShelfMove": [move("", (7.2, A, 2.72), (8.3, A, 2.72), 1.5)],
    "Tavelspak": [move("Frame", (0, 0, 0), (0, 0, -25), 0.3, "localRotation")],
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
        k.append(obj(name, (x, G + 2.05, z), scale=(0.025, 0.18, 0.025), static=False, components=[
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
        extreme.append(screw("SkruvSpakBox", (px - 0.105, py + dy, pz + dz), (0, 0, 90), "ELscrew"))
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
    g.append(part("FuelNeck", (-2.14, Y + 0.8, 5.9), (0.08, 0.2, 0.2), "steel", collider=False))
    g.append(holder("FuelTank", (-2.1, Y + 0.8, 5.98), components=[anim("tanklockOpen", "tanklockClose")],
                    children=[holder("Cap", (0, 0, 0), children=[
                        part("Lid", (0.015, 0, -0.08), (0.03, 0.16, 0.16), "brass", collider=False)])]))
    g.append(holder("FuelTankCollider", (-2.08, Y + 0.8, 5.9), collider=(0.06, 0.2, 0.2),
                    children=[holder("FillSound", (0, 0, 0), components=[audio("fuel_pour", loop=True)])]))
    # the trunk lid at the car's back (+z), hinged at its top; its lock below it
    g.append(holder("CarTrunk", (-3.0, Y + 1.42, 6.3), components=[anim("BakluckaOpen")], children=[
        holder("Hinge", (0, 0, 0), children=[
            obj("Baklucka", (0, -0.3, 0.02), scale=(1.3, 0.6, 0.03), static=False, components=[
                renderer("Cube", material_for("car_paint")), {"type": "BoxCollider"}, audio(),
                {"type": "AnimatedStuff", "Audio": {"ref": "GarageAndCar/CarTrunk/Hinge/Baklucka"},
                 "OpenSound": "door_open", "CloseSound": "door_close", "ClosedName": "Baklucka",
                 "OpenName": "Baklucka2", "AnimatedObject": {"ref": "GarageAndCar/CarTrunk"},
                 "OpenAnimation": "BakluckaOpen", "CloseAnimation": "BakluckaOpen"}])])]))
    g.append(part("BakluckaLocked", (-3.0, Y + 1.0, 6.36), (0.12, 0.08, 0.04), "steel", components=[audio()]))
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


# ---- the spider cellar and the pipe ----

def spider_cellar():
    """The hatch from the cellar corridor (its spider-key lock), the wheel
    crank that raises the gate between the Cave and the Nest, the screwed
    plate by the hatch flight, and the iron doors to the pipe with their
    three locks: a stick to turn, chains to cut and a rusty padlock."""
    c = []
    c.append(holder("Door_Hatch", (3.0, C, 12.0), components=[anim("luckaVRopen")], children=[
        holder("Hinge", (0, 0, 0), children=[
            part("LuckaVRclosed", (0.55, 1.1, 0), (1.1, 2.2, 0.06), "metal", components=[audio()])])]))
    c.append(part("HatchLockPlate", (3.95, C + 1.05, 11.94), (0.1, 0.16, 0.03), "brass", collider=False))
    # the wheel crank by the gate
    c.append(holder("WheelCrankAction", (7.4, S, 31.0), components=[anim("SpiderGrindOpen")], children=[
        holder("Crank", (0.6, 1.2, -0.25), children=[
            part("Wheel", (0, 0, 0), (0.4, 0.04, 0.4), "metal_rust", collider=False, mesh="Cylinder",
                 rotation=(90, 0, 0))]),
        part("Gate", (-1.4, 1.2, 0), (2.0, 2.4, 0.08), "metal_rust", mesh="Cube")]))
    c.append(holder("WheelCrankCollider", (8.0, S + 1.2, 30.72), collider=(0.45, 0.45, 0.1)))
    # the plate on the Antechamber's south wall, east of where the kicked hatch's board slides; four screws
    c.append(holder("ScrewPlattaSpiderCellar", (6.55, S + 1.25, 16.7), components=[anim("skruvLucka")], children=[
        holder("Hinge", (0, 0, 0), children=[part("Plate", (0, -0.25, 0), (0.5, 0.5, 0.04), "metal_rust")])]))
    for i, (dx, dy) in enumerate(((0.2, 0.2), (-0.2, 0.2), (0.2, -0.2), (-0.2, -0.2))):
        c.append(screw("ScrewSC%d" % (i + 1), (6.55 + dx, S + 1.0 + dy, 16.735), (90, 0, 0), "screwAnim",
                       tag="screwspidercellar"))
    # the iron doors in the Nest's north wall (x 5.2..7.0 at z = 36)
    doors = holder("IronDoors", (6.1, S, 35.8), components=[anim("RotateSpinLock", "cutChain", "openIrondoors")],
                   children=[
                       # the stick's and the chains' targets hang on the left leaf and swing
                       # away with it, out of the doorway
                       holder("Left", (-0.9, 0, 0), children=[
                           part("1_IronDoor_L", (0.45, 1.2, 0), (0.9, 2.4, 0.06), "metal_rust"),
                           holder("ironDoorLock", (0.9, 1.5, -0.08), collider=(0.3, 0.2, 0.06)),
                           holder("ChainCutCollider", (0.9, 1.08, -0.09), collider=(0.7, 0.25, 0.05))]),
                       holder("Right", (0.9, 0, 0), children=[
                           part("1_IronDoor_R", (-0.45, 1.2, 0), (0.9, 2.4, 0.06), "metal_rust")]),
                       holder("Stick", (0, 1.5, -0.06), children=[
                           part("StickBar", (0, 0, 0), (0.7, 0.06, 0.06), "furniture_wood", collider=False)]),
                       holder("Chains", (0, 1.0, -0.07), children=[
                           part("Chain%d" % i, (0, 0.08 * i, 0), (0.7, 0.02, 0.02), "steel", collider=False)
                           for i in range(3)])])
    c.append(doors)
    c.append(part("PadlockSpiderCellar", (6.1, S + 0.7, 35.72), (0.09, 0.11, 0.04), "metal_rust",
                  components=[body(mass=0.3)]))
    return obj("SpiderCellarLocks", static=False, children=c)


# ---- the robot in the attic ----

# The four bulbs on the robot's room's side walls (x, z, the way each faces).
BULBS = ((0.45, 4.0, 90), (0.45, 6.9, 90), (4.65, 3.5, 270), (4.65, 7.0, 270))

def robot():
    """The electric room's coil in its cabinet (the cabinet key opens it, the
    baton charges on it), the four bulbs of the robot's room, the data slot,
    the button that starts the recharge with its sparks, and the robot."""
    r = []
    r.append(holder("CoilCabinet", (17.1, C, 1.1), children=[
        part("Case", (0, 0.9, 0.3), (0.8, 1.2, 0.05), "metal", collider=False),
        holder("DoorPanel", (-0.4, 0, 0.55), components=[anim("OpenCoilDoor"), audio("door_open")], children=[
            holder("Leaf", (0, 0, 0), children=[
                part("ElectricCoilDoor", (0.4, 0.9, 0), (0.8, 1.2, 0.04), "metal", components=[audio()])])]),
        holder("ColliderChargeBaton", (0, 0.9, 0.4), collider=(0.4, 0.4, 0.2), components=[
            anim("RechargeBaton"), {"type": "ChargingAnimHold", "Item": {"template": "ItemDrop"}}],
            children=[part("Coil", (0, 0, -0.05), (0.2, 0.3, 0.2), "brass", collider=False, mesh="Cylinder"),
                      holder("Baton", (0, 0.1, 0), active=True, children=[])])]))
    for i in range(1, 5):
        x, z, yaw = BULBS[i - 1]
        r.append(holder("RechargingBulb", (x, A + 1.6, z), collider=(0.16, 0.2, 0.16), rotation=(0, yaw, 0),
                        components=[{"type": "ChargeBulb", "Zap": {"ref": "Robot/Bulb%d/Zap" % i},
                                     "Lamp": {"ref": "Robot/Bulb%d/Glass" % i}}]))
        # the bulb's own parts, found by the path of its number
        r.append(obj("Bulb%d" % i, (x, A + 1.6, z), static=False, children=[
            part("Glass", (0, 0, 0), (0.12, 0.16, 0.12), "lamp_glow", collider=False, mesh="Sphere"),
            holder("Zap", (0, 0.12, 0), active=False, components=[audio("electric_zap", volume=0.5)])]))
    r.append(part("RobotDesk", (2.5, A + 1.05, 2.9), (0.5, 0.3, 0.3), "plastic_black", collider=False))
    r.append(holder("CollPlaceData", (2.5, A + 1.2, 3.07), collider=(0.14, 0.1, 0.04)))
    r.append(part("DataUSBPlaced", (2.5, A + 1.2, 3.08), (0.06, 0.03, 0.02), "cable_blue", collider=False,
                  active=False))
    r.append(lamp("LightPC", (2.35, A + 1.3, 3.06)))
    r.append(part("NoDataT", (2.65, A + 1.3, 3.06), (0.12, 0.04, 0.005), "cable_red", collider=False))
    r.append(part("YesDataT", (2.65, A + 1.3, 3.06), (0.12, 0.04, 0.005), "lamp_glow", collider=False, active=False))
    r.append(holder("ButtonRoboSparking", (2.8, A + 1.2, 3.07), collider=(0.06, 0.06, 0.03),
                    components=[anim("PressButton"), audio("button_click")], children=[
                        part("Cap", (0, 0, 0), (0.05, 0.05, 0.02), "cable_red", collider=False)]))
    for i in range(1, 5):
        x, z, _ = BULBS[i - 1]
        r.append(holder("Sparking%d" % i, (x, A + 1.6, z), active=False, components=[
            {"type": "ParticleSystem"}, audio("electric_zap", loop=True, volume=1)]))
        r.append(holder("ChargeSpark%d" % i, (2.5 + (x - 2.5) * 0.4, A + 1.2, 6.0 + (z - 6.0) * 0.4), active=False,
                        components=[{"type": "ParticleSystem"}, audio("electric_zap", loop=True, volume=1)]))
    r.append(obj("RobotBody", (2.5, A, 6.0), static=False, children=[
        part("Torso", (0, 1.1, 0), (0.9, 1.2, 0.7), "metal"),
        part("Head", (0, 1.95, 0), (0.5, 0.4, 0.45), "metal"),
        holder("CollEnterBody", (0.5, 1.1, 0), collider=(0.04, 1.0, 0.5))]))
    return obj("Robot", static=False, children=r)


# ---- the rest of the house ----


def others():
    o = []
    # the secret room's weapon locker and safe (over Secret_Locker and Secret_Safe)
    o.append(holder("CrossBowDoor", (17.4, U, 2.08), components=[anim("VapenDoorOpen"), audio("door_open")],
                    children=[holder("Leaf", (0, 0, 0), children=[
                        part("WeaponLockerDoor", (0.01, 0.92, 0.42), (0.02, 1.8, 0.82), "metal",
                             components=[audio()])])]))
    o.append(obj("CrossBowStuff", (17.72, U + 1.0, 2.5), static=False, active=False, children=[
        dart("CrossbowDart%d" % i, (0, 0.02, -0.1 + 0.2 * i)) for i in range(2)]))
    o.append(holder("SafeDoorAnim", (17.29, U, 4.08), components=[anim("safeDoorOpen"), audio("door_open")],
                    children=[holder("Leaf", (0, 0, 0), children=[
                        part("SafeDoor", (0.0, 0.36, 0.32), (0.03, 0.6, 0.6), "steel", components=[audio()])])]))
    # the picture frame in the dining room: the four pieces make the extra day
    fx, fy, fz = 13.18, G + 1.6, 8.5
    o.append(part("Tavelram", (fx, fy, fz), (0.04, 0.7, 0.9), "furniture_wood"))
    for i, (dy, dz) in enumerate(((0.16, -0.21), (0.16, 0.21), (-0.16, -0.21), (-0.16, 0.21))):
        o.append(part("Pic%d" % (i + 1), (fx + 0.025, fy + dy, fz + dz), (0.01, 0.3, 0.4), "painting",
                      collider=False, active=False))
    # the toy lock and padlock of the playhouse (its door at x -10.6..-9.5 of its south wall)
    lx, ly, lz = -9.3, yard.PLAY_FLOOR + 1.0, 35.88
    o.append(holder("LekhusHolder", (lx, ly, lz), components=[anim("openToyLock")], children=[
        part("ToyBox", (0, 0, 0), (0.3, 0.25, 0.1), "playhouse_paint", collider=False),
        holder("Lid", (0, 0.125, -0.05), children=[
            part("LidBoard", (0, 0, 0), (0.3, 0.02, 0.1), "furniture_light", collider=False)])]))
    o.append(holder("ColliderCogwheelPlacement", (lx, ly, lz - 0.06), collider=(0.3, 0.25, 0.02)))
    o.append(holder("CollLekhus", (lx, ly, lz - 0.07), collider=(0.28, 0.2, 0.01)))
    for name, dx in (("Cogwheel1", -0.07), ("Cogwheel2", 0.07)):
        o.append(part(name, (lx + dx, ly, lz - 0.08), (0.1, 0.02, 0.1), "brass", collider=False, mesh="Cylinder",
                      rotation=(90, 0, 0), active=False))
    for i in range(1, 6):
        for n in ("G%d" % i, "G%dN" % i):
            o.append(part(n, (lx - 0.12 + 0.06 * i, ly + 0.16, lz - 0.04), (0.04, 0.01, 0.04), "brass",
                          collider=False, mesh="Cylinder", active=False))
    o.append(part("LekhusPadlock", (-9.62, yard.PLAY_FLOOR + 1.0, 35.9), (0.09, 0.11, 0.04), "brass",
                  components=[body(mass=0.3)]))
    # the shotgun bench in the workshop: three parts make the single barrel shotgun
    bx, by, bz = 8.5, C + 0.8, 0.5
    o.append(part("ShotgunBench", (bx, by - 0.4, bz), (1.2, 0.8, 0.5), "furniture_wood"))
    o.append(holder("ColliderShotgunPieces", (bx, by + 0.05, bz), collider=(1.0, 0.1, 0.4)))
    for i, (n, dx) in enumerate((("P1", -0.3), ("P2", 0), ("P3", 0.3))):
        o.append(part(n, (bx + dx, by + 0.03, bz), (0.25, 0.05, 0.08), "metal", collider=False, active=False))
    o.append(obj("DoneShotgun", (bx, by + 0.06, bz), rotation=(0, 90, 90), tag="shotgun", static=False, active=False,
                 components=[renderer("shotgun", material_for("metal")), {"type": "BoxCollider"},
                             {"type": "OutlineCheck"}]))
    o[-1]["layer"] = "Item"
    # the book's place in the study, which frees the mom's body
    o.append(holder("BookPlace", (11.0, U + 1.2, 4.55), collider=(0.3, 0.3, 0.1)))
    o.append(part("BookPlaced", (11.0, U + 1.2, 4.56), (0.2, 0.28, 0.05), "rug_red", collider=False, active=False))
    # the guillotine's cutting area (the guillotine is a prop, HouseProps): the melon goes in its neck
    o.append(holder("CutAreaTriggerText", (6.6, C + 0.6, 1.12), collider=(0.5, 0.3, 0.1)))
    # the attic: the special-key lock of the sliding door to the robot's room,
    # the fan's cable, the meat plate and the plank over the broken floor
    o.append(holder("SlidingDoorAttic", (5.0, A, 6.0), components=[anim("vind2DoorOpen")], children=[
        part("Slide", (0, 1.1, 0), (0.06, 2.2, 1.2), "wood_wall")]))
    o.append(holder("AtticLockPlace", (5.1, A + 1.1, 6.9), components=[anim("vind2LockOpen")], children=[
        part("Bolt", (0, 0, 0), (0.06, 0.06, 0.2), "steel", collider=False)]))
    o.append(holder("SpecialKeyLock", (5.1, A + 1.1, 6.75), collider=(0.1, 0.14, 0.1)))
    o.append(part("DropFixDis", (5.2, A + 0.5, 6.0), (0.3, 1.0, 1.2), "web", collider=False))
    o.append(part("KabelFan", (17.7, A + 1.2, 8.8), (0.03, 0.8, 0.03), "cable_red", mesh="Cylinder"))
    o.append(obj("AtticCableB", (17.7, A + 1.2, 8.8), static=False, active=False, children=[
        part("Top", (0, 0.3, 0), (0.03, 0.2, 0.03), "cable_red", collider=False, mesh="Cylinder"),
        part("Bottom", (0, -0.3, 0), (0.03, 0.2, 0.03), "cable_red", collider=False, mesh="Cylinder")]))
    o.append(part("MeatPlate", (15.3, A + 0.02, 7.0), (0.35, 0.03, 0.35), "porcelain", mesh="Cylinder"))
    o.append(part("PlankPL", (13.95, A + 0.03, 5.7), (1.9, 0.04, 0.3), "wood_floor_dark", active=False))
    # planks nailed up in the old house and the attic: a hammer knocks them down
    o.append(plank("PlankaOH", (21.2, yard.OLD_FLOOR + 1.3, 33.0), (0.04, 0.15, 1.0)))
    o.append(plank("PlankAttic", (8.5, A + 0.99, 2.58), (1.6, 0.18, 0.04)))
    # the camera over the prison cell, and the rusted plate of the old house
    o.append(holder("CameraBase", (8.1, C + 2.3, 11.2), collider=(0.2, 0.2, 0.3), components=[
        {"type": "CameraSmack", "Camera": {"ref": "HouseLocks/CameraBase/Intact"},
         "Smacked": {"ref": "HouseLocks/CameraBase/Broken"}, "OldTrigger": {"ref": "HouseLocks/CameraBase"}}], children=[
        part("Intact", (0, 0, 0), (0.15, 0.15, 0.28), "plastic_black", collider=False),
        part("Broken", (0, -0.05, 0), (0.15, 0.1, 0.2), "soot", collider=False, active=False)]))
    o.append(part("MetalRust", (28.85, yard.OLD_FLOOR + 1.0, 33.0), (0.03, 0.5, 0.5), "metal_rust",
                  components=[body(mass=2)]))
    o.append(screw("ScrewOldHouse", (28.82, yard.OLD_FLOOR + 1.2, 32.8), (0, 0, 90), "Screw1Open"))
    o.append(screw("ScrewOldHouse2", (28.82, yard.OLD_FLOOR + 0.8, 33.2), (0, 0, 90), "Screw2Open"))
    # the attic's bookcase slides aside when the picture beside it is pulled
    o.append(holder("SwitchBookshelf", (6.4, A + 1.5, 2.62), components=[anim("Tavelspak")], children=[
        holder("Frame", (0, 0, 0), children=[part("Picture", (0, -0.2, 0), (0.35, 0.4, 0.03), "painting",
                                                    collider=False)])]))
    o.append(holder("SpakCollider", (6.4, A + 1.3, 2.66), collider=(0.35, 0.4, 0.03)))
    # the crow's bowl by the old house
    o.append(part("BirdPlate", (23.2, yard.OLD_FLOOR + 0.05, 32.0), (0.3, 0.06, 0.3), "metal", mesh="Cylinder"))
    # the remote's range and the handle of the small door under the stairs
    o.append(holder("RemoteRange", (9.8, G + 1.0, 11.3), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 2.0, 1.6]},
        {"type": "RemoteTrigger"}]))
    o.append(part("HandleIn", (10.43, G + 1.0, 11.6), (0.04, 0.04, 0.12), "steel", collider=False))
    o.append(part("HandleOut", (10.4, G + 1.0, 11.6), (0.1, 0.04, 0.04), "steel", collider=False, active=False))
    o.append(holder("SoundEffectRemote", (10.43, G + 1.0, 11.4), active=False,
                    components=[audio("lock_open") | {"playOnAwake": True}]))
    o.append(lamp("LightRemote", (10.43, G + 1.8, 11.35)))
    return obj("HouseLocks", static=False, children=o)


def screw(name, pos, rotation, clip, tag=None):
    """A screw head standing out of a plate, its collider a little larger to aim at."""
    return obj(name, pos, rotation=rotation, scale=(0.03, 0.006, 0.03), static=False, tag=tag, components=[
        renderer("Cylinder", material_for("steel")), {"type": "BoxCollider", "size": [1.6, 4, 1.6]}, anim(clip)])


def dart(name, pos):
    o = obj(name, pos, rotation=(0, 90, 0), static=False, tag="arrow",
            components=[renderer("dart", material_for("metal")),
                        {"type": "BoxCollider", "size": [1.2, 1.2, 1.1]}, {"type": "OutlineCheck"}])
    o["layer"] = "Item"
    return o


def plank(name, pos, size):
    return part(name, pos, size, "furniture_wood", components=[body(mass=2), {"type": "PlankFall",
                                                                              "BreakSound": "item_drop_wood"}])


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
    "PadlockRusty": "SpiderCellarLocks/PadlockSpiderCellar", "TriggerLeave": "House/HouseVolumes/SpiderCellarEscape",
    "CrossBowStuff": "HouseLocks/CrossBowStuff", "BookPlaced": "HouseLocks/BookPlaced",
    "AtticCable": "HouseLocks/KabelFan", "AtticCableB": "HouseLocks/AtticCableB",
    "MelonPlace": "House/HouseProps/CellarProps/Guillotine/MelonPlace",
    "TriggerPlanks": "House/HouseProps/AtticProps/PlankPlacement",
    "HighlightPL": "House/HouseProps/AtticProps/_Highlight-Plank",
    "FanCollider_": "House/HouseProps/AtticProps/FanCollider",
    "PlankPL": "HouseLocks/PlankPL", "DropFixDis": "HouseLocks/DropFixDis",
    "NewNavGranpa": "House/HouseMarkers/Waypoints/NavVind2",
    "DataUSBPlaced": "Robot/DataUSBPlaced", "NoDataT": "Robot/NoDataT", "YesDataT": "Robot/YesDataT",
    "LightPC": "Robot/LightPC", "LightRemote": "HouseLocks/LightRemote",
    "Pic1": "HouseLocks/Pic1", "Pic2": "HouseLocks/Pic2", "Pic3": "HouseLocks/Pic3", "Pic4": "HouseLocks/Pic4",
    "LekhusPadlock": "HouseLocks/LekhusPadlock",
    "LekhusDoor": "House/HouseYard/Lekhus/Playhouse/Hinge/LekhusDoorLocked",
    "HandleIn": "HouseLocks/HandleIn", "HandleOut": "HouseLocks/HandleOut",
    "SoundEffectRemote": "HouseLocks/SoundEffectRemote",
    "SmallDoor": "House/HouseGround/GroundOpenings/Door_UnderStairs/Hinge/SmallDoorRemote",
    "Cogwheel1": "HouseLocks/Cogwheel1", "Cogwheel2": "HouseLocks/Cogwheel2", "CollLekhus": "HouseLocks/CollLekhus",
    "P1": "HouseLocks/P1", "P2": "HouseLocks/P2", "P3": "HouseLocks/P3", "DoneShotgun": "HouseLocks/DoneShotgun",
    "MetalRust": "HouseLocks/MetalRust",
    **{"G%d%s" % (i, n): "HouseLocks/G%d%s" % (i, n) for i in range(1, 6) for n in ("", "N")},
    **{"Sparking%d" % i: "Robot/Sparking%d" % i for i in range(1, 5)},
    **{"ChargeSpark%d" % i: "Robot/ChargeSpark%d" % i for i in range(1, 5)},
    "Barbwire": "Well/WellRig/Barbwire", "Hink": "Well/WellRig/Hink", "WheelHold": "Well/WellRig/WheelHold",
    "WinchHandleThere": "Well/WellRig/WinchHandleThere", "WinchSound": "Well/WinchSound",
}
ANIMATIONS = {
    "CodeLock": "MainDoor/Codes/DigitalPadlock", "BatteryAnim": "MainDoor/Batteries/HardBatteryDoorLocker",
    "BatterySpak": "MainDoor/HardLock/BatterySpak", "FuelTank": "GarageAndCar/FuelTank",
    "HatchSpiderCellar": "SpiderCellarLocks/Door_Hatch", "WheelCrankAction": "SpiderCellarLocks/WheelCrankAction",
    "IronDoors": "SpiderCellarLocks/IronDoors", "ScrewPlattaSpiderCellar": "SpiderCellarLocks/ScrewPlattaSpiderCellar",
    "DoorPanel": "Robot/CoilCabinet/DoorPanel", "CrossBowDoor": "HouseLocks/CrossBowDoor",
    "SafeDoorAnim": "HouseLocks/SafeDoorAnim", "SwitchBookshelf": "HouseLocks/SwitchBookshelf",
    "Bookshelf": "House/HouseAttic/AtticFurniture/Attic_Bookcase", "LekhusHolder": "HouseLocks/LekhusHolder",
    "SlidingDoorAttic": "HouseLocks/SlidingDoorAttic", "AtticLockPlace": "HouseLocks/AtticLockPlace",
}


def handle_puzzles():
    hp = {"type": "HandlePuzzles", "ValueHinkCurrentY": BUCKET_START_Y, "NoiseObj": {"template": "NoiseObject"},
          "SmashPlank": "glass_break",
          "GaragePort": {"ref": "House/HouseGround/Garage/GaragePort"},
          "AudioGP": {"ref": "House/HouseGround/Garage/GaragePort"},
          "FillSound": ref("GarageAndCar/FuelTankCollider/FillSound"),
          "Fan": {"ref": "House/HouseAttic/AtticFurniture/Fan"},
          "CarTrunk": {"ref": "GarageAndCar/CarTrunk/Hinge/Baklucka"}}
    hp.update({k: ref(v) for k, v in OBJECTS.items()})
    hp.update({k: ref(v) for k, v in ANIMATIONS.items()})
    return obj("HandlePuzzles", static=False, components=[hp])


def template():
    return obj("HousePuzzles", static=False, children=[handle_puzzles(), main_door(), garage(), well(),
                                                       spider_cellar(), robot(), others()])
