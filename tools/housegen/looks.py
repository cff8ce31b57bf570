"""What the visual options change in the house (docs/visualmodes.md): the
nightmare textures, the lights of flashlight mode, the special effects and
the holiday decorations, all in the template HouseLooks. Everything the
options show starts hidden; the components show it when the game starts.

It is built after every other part of the house: the nightmare textures go on
every variant of the families that the house uses, and FlashlightLogic goes
onto objects of the other parts, found by name.
"""
import os

from geom import obj, renderer, group
from materials import material_for, used_variants
from props import light
import layout as L

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scenes", "templates")

C, G, U, A, S = L.CELLAR, L.GROUND, L.UPPER, L.ATTIC, L.SPIDER

# Nightmare mode's texture of each material family that has one.
NIGHTMARE = {
    "wall_old": ("wallpaper_old", "wallpaper_old_nm"),
    "wall_green": ("wallpaper_green", "wallpaper_green_nm"),
    "wall_nursery": ("wallpaper_attic", "wallpaper_attic_nm"),
    "wood_floor": ("wood_planks", "wood_planks_nm"),
    "wood_floor_dark": ("wood_dark", "wood_dark_nm"),
    "tiles": ("tiles_kitchen", "tiles_kitchen_nm"),
    "fabric_bed": ("fabric_bed", "fabric_bed_nm"),
}


def nightmare_textures():
    """One Texture_Changing per material: a variant's texture changes with its family's."""
    out = []
    for family, (normal, nightmare) in sorted(NIGHTMARE.items()):
        for name in used_variants(family):
            out.append(obj("NM_" + name, static=False, components=[
                {"type": "Texture_Changing", "Material_": name, "Default": normal, "DefaultNM": nightmare}]))
    return group("NightmareTextures", out)


# Objects that must look right under the flashlight, with the fields that
# differ from the component's defaults. The porcelain turns white and matte
# (the torch held at the eye would glare on its gloss); the coffins and the
# pictures keep their colours and lose their shine.
FLASHLIGHT_LOGIC = {
    **{name: {} for name in ("BathGF_Toilet", "BathGF_Tub", "BathGF_Sink", "BathUF_Toilet", "BathUF_Tub",
                             "BathUF_Sink", "Fridge")},
    **{name: {"Whiteis": False} for name in ("CoffinAttic", "CoffinLidAttic/Lid", "CoffinBackyard",
                                             "CoffinLidBackyard/Lid", "Tavla1", "Tavla2", "Tavla3", "Tavla4", "Tavla5")},
}


def walk(o):
    yield o
    for k in o.get("children", []):
        yield from walk(k)


def find(roots, name):
    found = [o for r in roots for o in walk(r) if o.get("name") == name]
    if len(found) != 1:
        raise KeyError("%d objects named %s" % (len(found), name))
    return found[0]


def find_path(roots, path):
    """The object of a unique name, or a child of it by "Name/Child"."""
    first, *rest = path.split("/")
    o = find(roots, first)
    for part in rest:
        o = next(k for k in o.get("children", []) if k["name"] == part)
    return o


def add_flashlight_logic(roots):
    for name, fields in sorted(FLASHLIGHT_LOGIC.items()):
        o = find_path(roots, name)
        if not any(c["type"] in ("MeshRenderer", "SkinnedMeshRenderer") for c in o.get("components", [])):
            raise ValueError(name + " has no renderer for FlashlightLogic")
        o["components"].append(dict({"type": "FlashlightLogic"}, **fields))


# Flashlight mode: lit candles on the furniture and in corners of every
# level, and a torch dropped in the spider cellar's antechamber. Their lights
# are not baked, so they stay lit when the lightmaps are erased.
FLASH_CANDLES = [
    (0.45, U + 0.93, 7.85), (3.8, U + 0.75, 11.6), (3.1, U + 0.93, 0.4), (7.6, U + 0.93, 3.4),
    (17.6, U + 0.93, 7.2), (10.2, U + 0.74, 7.3), (11.7, U + 0.75, 0.9),
    (8.3, G, 0.35), (8.3, G, 11.7), (7.65, G + 1.28, 1.0), (0.68, G + 1.1, 2.2), (2.7, G + 0.75, 8.2),
    (15.5, G + 0.75, 7.9), (13.6, G + 0.75, 2.8),
    (4.4, C, 0.4), (8.4, C, 9.1), (17.6, C, 9.1),
    (5.4, A, 9.15),
]


