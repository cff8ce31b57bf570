"""What makes the house feel alive, in the template HouseAmbience: the hall
clock that strikes, the floor over the attic's hole that breaks, the skull
that falls off a shelf in the cellar store, the splashes of the caves' water,
the leg of meat in the pantry that bursts when shot, and the volumes that
switch the camera's occlusion culling in the caves and the old house. The
music zones and the creaking boards are volumes of HouseVolumes (points.py);
docs/house.md lists them all."""
from geom import obj, box, cube, vec
from props import renderer
from materials import material_for
import layout as L
import points
import yard

S, C, G, A, Y = L.SPIDER, L.CELLAR, L.GROUND, L.ATTIC, L.YARD
NOISE = {"template": "NoiseObject"}
PLANKS = ["House/HouseAttic/AtticFurniture/BrokenFloorPlank%d" % i for i in range(1, 5)]


def audio(clip, volume=0.9, min_distance=2.0):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": False, "spatialBlend": 1, "volume": volume,
            "minDistance": min_distance}


def clock():
    """The striking part of the hall clock (Hall_Clock, at (8.25, G, 5.6),
    facing the hall): its chime and the pendulum the clip "Klocka" swings
    in front of the case, and the volume in the hall that sets it off."""
    pendulum = obj("Pendulum", (0, 1.3, 0.19), static=False, children=[
        cube("Rod", (0, -0.3, 0), (0.02, 0.6, 0.01), "metal", collider=False, static=False),
        cube("Bob", (0, -0.62, 0), (0.12, 0.12, 0.02), "metal", collider=False, static=False)])
    striker = obj("Klocka", (8.25, G, 5.6), rotation=(0, 90, 0), static=False, children=[pendulum], components=[
        audio("clock_chime", 1.0, 4.0),
        {"type": "Animation", "playAutomatically": False, "clips": ["props/Klocka"]}])
    trigger = points.volume("ClockNoise", (8.3, G, 5.05), (10.4, G + 2.0, 6.15),
                            {"type": "TriggerClockNoise", "Clock": {"ref": "Clock/Klocka"}, "NoiseObj": NOISE})
    return obj("Clock", static=False, children=[striker, trigger])


def broken_floor():
    """The loose planks over the attic's hole (attic.py) break under the
    player or a dropped item; CollD is the board that holds the player up
    over the gaps between them until then."""
    hold = box("BrokenFloorHold", (13.1, A - 0.06, 5.22), (14.8, A - 0.05, 6.22), "wood_floor_dark",
               tag="golv", static=False)
    hold["components"] = [c for c in hold["components"] if c["type"] != "MeshRenderer"]
    trigger = points.volume("BreakFloor", (13.2, A, 5.22), (14.7, A + 1.0, 6.22), {
        "type": "TriggerBrokeFloor", "Broke": "floor_break", "CollD": {"ref": "BrokenFloor/BrokenFloorHold"},
        **{"Fl%d" % (i + 1): {"ref": p} for i, p in enumerate(PLANKS)}})
    return obj("BrokenFloor", static=False, children=[hold, trigger])


def skull():
    """On the front edge of a shelf on the cellar store's north wall; it tips off as the player walks under it."""
    shelf = box("SkullShelf", (15.9, C + 1.78, 9.12), (16.9, C + 1.81, 9.4), "furniture_wood")
    bone = obj("Skull", (16.4, C + 1.9, 9.08), scale=(0.17, 0.2, 0.2), static=False, components=[
        renderer("Sphere", material_for("candle_wax")), {"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody", "mass": 1.5, "isKinematic": True}])
    trigger = points.volume("SkullTrigger", (15.6, C, 8.3), (17.2, C + 2.0, 9.4),
                            {"type": "SkullFalls", "Skull": {"ref": "SkullFalls/Skull"}})
    return obj("SkullFalls", static=False, children=[shelf, bone, trigger])


