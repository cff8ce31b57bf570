"""The movable props that the furniture reset puts back every morning, and
the object "Furniture" that remembers where all 26 of them stand. Most of
them stand in the rooms' own furniture (Table1, Lamp1, Tavla1, Galge, ...);
this module adds the rest: three candlesticks, six pictures (Tav1..Tav3 in the
upper hall, T1..T3 in the cellar corridor), the pedestal, the doll, the tin
can and a spare door leaf in the attic.

A prop that falls (TriggerFall) is held by a kinematic body until the player
or an item bumps it. A prop that makes noise carries a SoundTrigger on a child
trigger, placed where it touches the floor only once the prop lies on it."""
from geom import obj, renderer, vec
from materials import material_for
import layout as L

C, G, U, A = L.CELLAR, L.GROUND, L.UPPER, L.ATTIC

# Where each prop of the reset lives: its template's group and name.
PLACES = {
    "Table1": "House/HouseGround/GroundFurniture", "Table2": "House/HouseGround/GroundFurniture",
    "Lamp1": "House/HouseGround/GroundFurniture", "Lamp2": "House/HouseGround/GroundFurniture",
    "Lamp3": "House/HouseUpper/UpperFurniture",
    "Tavla1": "House/HouseGround/GroundFurniture", "Tavla2": "House/HouseGround/GroundFurniture",
    "Tavla3": "House/HouseGround/GroundFurniture", "Tavla4": "House/HouseGround/GroundFurniture",
    "Tavla5": "House/HouseUpper/UpperFurniture",
    "Galge": "House/HouseGround/GroundFurniture", "Chair": "House/HouseGround/GroundFurniture",
    "Box": "House/HouseGround/GroundFurniture",
}
ORDER = ["Table1", "Table2", "Lamp1", "Lamp2", "Lamp3", "CandleStick1", "CandleStick2", "CandleStick3",
         "Tavla1", "Tavla2", "Tavla3", "Tavla4", "Tavla5", "Tav1", "Tav2", "Tav3", "T1", "T2", "T3",
         "Galge", "Chair", "Door", "Box", "Ped", "Doll", "Can"]


def sound_trigger(centre, size, sounds=("item_drop_wood",)):
    """The child trigger of a noisy prop, in the prop's local space."""
    return obj("DropNoise", centre, static=False, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": vec(size)},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "SoundTrigger", "Sounds": list(sounds), "AlertsGrandpa": True,
         "NoiseOBJ_Orvella": {"template": "NoiseObject"}, "NoiseOBJ_Grandpa": {"template": "NoiseObjectGrandpa"}}])


def held(mesh, material, solid, bump, fall_sound="thud"):
    """The components of a prop held in place until it is bumped."""
    centre, size = solid
    return [renderer(mesh, material_for(material)),
            {"type": "BoxCollider", "center": vec(centre), "size": vec(size)},
            {"type": "BoxCollider", "isTrigger": True, "center": vec(centre), "size": vec(bump)},
            {"type": "Rigidbody", "mass": 1, "isKinematic": True},
            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
            {"type": "TriggerFall", "TriggerSound": True, "Falls": fall_sound}]


def candlestick(name, x, y, z):
    comps = held("candle", "candle_wax", ((0, 0.12, 0), (0.1, 0.24, 0.1)), (0.18, 0.36, 0.18))
    return obj(name, (x, y, z), components=comps, static=False,
               children=[sound_trigger((0, 0.12, 0), (0.12, 0.26, 0.12))])


def picture(name, x, y, z, yaw, size=0.8):
    comps = held("painting", "painting", ((0, 0, 0.03), (0.6, 0.8, 0.06)), (0.8, 1.0, 0.3))
    return obj(name, (x, y, z), rotation=(0, yaw, 0), scale=(size, size, 1), components=comps, static=False)


def tin_can(name, x, y, z):
    comps = held("Cylinder", "metal", ((0, 0, 0), (1, 2, 1)), (1.5, 3, 1.5), "item_drop_wood")
    return obj(name, (x, y + 0.06, z), scale=(0.08, 0.06, 0.08), components=comps, static=False,
               children=[sound_trigger((0, 0, 0), (1.2, 2.2, 1.2), ("item_drop_wood", "thud"))])


def standing(name, mesh, material, pos, yaw, solid, top, scale=None, mass=5):
    """A free-standing prop the physics moves; its noise trigger sits at its top."""
    centre, size = solid
    comps = [renderer(mesh, material_for(material)),
             {"type": "BoxCollider", "center": vec(centre), "size": vec(size)},
             {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5}]
    return obj(name, pos, rotation=(0, yaw, 0), scale=scale, components=comps, static=False,
               children=[sound_trigger(top[0], top[1], ("thud",))])


def props():
    return [
        # candlesticks: the dining table, the kitchen table, Grandpa's table
        candlestick("CandleStick1", 15.3, G + 0.75, 8.05),
        candlestick("CandleStick2", 2.2, G + 0.75, 8.3),
        candlestick("CandleStick3", 14.05, G + 0.75, 2.75),
        # pictures in the upper hall and the cellar corridor
        picture("Tav1", 8.08, U + 1.6, 1.5, 90),
        picture("Tav2", 8.08, U + 1.6, 8.3, 90),
        picture("Tav3", 10.42, U + 1.6, 4.2, 270),
        picture("T1", 5.0, C + 1.5, 11.92, 180),
        picture("T2", 10.5, C + 1.5, 11.92, 180),
        picture("T3", 13.6, C + 1.5, 11.92, 180),
        # the tin can on the kitchen counter
        tin_can("Can", 4.62, G + 0.9, 6.55),
        # the pedestal in the living room, the doll in the nursery
        standing("Ped", "Cylinder", "stone_wall", (7.55, G + 0.5, 3.3), 0, ((0, 0, 0), (1, 2, 1)),
                 ((0, 0.85, 0), (1.1, 0.3, 1.1)), scale=(0.35, 0.5, 0.35), mass=15),
        standing("Doll", "teddy", "rug_red", (6.3, U, 4.8), 200, ((0, 0.15, 0), (0.22, 0.3, 0.16)),
                 ((0, 0.27, 0), (0.24, 0.08, 0.18)), mass=0.5),
        # a spare door leaf lying on the attic floor
        obj("Door", (6.5, A + 0.03, 3.4), rotation=(-90, 90, 0), static=False,
            components=[renderer("door", material_for("furniture_wood")),
                        {"type": "BoxCollider", "center": [0.45, 1.02, 0], "size": [0.9, 2.04, 0.05]}]),
    ]


def keeper():
    """The object with the Furniture component, referring to every prop."""
    comp = {"type": "Furniture"}
    for name in ORDER:
        comp[name] = {"ref": PLACES[name] + "/" + name if name in PLACES else name}
    return obj("Furniture", static=False, components=[comp])


def all_objects():
    return props() + [keeper()]