def lit_candle(name, pos):
    flame = obj(name + "Flame", (0, 0.235, 0), static=False,
                components=[renderer("candle_flame", material_for("candle_flame"))])
    glow = obj(name + "Light", (0, 0.3, 0), static=False,
               components=[light(0.7, 3.5, (1.0, 0.68, 0.38), baked=False)])
    o = obj(name, pos, static=False, active=False, components=[renderer("candle", material_for("candle_wax"))],
            children=[flame, glow])
    o["id"] = name
    return o


def dropped_torch():
    """A torch lying on its side on the floor, its beam along the floor."""
    beam = obj("TorchBeam", (0, 0, 0.1), static=False,
               components=[light(1.6, 9.0, (1.0, 0.95, 0.85), baked=False, spot_angle=50)])
    lens = obj("TorchLens", static=False, components=[renderer("torch_lens", material_for("torch_lens"))])
    torch = obj("DroppedTorch", (3.0, S + 0.03, 17.6), rotation=(0, 100, 0), static=False, active=False,
                components=[renderer("torch", material_for("torch_body"))], children=[lens, beam])
    torch["id"] = "DroppedTorch"
    return obj("DroppedTorchPlace", static=False, children=[torch],
               components=[{"type": "FlashTorch", "Flash": {"ref": "#DroppedTorch"}}])


def flashlight_mode():
    candles = [lit_candle("FlashCandle%d" % (i + 1), p) for i, p in enumerate(FLASH_CANDLES)]
    return obj("FlashlightMode", static=False, components=[
        {"type": "FlashTorch1", "Flash": [{"ref": "#" + c["id"]} for c in candles]}],
        children=candles + [dropped_torch()])


def particles(name, pos, colour, rate, life, speed, size, angle, most, gravity=0.0, additive=False):
    """A particle effect rising from pos (the system emits along its forward, turned up)."""
    system = {"type": "ParticleSystem", "startColor": colour, "emissionRate": rate, "lifetime": life,
              "startSpeed": speed, "startSize": size, "shapeAngle": angle, "maxParticles": most,
              "gravityModifier": gravity, "additive": additive}
    o = obj(name, pos, rotation=(-90, 0, 0), static=False, active=False, components=[system])
    o["id"] = name
    return o


def special_effects(roots):
    """Mist over both coffins, spores where the mom spider waits, a foul vapour over a toilet."""
    def top_of(name, up):
        x, y, z = find(roots, name)["position"]
        return (x, y + up, z)
    mist = [0.45, 0.5, 0.55, 0.06]  # thin: many of them overlap
    effects = [
        particles("SPE_CoffinAttic", top_of("CoffinAttic", 0.55), mist, 6, 5.0, 0.2, 0.9, 80, 32),
        particles("SPE_CoffinBackyard", top_of("CoffinBackyard", 0.55), mist, 7, 5.0, 0.22, 1.0, 80, 36),
        particles("SPE_Mom", top_of("MomSpiderPos", 0.2), [0.55, 0.85, 0.35, 0.4], 10, 5.0, 0.25, 0.1, 80, 60,
                  gravity=-0.002, additive=True),
        particles("SPE_Toilet", top_of("BathUF_Toilet", 0.45), [0.4, 0.45, 0.2, 0.1], 5, 3.0, 0.18, 0.35, 35, 18),
    ]
    refs = {field: {"ref": "#" + e["id"]} for field, e in zip(("Coffin1", "Coffin2", "MomEff", "ToiletEff"), effects)}
    return obj("SpecialEffects", static=False, components=[dict({"type": "SpecialEffectsManager"}, **refs)],
               children=effects)


def piece(name, mesh, material, pos=(0, 0, 0), **kw):
    return obj(name, pos, static=False, components=[renderer(mesh, material_for(material))], **kw)


def holiday_tree():
    """The decorated fir by the living room's south wall, clear of every item's spot."""
    parts = [
        piece("Baubles", "holiday_baubles", "holiday_baubles"),
        piece("Lights", "holiday_tree_lights", "holiday_bulbs"),
        piece("Star", "holiday_star", "holiday_star", (0, 1.98, 0)),
        obj("Glow", (0, 1.2, 0.3), static=False, components=[light(0.6, 3.0, (1.0, 0.55, 0.3), baked=False)]),
    ]
    tree = obj("HolidayTree", (4.85, G, 0.8), rotation=(0, 45, 0), static=False, active=False,
               components=[renderer("holiday_tree", material_for("holiday_tree")),
                           {"type": "BoxCollider", "center": [0, 1.0, 0], "size": [0.9, 2.0, 0.9]}],
               children=parts)
    return tree


