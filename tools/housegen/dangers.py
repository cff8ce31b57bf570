"""The house's dangers that are not enemies: the crow in its cage in the old
house with its nest, its bowl's seed and its flights, and the extra traps
(two trip volumes that drop bear traps, the explosive trap in the workshop)
with the logic that switches them and the guard robot on.

Everything lies in the template HouseDangers at world positions. The guard
robot itself is the scene's template "Robot" (scenes/templates/Robot.json),
found by its name "RobotEnemy" (it comes after the house, as do the screen
effects and the enemy controller the crow finds by name);
the guillotine is a prop (smallprops.py) and the poison canister an item
(items.py). Described in docs/enemies.md.
"""
from geom import obj, renderer
from materials import material_for
from smallprops import piece, solid, source, trigger
import layout as L
import yard

C, G, U = L.CELLAR, L.GROUND, L.UPPER
F = yard.OLD_FLOOR

NEST = (27.5, F + 0.8, 36.3)     # CrowNestPos: the nest on the cage's floor, on its table
BOWL = (23.2, F, 32.0)           # the bowl (BirdPlate, HousePuzzles) in the front room
EATING = (23.2, F, 32.28)        # the crow at the bowl, facing it
CAGE_DOOR_HINGE = (27.2, F + 0.75, 35.97)


def crow_figure(name, pos, yaw, *, active=True, spread=False, components=(), collider=False):
    """The crow: its body and two wings; flying, the wings are spread."""
    wing_roll = 0 if spread else 75
    wings = [piece("WingR", (0.06, 0.19, 0.03), "crow_wing", "soot", rotation=(0, 0, -wing_roll)),
             piece("WingL", (-0.06, 0.19, 0.03), "crow_wing", "soot", rotation=(0, 180, -wing_roll))]
    body = [piece("Body", (0, 0, 0), "crow_body", "soot")] + wings
    comps = list(components)
    if collider:
        comps.append(solid((0.16, 0.3, 0.34), (0, 0.15, 0)))
    return obj(name, pos, rotation=(0, yaw, 0), components=comps, static=False, active=active, children=body)


def crow():
    nest_bird = crow_figure("CrowNest", (NEST[0], NEST[1] + 0.04, NEST[2]), 180, collider=True, components=[
        {"type": "Animation", "playAutomatically": True, "clip": "crow/CrowIdle",
         "clips": ["crow/CrowIdle", "crow/Attack", "crow/BlindedBird"]}])
    eating = crow_figure("CrowEat", EATING, 180, active=False, collider=True, components=[
        {"type": "Animation", "playAutomatically": True, "clip": "crow/CrowIdle", "clips": ["crow/CrowIdle"]}])
    # The flying crows move in the flight's own space, whose origin is the nest (the clips' paths).
    flight = obj("CrowFlight", NEST, static=False, components=[
        {"type": "Animation", "playAutomatically": False, "clips": ["crow/FlyEat", "crow/CrowFlyBack"]}], children=[
        crow_figure("FlyToFood", (0, 0.04, 0), 180, active=False, spread=True),
        crow_figure("FlyToNest", tuple(round(e - n, 4) for e, n in zip(EATING, NEST)), 41, active=False,
                    spread=True)])
    # Over the nest, below the crow: a hand reaching in meets it (and the beak).
    guard = obj("ColliderBirdNest", (NEST[0], NEST[1] + 0.02, NEST[2]), static=False,
                components=[solid((0.44, 0.1, 0.44))])
    door = obj("NestDoorHolder", CAGE_DOOR_HINGE, static=False, components=[
        {"type": "Animation", "playAutomatically": False, "clips": ["props/BurDoorOpen"]}], children=[
        obj("Hinge", static=False, children=[
            obj("NestDoor", (0.3, 0, 0), static=False, components=[solid((0.58, 0.74, 0.03), (0, 0.37, 0)),
                                                                   source("door_open")], children=[
                piece("Bars", (0, 0, 0), "cell_bars", "metal", scale=(0.6, 0.35, 1))])])])
    seed = piece("PutFood", (BOWL[0], BOWL[1] + 0.08, BOWL[2]), "Sphere", "rug_brown", scale=(0.22, 0.03, 0.22),
                 active=False)
    blood = piece("BloodKill", NEST, "Cube", "rug_red", scale=(0.3, 0.004, 0.3), active=False)
    noise_at = obj("SPNoise", NEST, static=False)
    nest = piece("NestBowl", (NEST[0], NEST[1] - 0.05, NEST[2]), "crow_nest", "bark", static=True)
    # An oil lamp hanging over the cage's table: the back room has no other light.
    # Baked like the house's lamps: it goes out in flashlight mode.
    lamp = obj("CageLamp", (NEST[0] - 0.5, NEST[1] + 1.2, NEST[2] - 0.4), components=[
        {"type": "Light", "color": [1.0, 0.7, 0.4], "intensity": 0.7, "range": 3.5, "baked": True}])
    manage = {"type": "CrowManage", "NestBird": {"ref": "Crow/CrowNest"}, "BirdEat": {"ref": "Crow/CrowEat"},
              "Flying": {"ref": "Crow/CrowFlight"}, "FlyToFood": {"ref": "Crow/CrowFlight/FlyToFood"},
              "FlyToNest": {"ref": "Crow/CrowFlight/FlyToNest"}, "PutFood": {"ref": "Crow/PutFood"},
              "Audio": {"ref": "Crow"}, "Attack": "crow_peck", "Crow": "crow_caw",
              "SPNoise": {"ref": "Crow/SPNoise"},
              "Noise": {"template": "NoiseObject"}, "ColliderPickUp": {"ref": "Crow/ColliderBirdNest"},
              "BloodKill": {"ref": "Crow/BloodKill"}, "DoorBur": {"ref": "Crow/NestDoorHolder/Hinge/NestDoor"}}
    return obj("Crow", NEST, static=False, components=[manage, source(volume=1.0)],
               children=[_at(o, NEST) for o in (nest_bird, eating, flight, guard, door, seed, blood, noise_at, nest, lamp)])


