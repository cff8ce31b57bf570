"""The goods lift between the cellar and the kitchen (the group `Lift` of
HouseCellar), and the clips it plays, assets/clips/lift/.

The car (`Elevator`, carrying the `Elevator` component) runs in the shaft
0..2 x 9.5..12 between the cellar floor (10.80) and the kitchen's (13.70).
Its sliding doors `ElevatorDoor1` face the shaft's door at x = 2, z
10.2..11.3 on both levels, and ride with it. Its roof lies flush with the
kitchen floor while it is down, and a guard under its floor shuts the
cellar's door while it is up, so neither level opens onto an empty shaft.
The button in the car and the kitchen's call are `ElevatorButtonCall`; the
cellar's call, `ElevatorButtonCallDown`, fetches it from the kitchen."""
import json
import os

from geom import obj, renderer, cube, box_material, vec
from materials import material_for
import layout as L

C, G = L.CELLAR, L.GROUND
CAR = (1.05, 10.75)       # x, z of the car's middle
TRAVEL = 4.0              # seconds from one level to the other
DOOR_Z = 0.55             # half the doorway (z 10.2..11.3), about the car's middle
DOORS_X = 0.8             # the doors' plane in the car, inside the shaft's east wall
LEAF_OPEN = 0.5           # how far each leaf slides aside


def clip_move(path, a, b, t, prop="localPosition"):
    return {"path": path, "property": prop, "keys": [{"time": 0, "value": vec(a)}, {"time": t, "value": vec(b)}]}


def press(path):
    """A button pushed into its panel and let go."""
    return {"path": path, "property": "localPosition", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.12, "value": [-0.012, 0, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}


def car_at(level):
    return (CAR[0], level, CAR[1])


half = DOOR_Z / 2
CLIPS = {
    "HissUpp": [clip_move("", car_at(C), car_at(G), TRAVEL)],
    "HissNer": [clip_move("", car_at(G), car_at(C), TRAVEL)],
    "ElevatorDoorsOpen": [clip_move("LeafS", (0, 0, -half), (0, 0, -half - LEAF_OPEN), 1.0),
                          clip_move("LeafN", (0, 0, half), (0, 0, half + LEAF_OPEN), 1.0)],
    "ElevatorDoorsClose": [clip_move("LeafS", (0, 0, -half - LEAF_OPEN), (0, 0, -half), 1.0),
                           clip_move("LeafN", (0, 0, half + LEAF_OPEN), (0, 0, half), 1.0)],
    "HissKnappPress": [press("Knob")],
}


def anim(*clips):
    return {"type": "Animation", "playAutomatically": False, "clips": ["lift/" + c for c in clips]}


def sound(clip=None):
    a = {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "volume": 0.8, "minDistance": 1.5}
    if clip:
        a["clip"] = clip
    return a


def button(name, pos):
    """A push button facing east (+x): its box answers the door ray, its knob moves."""
    knob = obj("Knob", static=False, components=[renderer("Cylinder", material_for("cable_red"))],
               rotation=(0, 0, 90), scale=(0.05, 0.012, 0.05))
    plate = obj("Plate", (-0.012, 0, 0), static=False, scale=(0.01, 0.16, 0.12),
                components=[renderer("Cube", material_for("steel"))])
    return obj(name, pos, static=False, children=[knob, plate], components=[
        {"type": "BoxCollider", "size": [0.04, 0.16, 0.12]}, anim("HissKnappPress")])


def panel(name, centre, size, **kw):
    return cube(name, centre, size, "metal_rust", static=False, **kw)


def leaf(name, z):
    return obj(name, (0, 0, z), static=False, children=[
        panel("ElevatorDoor1", (0, 0.08 + 1.1, 0), (0.04, 2.2, DOOR_Z))])


def car():
    w, d = 1.7, 2.06  # the floor, inside the shaft's walls
    doors = obj("ElevatorDoors", (DOORS_X, 0, 0), static=False, children=[leaf("LeafS", -half), leaf("LeafN", half)],
                components=[anim("ElevatorDoorsOpen", "ElevatorDoorsClose"), sound()])
    top = G - C  # the roof's top: flush with the kitchen floor while the car is down
    return obj("Elevator", car_at(C), static=False, components=[
        anim("HissUpp", "HissNer"), sound("winch_crank"),
        {"type": "Elevator", "ElevatorAnim": {"ref": "Lift/Elevator"},
         "ElevatorDoor": {"ref": "Lift/Elevator/ElevatorDoors"}, "Audio": {"ref": "Lift/Elevator/ElevatorDoors"},
         "HissSound": {"ref": "Lift/Elevator"}, "DoorsOpen": "window_slide", "DoorsClose": "door_close",
         "FloorHalfSize": [w / 2, 0, d / 2]}],
        children=[
            panel("ElevatorCar", (0, 0.04, 0), (w, 0.08, d), tag="golv"),
            panel("ElevatorRoof", (0, top - 0.04, 0), (w, 0.08, d), tag="golv"),
            panel("ElevatorGuard", (DOORS_X, -(G - C) + 1.1, 0), (0.04, 2.2, 2 * DOOR_Z + 0.1)),
            doors,
            button("ElevatorButtonCall", (-0.87, 1.25, 0.6)),
            # a glowing bulb, not a light: the house's lights are baked, and this one moves
            obj("ElevatorLamp", (0, top - 0.25, 0), static=False, components=[
                renderer("Sphere", material_for("lamp_glow"))], scale=(0.12, 0.06, 0.12)),
        ])


def objects():
    """The car and the two landings' calls, on the east faces of the shaft's walls."""
    return [car(),
            button("ElevatorButtonCall", (2.09, G + 1.2, 11.6)),
            button("ElevatorButtonCallDown", (2.12, C + 1.2, 11.6))]


def write_clips(root):
    folder = os.path.join(root, "assets", "clips", "lift")
    os.makedirs(folder, exist_ok=True)
    for name, curves in CLIPS.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write("// Generated by tools/housegen/lift.py; edit the generator, not this file.\n")
            f.write(json.dumps({"curves": curves}, indent=1) + "\n")
    for old in os.listdir(folder):
        if old.endswith(".json") and old[:-5] not in CLIPS:
            os.remove(os.path.join(folder, old))
