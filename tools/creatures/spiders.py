"""The spiders: their figures and templates (scenes/templates/MomSpider.json,
AtticSpider.json, WallSpider.json, WebTrapLaid.json), their animation clips
(assets/clips/spiders/) and the attic spider's state machine
(assets/controllers/). A figure is the generated spider_body ("Body") with
eight spider_leg parts under it, "LegR1".."LegR4" and "LegL1".."LegL4" from
front to back (tools/assetgen/README.md).
Run: python3 tools/creatures/spiders.py (the same output every run)."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
YAW = [-40, -15, 15, 40]  # right legs, front to back; the left ones mirror


def legs():
    for side, sign in (("R", 1), ("L", -1)):
        for i in range(4):
            yield "Body/Leg%s%d" % (side, i + 1), sign, sign * YAW[i], (i + (side == "L")) % 2


def rot(path, keys):
    return {"path": path, "property": "localRotation", "keys": [{"time": t, "value": v} for t, v in keys]}


def pos(path, keys):
    return {"path": path, "property": "localPosition", "keys": [{"time": t, "value": v} for t, v in keys]}


def gait(length, swing, lift):
    """Alternating tetrapod steps: each leg swings forward lifted, back on the ground."""
    curves = []
    for name, sign, yaw, group in legs():
        up, down = [0, yaw - sign * swing, sign * lift], [0, yaw + sign * swing, 0]
        first, second = (up, down) if group == 0 else (down, up)
        keys = [(0, first), (length / 2, second), (length, first)]
        curves.append(rot(name, keys))
    return curves


def still(pose=0):
    return [rot(name, [(0, [0, yaw, sign * pose])]) for name, sign, yaw, _ in legs()]


def clip(wrap, length, curves, events=None):
    out = {"wrapMode": wrap, "length": length, "curves": curves}
    if events:
        out["events"] = [{"time": t, "function": f} for t, f in events]
    return out


def clips():
    c = {}
    # The mom spider (state names are the clips' own names)
    c["spiders/WalkAnim"] = clip("loop", 1.0, gait(1.0, 14, 12) + [pos("Body", [(0, [0, 0, 0]), (0.25, [0, 0.02, 0]),
                                 (0.5, [0, 0, 0]), (0.75, [0, 0.02, 0]), (1.0, [0, 0, 0])])],
                                 [(0.0, "Step"), (0.5, "Step")])
    c["spiders/Idle"] = clip("loop", 2.0, still(2) + [pos("Body", [(0, [0, 0, 0]), (1, [0, -0.01, 0]), (2, [0, 0, 0])])])
    # the pipe escape's closing scene: she crouches low and watches the player go
    c["spiders/idle_5"] = clip("loop", 3.0, still(-8) + [pos("Body", [(0, [0, -0.03, 0]), (1.5, [0, -0.05, 0]), (3, [0, -0.03, 0])])])
    shake = [(t / 10, [0, 0, (3 if i % 2 else -3)]) for i, t in enumerate(range(0, 21))]
    c["spiders/Stunned"] = clip("once", 2.5, still(-18) + [rot("Body", shake + [(2.5, [0, 0, 0])]),
                                pos("Body", [(0, [0, 0, 0]), (0.3, [0, -0.08, 0]), (2.2, [0, -0.08, 0]), (2.5, [0, 0, 0])])])
    rear = [(0, [0, 0, 0]), (0.6, [-25, 0, 0]), (1.0, [-10, 0, 0]), (1.4, [-25, 0, 0]), (2.0, [0, 0, 0])]
    c["spiders/EatPlayer"] = clip("loop", 2.0, still(6) + [rot("Body", rear)])
    # The wall spider
    c["spiders/spiderRun"] = clip("loop", 0.3, gait(0.3, 18, 10))
    c["spiders/spiderIdle"] = clip("loop", 1.0, still(0))
    # The attic spider, by its state machine
    c["spiders/attic_walk"] = clip("loop", 0.8, gait(0.8, 14, 12))
    c["spiders/attic_idle"] = clip("loop", 2.0, still(3) + [pos("Body", [(0, [0, 0, 0]), (1, [0, -0.01, 0]), (2, [0, 0, 0])])])
    c["spiders/attic_attack"] = clip("once", 0.6, still(-10) + [rot("Body", [(0, [0, 0, 0]), (0.3, [-30, 0, 0]), (0.45, [15, 0, 0]), (0.6, [0, 0, 0])])])
    c["spiders/attic_die"] = clip("once", 1.5, [rot(n, [(0, [0, y, 0]), (1.5, [0, y * 0.3, s * -70])]) for n, s, y, _ in legs()]
                                  + [rot("Body", [(0, [0, 0, 0]), (1.5, [0, 0, 180])]),
                                     pos("Body", [(0, [0, 0, 0]), (1.5, [0, 0.45, 0])])])
    # The crawling mom in the house: off down the upper hall, letting go of the key on the way
    crawl_legs = [dict(c, path="MomFullBody/" + c["path"]) for c in gait(0.6, 16, 12)]
    c["spiders/MomCrawl"] = clip("once", 8.0, crawl_legs + [pos("", [(0, [0, 0, 0]), (8.0, [0, 0, 6.0])])],
                                 [(3.0, "DetachKey"), (8.0, "MomOFF")])
    c["spiders/MomDie"] = clip("once", 1.2, [rot("MomFullBody", [(0, [0, 0, 0]), (1.2, [0, 0, 180])]),
                                             pos("MomFullBody", [(0, [0, 0, 0]), (1.2, [0, 1.2, 0])])])
    # The attic spider's hatch drops shut
    c["spiders/SpiderLuckaClose"] = clip("once", 0.6, [pos("WoodPiece", [(0, [0, 0.55, 0]), (0.6, [0, -0.05, 0])])])
    # A web laid by the mom grows to its full size
    c["spiders/WebGrow"] = clip("once", 1.5, [{"path": "", "property": "localScale", "keys": [
        {"time": 0, "value": [0.01, 0.01, 0.01]}, {"time": 1.5, "value": [0.1629024, 0.32825, 0.283567]}]}])
    return c


def controller():
    states = [("Walk", "attic_walk"), ("idle", "attic_idle"), ("attack", "attic_attack"), ("die", "attic_die")]
    return {"defaultState": "idle", "states": [{"name": n, "clip": "spiders/" + c} for n, c in states]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("// Written by tools/creatures/spiders.py: edit the script, not this file.\n")
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "scenes", "templates")
Z = [0.19, 0.13, 0.07, 0.01]
MARK = "House/HouseMarkers/Places/"


def figure(layer, material, scale, body_renderer="SkinnedMeshRenderer"):
    """The spider's body with its legs; the body's renderer is the one that
    arachnophobia mode switches off, with the legs under it."""
    leg_objs = []
    for i, (name, sign, yaw, _) in enumerate(legs()):
        o = {"name": name.split("/")[1], "layer": layer, "position": [sign * 0.09, 0.30, Z[i % 4]],
             "rotation": [0, yaw, 0], "components": [{"type": "MeshRenderer", "mesh": "spider_leg", "material": material}]}
        if sign < 0:
            o["scale"] = [-1, 1, 1]
        leg_objs.append(o)
    body = {"name": "Body", "layer": layer, "components": [{"type": body_renderer, "mesh": "spider_body", "material": material}],
            "children": leg_objs}
    return body


def source(name, clip=None, *, loop=False, awake=False, distance=25, active=True):
    o = {"name": name, "components": [{"type": "AudioSource", "playOnAwake": awake, "loop": loop, "spatialBlend": 1,
                                       "minDistance": 2, "maxDistance": distance}]}
    if clip:
        o["components"][0]["clip"] = clip
    if not active:
        o["active"] = False
    return o


def mom_spider():
    """The mom spider of the spider cellar, waiting at MomSpiderPos until the
    player first walks into the cave. The root carries her AI, her body's
    collider and the tag "spiderMom" the weapons look for; everything is on
    the layer "Creature", which her own sight line skips."""
    S = 3.4  # the generated spider is 0.55 m high; she stands about 1.9 m
    ai = {"type": "AI_MomSpider", "Agent": {"ref": "."},
          "Waypoints": [{"ref": "House/HouseMarkers/Places/MomNav%d" % i} for i in range(1, 7)],
          "Player": {"ref": "Player"}, "Run1": {"ref": MARK + "MomRun1"}, "Run2": {"ref": MARK + "MomRun2"},
          "SC": {"ref": "House/HouseVolumes/SpiderCellarEnter"},
          "Web": {"template": "WebTrapLaid"}, "WebSpawnP": {"ref": "WebSpawnP"},
          "Anim": {"ref": "Model"}, "Eyes": {"ref": "Eyes"}, "BC": {"ref": "."},
          "PlayerHead": {"ref": "Player/CamPivot"}, "PlayerHeadHand": {"ref": "Grip"}, "LookAtP": {"ref": "LookAtP"},
          "ScreenEffects": {"ref": "ScreenEffects"}, "BG": {"ref": "GameFlow/MusicManager"},
          "HitScream": {"ref": "Sounds/HitScream"}, "MomEat": {"ref": "Sounds/MomEat"},
          "Mom": "spider_mom", "MomNormal": "spider_skin", "MomAngry": "spider_skin_angry",
          "MomNormalNM": "spider_skin_nm", "MomAngryNM": "spider_skin_angry_nm",
          "NewNav": {"ref": MARK + "MomNewNav"}, "PlayerStatus": {"ref": "GameFlow/PlayerManage"}}
    comps = [
        ai,
        {"type": "NavMeshAgent", "speed": 3, "acceleration": 30, "angularSpeed": 300, "stoppingDistance": 1.4,
         "radius": 0.3, "height": 1.8},
        # her head (the front of her body) turns to the player while she chases and eats
        {"type": "HeadLookAt", "enabled": False, "bone": {"ref": "Model/Body"}, "maxAngle": 30, "speed": 120},
        {"type": "MomAlign", "Agent": {"ref": "."}, "Target": {"ref": "Model"}},
        # her body, where shots hit her (on the object with her AI, tagged "spiderMom")
        {"type": "BoxCollider", "center": [0, 1.1, -0.1], "size": [1.6, 1.4, 2.4]},
        # close enough to grab: a player in here in the caves is chased, and eaten once seen
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.9, 0.7], "radius": 1.6},
    ]
    model = {"name": "Model", "layer": "Creature", "scale": [S, S, S], "components": [
        {"type": "Animation", "playAutomatically": True, "clip": "spiders/Idle",
         "clips": ["spiders/Idle", "spiders/WalkAnim", "spiders/Stunned", "spiders/EatPlayer", "spiders/idle_5"]},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 2, "maxDistance": 25},
        {"type": "FootstepMom", "Audio": {"ref": "Model"}, "Steps": ["mom_step_1", "mom_step_2", "mom_step_3"]},
    ], "children": [figure("Creature", "spider_mom", S),
                    # arachnophobia mode's stand-in: a sack where she is
                    {"name": "Spray", "active": False, "layer": "Creature", "position": [0, 0.3, -0.05],
                     "scale": [0.3, 0.3, 0.45], "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                                                "material": "spider_stand_in"}]}]}
    children = [
        model,
        # her eyes at the front of her head; the camera only measures her view
        {"name": "Eyes", "layer": "Creature", "position": [0, 1.25, 0.6], "components": [
            {"type": "Camera", "enabled": False, "fieldOfView": 80, "nearClipPlane": 0.1, "farClipPlane": 40, "depth": -10},
            {"type": "Eyes_MomSpider", "CameraView": {"ref": "Eyes"}, "Player": {"ref": "Player/CamPivot"},
             "ScreamSee": {"ref": "Eyes/ScreamSee"}, "PlayerStatus": {"ref": "GameFlow/PlayerManage"}, "AI": {"ref": "."}}],
         "children": [source("ScreamSee", "mom_scream", awake=True, distance=40, active=False)]},
        # the player's head in her grip while she eats: her own death view
        {"name": "LookAtP", "position": [0, 1.15, 0.2]},  # her face, which the held head is turned to
        {"name": "Grip", "layer": "Creature", "position": [0, 1.0, 1.35], "children": [
            {"name": "MomPlayer", "active": False, "components": [
                {"type": "Camera", "fieldOfView": 75, "nearClipPlane": 0.05, "depth": 20},
                {"type": "AudioListener"}]}]},
        {"name": "WebSpawnP", "position": [0, 0, -1.8], "rotation": [0, 90, 0]},
        {"name": "Sounds", "position": [0, 1.2, 0.5], "children": [
            source("HitScream", "mom_hit_scream", distance=40), source("MomEat", "mom_eat", distance=30),
            source("MomAppearS", "mom_scream", awake=True, distance=60, active=False)]},
    ]
    return {"name": "MomSpider", "tag": "spiderMom", "layer": "Creature", "position": [13.5, 8.1, 29.5],
            "rotation": [0, 225, 0], "components": comps, "children": children}


A = 19.5  # the attic's floor


def attic_spider():
    """The attic spider in its corner, with its hatch and the button that
    closes it. The holder is turned so that the spider's fixed facings (at
    rest, to the meat, going home) point the right ways in this corner: at
    rest it faces the broken floor the player comes over."""
    S = 1.7
    spider = {"name": "SpiderAtticParent", "layer": "Creature", "components": [
        {"type": "AtticSpider", "MeatPos": [15.3, A, 7.3], "PlayerP": {"ref": "Player"},
         "PlayerStatus": {"ref": "GameFlow/PlayerManage"}, "Animator": {"ref": "AtticSpider/SpiderAtticParent/Model"},
         "Footsteps": {"ref": "AtticSpider/SpiderAtticParent/Footsteps"},
         "MeatPlate": {"ref": "MeatOnPlate"}, "ScreenEffects": {"ref": "ScreenEffects"},
         "HissNoise": {"ref": "AtticSpider/SpiderAtticParent/Hiss"}, "Aggro": "spider_hiss", "Die": "spider_die",
         "Sting": "spider_sting", "EC": {"ref": "Enemies/EnemyController"},
         "Blood": {"ref": "AtticSpider/SpiderAtticParent/Blood"}},
        # what the shots hit, and the reach in which it touches the meat plate
        {"type": "BoxCollider", "center": [0, 0.35, 0], "size": [0.9, 0.6, 1.0]},
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.1, 0], "radius": 0.5}],
        "children": [
            {"name": "Model", "layer": "Creature", "scale": [S, S, S], "components": [
                {"type": "Animator", "controller": "attic_spider"}],
             "children": [figure("Creature", "spider_attic", S),
                          {"name": "Spray", "active": False, "layer": "Creature", "position": [0, 0.2, -0.05],
                           "scale": [0.25, 0.25, 0.35], "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                                                        "material": "spider_stand_in"}]}]},
            source("Footsteps", "spider_scuttle", loop=True, awake=True, distance=12, active=False),
            source("Hiss", distance=25),
            # the camera turns to its face while it stings
            {"name": "SpiderPLook", "position": [0, 0.55, 0.45]},
            {"name": "Blood", "active": False, "position": [0, 0.02, 0], "scale": [0.9, 0.01, 0.9], "components": [
                {"type": "MeshRenderer", "mesh": "Cylinder", "material": "menu_blood"}]}]}
    hatch = {"name": "SpiderHatch", "position": [17.85, A + 0.6, 6.0], "components": [
        {"type": "Animation", "playAutomatically": False, "clips": ["spiders/SpiderLuckaClose"]},
        {"type": "AudioSource", "clip": "door_close", "playOnAwake": False, "spatialBlend": 1, "minDistance": 2}],
        "children": [{"name": "WoodPiece", "position": [0, 0.55, 0], "scale": [0.08, 0.6, 0.7], "components": [
            {"type": "MeshRenderer", "mesh": "Cube", "material": "menu_wood"}]}]}
    button = {"name": "SpiderAtticButtonClose", "position": [17.82, A + 1.5, 6.8], "scale": [0.06, 0.14, 0.14],
              "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "cable_red"},
                             {"type": "BoxCollider"},
                             {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 2]},
                             {"type": "AtticSpiderButton", "WoodPiece": {"ref": "SpiderHatch"},
                              "Spider": {"ref": "AtticSpider/SpiderAtticParent"},
                              "SpiderAggro": {"ref": "House/HouseVolumes/SpiderAggroArea"},
                              "AtticSpider": {"ref": "AtticSpider/SpiderAtticParent"}}]}
    meat = {"name": "MeatOnPlate", "active": False, "position": [15.3, A + 0.06, 7.0], "scale": [0.22, 0.07, 0.16],
            "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "menu_blood"}]}
    holder = {"name": "AtticSpider", "position": [17.0, A, 7.6], "rotation": [0, 267.7, 0],
              "children": [spider]}
    return {"name": "AtticSpiders", "children": [holder, hatch, button, meat]}


def wall_spider():
    """The harmless spider on the cave's east wall, running between its three points."""
    S = 0.5
    return {"name": "WallSpider", "position": [15.85, 10.1, 20.5], "components": [
        {"type": "SpiderWall", "Anim": {"ref": "Model"}, "FootStepAudio": {"ref": "Footsteps"},
         "TravelingPoints": [{"ref": MARK + "WallSpiderP%d" % i} for i in (1, 2, 3)]}],
        "children": [
            # lying on the wall: its back away from the wall, its head up
            {"name": "Model", "rotation": [-90, 0, 0], "scale": [S, S, S], "components": [
                {"type": "Animation", "playAutomatically": True, "clip": "spiders/spiderIdle",
                 "clips": ["spiders/spiderIdle", "spiders/spiderRun"]}],
             "children": [figure("Default", "spider_attic", S, body_renderer="MeshRenderer")]},
            source("Footsteps", "spider_scuttle", loop=True, awake=True, distance=8, active=False)]}


