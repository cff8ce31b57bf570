"""The nursery's crib, where Velmira's teddy belongs (docs/house.md).

A trigger volume over the crib carries the CribTrigger: the teddy
dropped or thrown into it calms the house, fades away, and the ghost girl
Velmira appears beside the crib for a moment in her smoke. Her body and her
hair are meshes of their own with materials of their own, which fade apart.
The enemies are sent to CribPos1 and CribPos2 (points.py).
"""
from geom import obj, renderer
from materials import material_for
from props import light
import layout as L

U = L.UPPER
CRIB = (6.5, 0.85)         # the crib's centre (upper.py), its length along x
VELMIRA = (7.45, 1.35)     # beside its foot, facing into the room
VELMIRA_BODY = [0.6226415, 0.6226415, 0.6226415, 0]   # alpha 0: she fades in
VELMIRA_HAIR = [0, 0, 0, 0]


def trigger():
    x, z = CRIB
    # The crib's collider is one box up to its rails (upper.py): a teddy let
    # fall into it comes to rest on that, inside this volume.
    lo, hi = (x - 0.6, U + 0.45, z - 0.33), (x + 0.6, U + 1.4, z + 0.33)
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    crib = {"type": "CribTrigger",
            "TeddyM": material_for("teddy_fur"),
            "VelmiraBodyM": material_for("velmira_body"), "VelmiraHairM": material_for("velmira_hair"),
            "StartVelmiraBody": VELMIRA_BODY, "StartVelmiraHair": VELMIRA_HAIR,
            "Velmira": {"ref": "#Velmira"}, "GlowEffect": {"ref": "#VelmiraGlow"},
            "Smoke": {"ref": "#VelmiraSmoke"},
            "SpeedFadeVelmira": 0.5, "SpeedFadeVelmiraH": 0.2,
            "Pos1": {"ref": "House/HouseMarkers/Places/CribPos1"},
            "Pos2": {"ref": "House/HouseMarkers/Places/CribPos2"}}
    return obj("CribTrigger", centre, components=[{"type": "BoxCollider", "isTrigger": True, "size": size}, crib])


def velmira():
    x, z = VELMIRA
    smoke = obj("VelmiraSmoke", (0, 0.05, 0), rotation=(-90, 0, 0), static=False, components=[
        {"type": "ParticleSystem", "startColor": [0.75, 0.78, 0.85, 0.12], "emissionRate": 9, "lifetime": 4.0,
         "startSpeed": 0.15, "startSize": 0.8, "shapeAngle": 70, "maxParticles": 40, "gravityModifier": 0.0,
         "additive": False}])
    glow = obj("VelmiraLight", (0, 1.0, 0.3), static=False,
               components=[light(intensity=0.9, reach=3.5, colour=(0.6, 0.7, 1.0), baked=False)])
    girl = obj("Velmira", (x, U, z), static=False, active=False, children=[
        obj("Body", static=False, components=[renderer("ghost_girl", material_for("velmira_body"))]),
        obj("Hair", static=False, components=[renderer("ghost_girl_hair", material_for("velmira_hair"))]),
        glow, smoke])
    girl["id"] = "Velmira"
    smoke["id"] = "VelmiraSmoke"
    return girl


def glow_effect():
    """Motes of light rising round her once, as she comes."""
    x, z = VELMIRA
    o = obj("VelmiraGlow", (x, U + 0.1, z), rotation=(-90, 0, 0), static=False, active=False, components=[
        {"type": "ParticleSystem", "startColor": [0.7, 0.8, 1.0, 0.5], "emissionRate": 14, "lifetime": 3.0,
         "startSpeed": 0.35, "startSize": 0.06, "shapeAngle": 40, "duration": 6, "loop": False,
         "maxParticles": 60, "gravityModifier": -0.002, "additive": True}])
    o["id"] = "VelmiraGlow"
    return o


def objects():
    return [trigger(), velmira(), glow_effect()]