def _at(o, origin):
    """A child made at world coordinates, placed under a parent standing at origin."""
    o = dict(o)
    o["position"] = [round(p - q, 4) for p, q in zip(o["position"], origin)]
    return o


# ---- the extra traps ----

# The trip volumes that drop five bear traps round the player: (name, centre, drop points).
TRIP_TRAPS = [
    ("TrapTriggerUpperHall", (9.25, U, 7.0),
     [(8.6, 7.0), (9.9, 7.0), (9.25, 6.0), (9.25, 8.0), (8.7, 6.2)]),
    ("TrapTriggerCellarHall", (12.0, C, 10.75),
     [(11.2, 10.3), (12.8, 10.3), (11.2, 11.3), (12.8, 11.3), (13.5, 10.75)]),
]
EXPLOSIVE_AT = (9.0, C, 3.0)  # the workshop, in the middle of the floor


def trip_trap(name, centre, points):
    x, y, z = centre
    drops = [obj("SP%d" % (i + 1), (px - x, 0.3, pz - z), static=False) for i, (px, pz) in enumerate(points)]
    comp = {"type": "TrapTrigger", "Trap": {"template": "BearTrapPlaceholder"},
            "TrapNM": {"template": "BearTrapPlaceholder"}}
    for i in range(5):
        comp["SP%d" % (i + 1)] = {"ref": "ExtraTraps/%s/SP%d" % (name, i + 1)}
    return obj(name, centre, static=False, components=[trigger((1.4, 2.0, 1.2), (0, 1.0, 0)), comp],
               children=drops)


def explosive_trap():
    name = "ExplosiveTrap"
    return obj(name, EXPLOSIVE_AT, static=False, components=[
        trigger((0.8, 1.0, 0.8), (0, 0.5, 0.3)),
        {"type": "ExploTrapTrigger", "ExplosionObj": {"template": "Explosion"}, "BeepWarning": "trap_beep",
         "PointExpl": {"ref": "ExtraTraps/%s/PointExpl" % name}}], children=[
        piece("Device", (0, 0, 0), "explosive_trap", "metal_rust"),
        piece("Lamp", (0.08, 0.15, 0), "Sphere", "lamp_red", scale=(0.08, 0.08, 0.08)),
        obj("PointExpl", (0, 0.4, 0), static=False)])


def extra_traps():
    group = obj("ExtraTraps", static=False, active=False,
                children=[trip_trap(*t) for t in TRIP_TRAPS] + [explosive_trap()])
    logic = obj("ExtraTrapsLogic", static=False, components=[
        {"type": "ExtraTrapsLogic", "Traps": {"ref": "ExtraTraps"}}])
    return [group, logic]


def template():
    return obj("HouseDangers", static=False, children=[crow()] + extra_traps())


# ---- the poison canister ----

def poison_trap_parts():
    """What makes the dropped poison canister a trap: its sensor (TrapPoison,
    a little larger than the canister: it feels the floor it lands on and the
    foot that touches it) with the hiss and the first puff, and the cloud."""
    gas = obj("Gas", (0, 0.1, 0), rotation=(-90, 0, 0), static=False, components=[
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 14, "emissionRate": 25,
         "lifetime": 3, "startSpeed": 0.6, "startSize": 0.9, "shapeAngle": 60, "startColor": [0.45, 0.7, 0.2, 0.5],
         "maxParticles": 120}])
    sensor = obj("PoisonTrap", static=False, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [0.34, 0.27, 0.27]},
        source("spray_hiss", volume=1.0),
        {"type": "TrapPoison", "Sys": {"ref": "PoisonTrap/Gas"}, "Sus": {"ref": "PoisonTrap"},
         "Trigger": {"ref": "PoisonCloud"}}], children=[gas])
    cloud = obj("PoisonCloud", (0, 0.6, 0), static=False, active=False, components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.6}, {"type": "Poisoning"}])
    return [sensor, cloud]