def mom_in_house():
    """The mom's body hanging in the upper hall until the book frees it; the
    freed body drops, and the player walking up to it sets her crawling off
    down the hall, dropping a spider key on her way (the enemy controller's
    mom hooks). The crawling mom carries the tag "mom". She hangs by the
    hall's west wall, clear of the way along it."""
    S = 1.8
    # It hangs 1.55 m over the floor, lower than a head: its footprint is cut
    # out of the navigation mesh below it (the box reaches down to the floor,
    # the corpse hanging upside down), so that no path leads under it.
    corpse = {"name": "Corpse", "position": [0, 0, 0], "rotation": [180, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": True, "mass": 40},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.8, 0.7, 1.2]},
        {"type": "NavMeshObstacle", "center": [0, 1.5, 0], "size": [0.8, 3.0, 1.2], "carving": True}],
        "children": [{"name": "Figure", "scale": [S, S, S], "children": [
            figure("Default", "spider_mom", S, body_renderer="MeshRenderer")]}]}
    key = {"name": "SpiderKey", "tag": "spiderkey", "layer": "Item", "position": [0.3, 0.05, 0.2],
           "components": [{"type": "MeshRenderer", "mesh": "key", "material": "soot"},
                          {"type": "BoxCollider", "size": [0.08, 0.08, 0.1]}, {"type": "OutlineCheck"}]}
    crawl = {"name": "MomCrawl", "tag": "mom", "active": False, "components": [
        {"type": "Animation", "playAutomatically": True, "clip": "spiders/MomCrawl",
         "clips": ["spiders/MomCrawl", "spiders/MomDie"]},
        {"type": "MomCrawlHandle", "SpiderKey": {"ref": "MomCrawl/SpiderKey"}, "MomDisable": {"ref": "MomCrawl"}},
        {"type": "BoxCollider", "center": [0, 0.45, 0], "size": [0.8, 0.7, 1.2]}],
        "children": [{"name": "MomFullBody", "scale": [S, S, S], "children": [figure("Default", "spider_mom", S,
                                                                                    body_renderer="MeshRenderer")]},
                     key,
                     # what a freeze shot leaves of her, where she is
                     {"name": "DollFreezeMom", "active": False, "scale": [S, S, S], "children": [
                         figure("Default", "glass", S, body_renderer="MeshRenderer")]}]}
    triggers = {"name": "ActivateTriggers", "active": False, "children": [
        {"name": "MomCrawlTrigger", "position": [0, 1.0, -1.6], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.0, 2.0]}, {"type": "TriggerMomCrawl"}]}]}
    return {"name": "MomInHouse", "position": [8.6, 16.6, 7.5], "rotation": [0, 180, 0], "children": [
        {"name": "MomBody", "position": [0, 2.4, 0], "children": [corpse]},
        {"name": "PositionSpawnMom", "position": [0, 2.4, 0]},
        crawl, triggers,
        dict(source("MomPutDownSound", "body_fall_1", awake=True, distance=25, active=False), position=[0, 0.5, 0])]}


