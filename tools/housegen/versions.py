"""The house of the game's earlier versions (VersionControl): the newer
things it takes away, in the template HouseVersions (part of House), and the
object GameVersions (placed by the game scene) whose VersionControl applies
the chosen version as the game starts. Version 1.0 ("CURVERSION" 0) has no
robot's room and no way into the caves from the yard, an open attic stair,
no remote-controlled door, no backyard window and the shorter rounds;
version 1.7 (1) has the robot's room but not the yard's way into the caves.
docs/house.md lists the objects."""
from geom import obj, box, cube
from props import renderer
from materials import material_for
import items
import layout as L
import points
import spidercellar

S, C, G, U, A, Y = L.SPIDER, L.CELLAR, L.GROUND, L.UPPER, L.ATTIC, L.YARD

# The older rounds, on the navigation mesh: Orvella's through the ground
# floor, the upper floor and the cellar; Grandpa's from his sofa (Nav7, where
# he naps) through the ground floor and up.
OLD_ORVELLA = [(9.25, G, 2.5), (4.2, G, 1.2), (2.6, G, 9.6), (9.25, G, 10.8), (9.25, U, 4.0), (2.6, U, 8.3),
               (2.8, U, 2.6), (5.0, C, 10.8)]
OLD_GRANDPA = [(9.25, G, 2.5), (9.25, G, 10.8), (12.3, U, 3.6)]
NAV7 = "House/HouseMarkers/Waypoints/Nav7"
# Under the yard's grating the flight is cut off where a standing player (2 m)
# would meet it, and a step lower, so the way ends where the player stops.
GRATING_HEADROOM = 2.3


def bars(name, lo, hi, along, blocks_below=0.0):
    """An iron grille from lo to hi: upright bars every 12 cm along x or z,
    and one collider over it all. While it stands, it cuts the navigation mesh
    where it bars the way, down to blocks_below under it (a grating over a
    flight: the steps under it where a standing player's head meets it)."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    axis = 0 if along == "x" else 2
    n = max(2, int(size[axis] / 0.12))
    kids = []
    for k in range(n + 1):
        p = list(centre)
        p[axis] = lo[axis] + size[axis] * k / n
        local = [p[i] - centre[i] for i in range(3)]
        upright = size[1] > 0.3
        dims = (0.025, size[1], 0.025) if upright else ((0.025, 0.025, size[2]) if axis == 0 else (size[0], 0.025, 0.025))
        kids.append(cube("Bar%d" % k, local, dims, "metal_rust", collider=False, static=False))
    carve = {"type": "NavMeshObstacle", "center": [0, -blocks_below / 2, 0],
             "size": [size[0], size[1] + blocks_below, size[2]], "carving": True}
    return obj(name, centre, static=False, children=kids, components=[{"type": "BoxCollider", "size": size}, carve])


def newer_things():
    ox0, oz0, ox1, oz1 = spidercellar.yard_opening()
    things = [
        # 1.0: bars across the robot's room behind the sliding door
        bars("Grid10", (4.85, A, 5.4), (4.88, A + 2.2, 6.6), "z"),
        # 1.0 and 1.7: a grating over the hole in the lawn where the yard's flight goes down to the caves
        bars("Grid17", (ox0 - 0.1, Y - 0.02, oz0 - 0.1), (ox1 + 0.1, Y + 0.04, oz1 + 0.1), "x",
             blocks_below=GRATING_HEADROOM),
        # the attic spider's hatch on the gable
        cube("SpiderHatch", (17.88, A + 0.6, 6.0), (0.04, 0.6, 0.7), "wood_floor_dark", static=False),
        # a spare pepper spray on a shelf in the cellar store
        obj("Pepper", static=False, children=[
            box("PepperShelf", (17.6, C + 1.2, 7.0), (17.9, C + 1.23, 7.8), "furniture_wood", static=False),
            items.loose("spray", "pepperspray", "pepper_spray", "rug_red", (0.04, 0.14, 0.04), False,
                        (17.75, C + 1.305, 7.4))]),
        # a bloody hand print on the upper hall's west wall
        cube("BloodHand", (8.085, U + 1.35, 6.2), (0.004, 0.24, 0.18), "rug_red", collider=False, static=False),
        # a lever and a swaying egg sac in the caves, the mom spider's
        cube("MomSwitch", (2.05, S + 1.3, 17.6), (0.06, 0.3, 0.08), "metal_rust", static=False),
        cube("MomMoving", (13.0, S + 2.2, 28.5), (0.35, 0.5, 0.35), "web", collider=False, static=False),
        # the garage's clutter: flattened cardboard against the south wall, two boxes by the west wall
        cube("CardBoards", (-5.1, Y + 0.5, 0.2), (0.9, 1.0, 0.05), "rug_brown", static=False),
        cube("Box1", (-5.55, Y + 0.2, 5.6), (0.5, 0.4, 0.5), "rug_brown", static=False),
        cube("Box2", (-5.55, Y + 0.6, 5.6), (0.4, 0.4, 0.4), "rug_brown", static=False),
        # a loose board against the cellar workshop's south wall
        cube("Plank", (6.0, C + 0.9, 0.2), (0.9, 1.8, 0.03), "furniture_light", static=False),
        # the shards of a vase under the living room's window
        obj("Pieces", static=False, children=[
            cube("Shard%d" % i, (1.8 + 0.15 * i, G + 0.01, 0.5 + 0.07 * (i % 2)), (0.08, 0.02, 0.06), "porcelain",
                 collider=False, static=False) for i in range(4)]),
        # the codes scrawled by the main door, and spent batteries under them
        obj("CodesBatterys", static=False, children=[
            cube("CodeNote", (8.2, G + 1.4, 0.17), (0.15, 0.2, 0.004), "candle_wax", collider=False, static=False),
            cube("Battery0", (8.3, G + 0.03, 0.35), (0.03, 0.05, 0.03), "car_paint", collider=False, static=False),
            cube("Battery1", (8.4, G + 0.03, 0.4), (0.03, 0.05, 0.03), "car_paint", collider=False, static=False)]),
        # a screw left on the attic floor
        cube("Screw", (9.0, A + 0.01, 3.5), (0.02, 0.02, 0.08), "metal", collider=False, static=False),
    ]
    rounds = [
        obj("OldRounds", static=False, children=[points.point("OldNavOrvella%d" % (i + 1), *p)
                                                 for i, p in enumerate(OLD_ORVELLA)]
            + [points.point("OldNavGrandpa%d" % (i + 1), *p) for i, p in enumerate(OLD_GRANDPA)])]
    return things + rounds


def object_sets():
    """What ObjectsManager shows of a version or of the extra content: the
    picture over the hall table (a different one in each version), the extra
    content's supplies in the cellar store and the boards its absence leaves
    over the attic store's wall, and the electric coil's live wire, which
    only the extra content keeps."""
    def picture(name, material):
        return cube(name, (10.42, G + 1.5, 8.0), (0.03, 0.5, 0.4), material, collider=False, static=False)
    sets = [picture("VanillaMode", "painting"), picture("OldVer", "wall_old"), picture("FirstVer", "rug_brown")]
    sets.append(obj("NewStuff", static=False, children=[
        box("ExtraShelf", (13.4, C + 0.9, 3.55), (14.6, C + 0.93, 3.85), "furniture_wood", static=False),
        cube("ExtraTins", (14.0, C + 1.0, 3.7), (0.6, 0.14, 0.12), "metal", collider=False, static=False)]))
    sets.append(obj("AreaCover", static=False, children=[
        cube("CoverBoard%d" % i, (13.02, A + 0.5 + 0.35 * i, 3.8), (0.03, 0.18, 2.4), "wood_floor_dark",
             collider=False, static=False) for i in range(3)]))
    sets.append(cube("ElectricCoil", (16.7, C + 1.6, 0.25), (0.8, 0.03, 0.03), "cable_red", collider=False,
                     static=False))
    for o in sets[:4]:  # the cover and the coil stand until the extra content's choice takes them away
        o["active"] = False
    return obj("ObjectSets", static=False, children=sets)


def object_set_refs():
    """ObjectsManager's references to the sets."""
    return {name: {"ref": "House/HouseVersions/ObjectSets/" + name}
            for name in ("VanillaMode", "OldVer", "FirstVer", "NewStuff", "AreaCover", "ElectricCoil")}


