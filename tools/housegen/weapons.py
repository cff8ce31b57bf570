"""The player's weapons, added to the items' PickRay object and to the
placed freeze trap: the shot ray and the dart's spawn point, the spray's
cloud, the shotguns' clips and sounds in the hand, the effects a shot
leaves, the fire buttons (scenes/templates/WeaponControls.json) and the
freeze trap's arming and firing (interaction/Freezing)."""
from geom import obj

CONTROLS = "Player/PlayerControls/WeaponControls/"
SINGLE_CLIPS = ["weapons/Shoot", "weapons/Load", "weapons/OpenEmpty"]
DOUBLE_CLIPS = ["weapons/ShootShooty", "weapons/ShootShootyEmpty", "weapons/PickUpShooty",
                "weapons/PickUpShootyEmpty", "weapons/Load_0", "weapons/Reload"]


def _shotgun(slot, clips):
    """A shotgun's hand slot: its model moves under "Model", which the
    clips swing; the slot plays them and their sounds, and throws the shells."""
    model = obj("Model", components=slot.pop("components"), static=False)
    # Out of the breech, to the right and up.
    ejector = obj("CasingShot", (0.04, 0.05, 0.2), rotation=(-40, 70, 0), static=False)
    slot["children"] = [model, ejector]
    slot["components"] = [
        {"type": "Animation", "playAutomatically": False, "clips": clips},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ShotgunHandSounds", "Reload": "shotgun_reload", "Load": "switch_click", "Shoot": "shotgun_fire",
         "Casing": {"template": "ShellCasing"}, "CasingShot": {"ref": "HandRig/%s/CasingShot" % slot["name"]},
         "ForceShoot": 0.05}]


def arm_pick_ray(pick_ray):
    """The weapons' fields, points and hand slots on the PickRay object."""
    ray = next(c for c in pick_ray["components"] if c["type"] == "PickRay")
    rig = next(k for k in pick_ray["children"] if k["name"] == "HandRig")
    for slot in rig["children"]:
        if slot["name"] == "H_SG":
            _shotgun(slot, SINGLE_CLIPS)
        elif slot["name"] == "H_DSH":
            _shotgun(slot, DOUBLE_CLIPS)
    cloud = obj("SprayCloud", (0.16, -0.12, 0.5), static=False, components=[
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1.0, "emissionRate": 70,
         "lifetime": 0.9, "startSpeed": 5, "startSize": 0.22, "shapeAngle": 7, "gravityModifier": 0.05,
         "maxParticles": 120, "startColor": [1, 0.6, 0.35, 0.45]},
        {"type": "AudioSource", "playOnAwake": False, "clip": "spray_hiss"},
        {"type": "SprayPower"}])
    pick_ray["children"] += [obj("RayShoot2", static=False), obj("SpawnDart", (0.05, -0.08, 0.6), static=False),
                             cloud]
    ray.update({
        "RayShoot2": {"ref": "RayShoot2"}, "Gun2RayDistance": 25, "ImpactS1": 15, "ImpactS2": 25,
        "ShootHead": {"ref": "Player/CamPivot/HeadBob/Camera"},
        "MuzzleFront": {"template": "MuzzleFlash"},
        "Noisy1": {"template": "NoiseObject"}, "Noisy2": {"template": "NoiseObjectGrandpa"},
        "BloodEffect": {"template": "ShotBlood"}, "ImpactLord": {"template": "ShotImpact"},
        "ExplosionGas": {"template": "Explosion"}, "ImpactSound": "shot_impact", "IsPOWER": False,
        "SpawnDart": {"ref": "SpawnDart"}, "DartShoot": {"template": "WeaponDart"}, "ShootSpeed": 1.0,
        "ShootCross": "crossbow_fire", "EffectSpray": {"ref": "SprayCloud"},
        "ShootCB1": {"ref": CONTROLS + "ShootCB1"}, "ShootB1": {"ref": CONTROLS + "ShootB1"},
        "ShootB2": {"ref": CONTROLS + "ShootB2"}, "SprayB": {"ref": CONTROLS + "SprayB"},
        "AmmoCounterUI": {"ref": CONTROLS + "AmmoCounterUI"},
        "AmmoUI1": {"ref": CONTROLS + "AmmoCounterUI/AmmoUI1"},
        "AmmoUI2": {"ref": CONTROLS + "AmmoCounterUI/AmmoUI2"},
        "Shoot1": {"ref": CONTROLS + "ShootB1/Label"}, "Shoot2": {"ref": CONTROLS + "ShootB2/Label"},
        "Shoot3": {"ref": CONTROLS + "ShootCB1/Label"}, "SprayShoot": {"ref": CONTROLS + "SprayB/Label"}})


def arm_freeze_trap(trap):
    """The placed freeze trap: a volume a little larger than the trap, which
    reaches the floor under it (arming) and the feet of who steps on it."""
    trap["components"] += [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.08, 0], "size": [0.4, 0.3, 0.4]},
        {"type": "Freezing", "FreezeTrap": {"ref": "."}, "ReadyToFreeze": "frost_overlay", "OldText": "metal_rust",
         "FrozeEffect": {"ref": "Frost"}}]
    trap["children"].append(obj("Frost", (0, 0.05, 0), rotation=(-90, 0, 0), static=False, components=[
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.4, "emissionRate": 200,
         "lifetime": 1.6, "startSpeed": 1.8, "startSize": 0.3, "shapeAngle": 40, "gravityModifier": -0.05,
         "maxParticles": 120, "startColor": [0.75, 0.9, 1, 0.6]},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "clip": "freeze_burst"}]))


CANDLESTICKS = ("LjusstakeHall", "LjusstakeHall2", "LjusstakeCellar")


def steady_candlesticks(roots):
    """The candlesticks a shot knocks over stand on a kinematic body, which
    the shot lets fall."""
    def walk(o):
        if o.get("name") in CANDLESTICKS and not any(c["type"] == "Rigidbody" for c in o.get("components", [])):
            o["components"].append({"type": "Rigidbody", "mass": 0.5, "isKinematic": True})
        for k in o.get("children", []):
            walk(k)
    for r in roots:
        walk(r)