def web_laid():
    """A web the mom spider lays behind her: it grows, then it is a web like
    the house's (tools/housegen/attic.py web_trap)."""
    return {"name": "WebTrap", "scale": [0.01, 0.01, 0.01], "components": [
        {"type": "MeshRenderer", "mesh": "spider_web", "material": "spider_silk"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3.05, 0], "size": [1.8, 6.1, 4.2]},
        {"type": "Animation", "playAutomatically": True, "clip": "spiders/WebGrow", "clips": ["spiders/WebGrow"]},
        {"type": "WebLogic", "RemoveSound": "web_tear"}]}


def write_template(name, obj, comment):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        f.write("// Written by tools/creatures/spiders.py: edit the script, not this file.\n")
        f.write("// " + comment + "\n")
        f.write(json.dumps({"object": obj}, indent=1))
        f.write("\n")


def main():
    for name, data in sorted(clips().items()):
        write(os.path.join(ROOT, "clips", name + ".json"), data)
    write(os.path.join(ROOT, "controllers", "attic_spider.json"), controller())
    write_template("MomSpider", mom_spider(), "The mom spider of the spider cellar.")
    write_template("WebTrapLaid", web_laid(), "A web the mom spider lays behind her at Impossible.")
    write_template("AtticSpider", attic_spider(), "The attic spider, its hatch, its button and the meat on its plate.")
    write_template("WallSpider", wall_spider(), "The harmless spider on the spider cave's wall.")
    write_template("MomInHouse", mom_in_house(), "The mom's body in the upper hall, and the mom crawling off.")


if __name__ == "__main__":
    main()