def house_versions():
    return obj("HouseVersions", static=False, children=newer_things() + [object_sets()])


def game_versions():
    """The VersionControl of the game scene, with its references into the house."""
    at = lambda name: {"ref": "House/HouseVersions/" + name}
    vc = {"type": "VersionControl",
          **{name: at(name) for name in ("Grid10", "Grid17", "SpiderHatch", "Pepper", "BloodHand", "MomSwitch",
                                         "MomMoving", "CardBoards", "Box1", "Box2", "Plank", "Pieces",
                                         "CodesBatterys", "Screw")},
          "Door": {"ref": "House/HouseGround/GroundOpenings/Door_UnderStairs/Hinge/SmallDoorRemote"},
          "RemoteLock": {"ref": "House/HousePuzzles/HouseLocks/RemoteRange"},
          "RemoteDel": {"ref": "House/HousePuzzles/HouseLocks/LightRemote"},
          "Window": {"ref": "House/HouseGround/GroundOpenings/Window"},
          "WindowAngles": [0, 0, 0],  # the kitchen window stands square in the north wall
          "DoorAttic": {"ref": "House/HouseUpper/UpperOpenings/Door_Attic"},
          "W1": "footstep_old_1", "W2": "footstep_old_2", "W3": "footstep_old_3", "W4": "footstep_old_4",
          "ST": {"ref": "Player"}, "EC": {"ref": "Enemies/EnemyController"}, "AI": {"ref": "OrvellaParent"},
          "NavsOrvella": [at("OldRounds/OldNavOrvella%d" % (i + 1)) for i in range(len(OLD_ORVELLA))],
          "NavsGrandpa": [{"ref": NAV7}] + [at("OldRounds/OldNavGrandpa%d" % (i + 1))
                                            for i in range(len(OLD_GRANDPA))]}
    return obj("GameVersions", static=False, components=[vc])