def present(name, pos, size, yaw, paper):
    ribbon = piece(name + "Ribbon", "gift_ribbon", "holiday_gold")
    return obj(name, pos, rotation=(0, yaw, 0), scale=size, static=False, active=False,
               components=[renderer("gift_box", material_for(paper))], children=[ribbon])


# What the present can hold, by template. A scene naming a template that is
# not there does not load, so a gift whose template is missing is left out
# and that draw leaves the present empty. The bear trap is the armed trap
# Orvella lays, in its normal or nightmare look.
PRESENT_GIFTS = {"Ammo": "ItemAmmo", "Dart_": "ItemDart", "BearTrap": "BearTrap",
                 "BearTrapNM": "BearTrapNM", "Explosion": "Explosion", "GranpaRag": "GranpaRagdoll",
                 "Bum": "PresentBurst"}
GENERATED_HERE = {"ItemAmmo", "ItemDart", "PresentBurst"}


def template_exists(name):
    return name in GENERATED_HERE or os.path.exists(os.path.join(TEMPLATES, name + ".json"))


def openable_present():
    """The one present that opens (OpenPresent), at PresentSpot by the window."""
    o = present("PresentOpenable", (1.2, G, 1.0), (0.36, 0.3, 0.36), 20, "gift_green")
    gifts = {field: {"template": t} for field, t in PRESENT_GIFTS.items() if template_exists(t)}
    o["components"] += [{"type": "BoxCollider", "center": [0, 0.5, 0]},
                        dict({"type": "OpenPresent", "Sound": "coin"}, **gifts)]
    return o


def present_burst():
    """The template PresentBurst: the puff of gold paper from an opened present."""
    system = {"type": "ParticleSystem", "startColor": [1.0, 0.8, 0.35, 1], "emissionRate": 160, "lifetime": 1.2,
              "startSpeed": 2.2, "startSize": 0.05, "shapeAngle": 55, "maxParticles": 60, "gravityModifier": 0.4,
              "duration": 0.3, "loop": False}
    return obj("PresentBurst", (0, 0.3, 0), rotation=(-90, 0, 0), static=False, components=[system])


def garland(name, pos, yaw):
    """3 m of garland with its string of bulbs, hung from pos along its wall."""
    return obj(name, pos, rotation=(0, yaw, 0), static=False, active=False,
               components=[renderer("garland", material_for("holiday_garland"))],
               children=[piece(name + "Bulbs", "garland_lights", "holiday_bulbs")])


def holiday():
    """The tree and presents in the living room, garlands there and along the hall."""
    top = G + 2.4  # under the ceiling, over the doors
    stuff = [
        holiday_tree(),
        present("Present1", (4.2, G, 1.15), (0.4, 0.3, 0.35), 10, "gift_red"),
        present("Present2", (5.55, G, 1.05), (0.3, 0.25, 0.3), 35, "gift_green"),
        present("Present3", (5.2, G, 1.55), (0.25, 0.35, 0.25), 60, "gift_blue"),
        present("Present4", (4.6, G, 1.6), (0.22, 0.16, 0.3), 80, "gift_red"),
        openable_present(),
        garland("MantelGarland", (0.84, G + 1.08, 3.0), 90),
        garland("LivingGarland1", (2.4, top, 5.89), 180),
        garland("LivingGarland2", (5.6, top, 5.89), 180),
    ]
    # Along both long walls of the hall (x = 8 and 10.5), four lengths each.
    for i, z in enumerate((1.65, 4.65, 7.65, 10.35)):
        stuff.append(garland("HallGarlandW%d" % (i + 1), (8.13, top, z), 90))
        stuff.append(garland("HallGarlandE%d" % (i + 1), (10.37, top, z), 270))
    for o in stuff:
        o["id"] = o["name"]
    return obj("Holiday", static=False, components=[
        {"type": "HolidaySeason", "HolidayStuff": [{"ref": "#" + o["id"]} for o in stuff]}], children=stuff)


def house_looks(roots):
    """The template HouseLooks, built once the other parts (roots) are."""
    add_flashlight_logic(roots)
    return group("HouseLooks", [nightmare_textures(), flashlight_mode(), special_effects(roots), holiday()])