def splashes():
    """Deep water where the caves begin and at the gate into the nest: each
    splashes once, and again after the player has walked on past its
    Activate_Splash volume. The ways in and out of the caves switch them."""
    def splash(name, lo, hi, ready_lo, ready_hi):
        ws = points.volume(name, lo, hi, {"type": "WaterSplash", "Audio": {"ref": "Splashes/" + name}})
        ws["components"].append(audio("splash", 1.0))
        ready = points.volume(name + "Ready", ready_lo, ready_hi,
                              {"type": "Activate_Splash", "WS": {"ref": "Splashes/" + name}})
        return [ws, ready]
    return obj("Splashes", static=False, children=
               splash("CaveSplash", (2.0, S, 21.2), (6.0, S + 2.0, 22.4), (-3.0, S, 26.0), (1.0, S + 2.0, 28.0))
               + splash("NestSplash", (4.6, S, 31.3), (7.4, S + 2.0, 32.5), (5.3, S, 37.0), (6.9, S + 2.0, 38.5)))


def cowleg():
    """The leg of meat on its hook in the pantry, named "Cowleg" for the
    shotgun's ray: its pieces hang hidden inside it until the shot."""
    x, y, z = 6.5, G + 1.8, 10.5
    parts = obj("RuinParts", (0, 0, 0), static=False, active=False, children=[
        obj("Chunk%d" % i, (dx, dy, 0), scale=(0.14, 0.12, 0.12), static=False, components=[
            renderer("meat", material_for("rug_red")), {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "Rigidbody", "mass": 0.6}])
        for i, (dx, dy) in enumerate([(-0.08, 0.1), (0.07, 0.0), (-0.02, -0.12)])])
    leg = obj("Cowleg", (x, y, z), scale=(1.0, 1.0, 1.0), static=False, children=[parts], components=[
        renderer("meat", material_for("rug_red")), {"type": "BoxCollider", "size": [0.2, 0.45, 0.2]},
        {"type": "CowlegRuin", "RuinParts": {"ref": "Cowleg/RuinParts"}, "EffectRuin": {"template": "CowlegBurst"}}])
    hook = cube("CowlegHook", (x, y + 0.45, z), (0.02, 0.5, 0.02), "metal", collider=False)
    return [leg, hook]


def burst_template():
    """The blood and the wet burst of the shot meat, spawned under its pieces."""
    return obj("CowlegBurst", static=False, components=[
        {"type": "ParticleSystem", "startColor": [0.45, 0.02, 0.02, 1], "emissionRate": 120, "lifetime": 0.8,
         "startSpeed": 2.5, "startSize": 0.06, "shapeAngle": 70, "maxParticles": 60, "duration": 0.3,
         "loop": False, "gravityModifier": 1.0},
        dict(audio("meat_burst", 1.0, 3.0), playOnAwake=True)])


def occlusion():
    """The caves and the old house are open spaces the occlusion culling gets
    wrong: it is off while the player is in them and on again at their doors."""
    x0, z0, x1, z1 = yard.OLD
    occ = lambda name, lo, hi, on: points.volume(name, lo, hi, {"type": "Occ_NewArea", "Activ": on})
    return obj("Occlusion", static=False, children=[
        occ("OccCaves", (-4.0, S, 19.7), (16.0, S + 3.0, 46.0), False),
        occ("OccAntechamber", (2.0, S, 16.8), (6.0, S + 2.6, 18.6), True),
        occ("OccOldHouse", (x0 + 0.3, yard.OLD_FLOOR, z0 + 0.3), (x1 - 0.3, yard.OLD_FLOOR + 2.4, z1 - 0.3), False),
        occ("OccYardByOldHouse", (x0, Y, z0 - 2.2), (x1, Y + 2.4, z0 - 1.0), True)])


def template():
    return obj("HouseAmbience", static=False,
               children=[clock(), broken_floor(), skull(), splashes(), occlusion()] + cowleg())
