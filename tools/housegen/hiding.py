"""The hiding places: under the three beds, in the car, in the two coffins
(entered with the hide button or R, each with a camera of its own), and the
walk-in places (the upper hall's linen closet, the low space under the water
tower's stair). Their buttons sit on a canvas of their own, which stays on
while the player's body and controls are away. The template "Hiding" is
placed by the game scene, at the origin: positions are world positions.

The hidden body lies in the place (Lying, where the enemies look for it);
the player gets out beside it (StandPoint), on walkable floor: the
character controller never stands up inside furniture."""
import layout as L

U, A, Y = L.UPPER, L.ATTIC, L.YARD
PS = {"ref": "GameFlow/PlayerManage"}
def box_obj(name, lo, hi, comps, children=()):
    c = [(a + b) / 2 for a, b in zip(lo, hi)]
    size = [round(b - a, 3) for a, b in zip(lo, hi)]
    o = {"name": name, "position": [round(v, 3) for v in c],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": size}] + comps}
    if children:
        o["children"] = [dict(ch, position=[round(p - q, 3) for p, q in zip(ch["position"], c)]) for ch in children]
    return o, c

def place(name, kind, lo, hi, lying, stand, stand_yaw, cam, cam_rot, extra, sounds):
    path = "Hiding/" + name
    comp = {"type": kind, "PlayerStatus": PS, "StatusPL": PS,
            "ButtonSprite": {"ref": "HidingControls/" + name + "Button"},
            "InSprite": "icon_hide", "OutSprite": "icon_unhide",
            "Audio": {"ref": path}, "GetIn": sounds[0], "GetOut": sounds[1],
            "PlayerNewPos": {"ref": path + "/Lying"}, "PlayerOutPos": {"ref": path + "/StandPoint"},
            "Player": {"ref": "Player"},
            "OriginalCam": {"ref": "Player/CamPivot/HeadBob/Camera"},
            "CamInside": {"ref": path + "/Inside"}, "CamHand": {"ref": path + "/Inside/Camera/Hand"},
            "Canvas": {"ref": "Player/PlayerControls"},
            "RayP": {"ref": "Player/CamPivot/HeadBob/Camera/PickRay"},
            "Handheld": {"ref": "Player/CamPivot/HeadBob/Camera/PickRay/HandRig"},
            "OrvellaEye": {"ref": "OrvellaParent/Eyes"}}
    comp.update(extra)
    children = [
        {"name": "Lying", "position": list(lying[:3]), "rotation": [0, lying[3], 0]},
        {"name": "StandPoint", "position": list(stand), "rotation": [0, stand_yaw, 0]},
        {"name": "Inside", "active": False, "position": list(cam), "rotation": list(cam_rot), "children": [
            {"name": "Camera", "components": [
                {"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.05},
                {"type": "AudioListener"},
                {"type": "HidingCamera", "playerCamera": {"ref": path + "/Inside/Camera"},
                 "XReser": 0, "YReser": 0, "ZReser": 0, "Status": PS, "Orvella": {"ref": "OrvellaParent/Eyes"}}],
             "children": [{"name": "Hand", "position": [0.25, -0.2, 0.45]}]}]},
    ]
    o, c = box_obj(name, lo, hi, [{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}, comp], children)
    return o

def template():
    objs = [
        place("BedHide1", "BedHide", (1.6, U, 9.7), (2.9, U + 1.8, 12.0), (1.2, U + 0.15, 10.85, 180), (2.2, U, 10.4), 90,
              (1.65, U + 0.22, 10.85), (0, 90, 0), {"Bed": 1}, ("bed_creak", "bed_creak")),
        place("BedHide2", "BedHide", (0.2, U, 4.0), (2.2, U + 1.8, 5.3), (1.15, U + 0.15, 3.6, 90), (1.15, U, 4.75), 0,
              (1.15, U + 0.22, 4.0), (0, 0, 0), {"Bed": 2}, ("bed_creak", "bed_creak")),
        place("BedHide3", "BedHide", (15.9, U, 8.5), (17.8, U + 1.8, 9.8), (16.85, U + 0.15, 10.2, 270), (16.85, U, 9.1), 180,
              (16.85, U + 0.22, 9.8), (0, 180, 0), {"Bed": 3}, ("bed_creak", "bed_creak")),
        place("CarHide", "CarHide", (-2.2, Y, 2.8), (-0.9, Y + 1.8, 5.4), (-2.6, Y + 0.7, 4.1, 180), (-1.55, Y, 4.1), 90,
              (-2.6, Y + 1.05, 4.1), (0, 180, 0), {"CarManager_": {"ref": "House/HouseGround/Garage/RustyCar"}},
              ("door_open", "door_close")),
        # The backyard's coffin is coffin 1, the attic's coffin 2: their lids swing up on opposite edges.
        place("CoffinHideBackyard", "CoffinHide", (-10.0, Y, 22.6), (-8.0, Y + 1.8, 23.7), (-9.0, Y + 0.2, 24.0, 90), (-9.0, Y, 23.1), 180,
              (-9.0, Y + 0.3, 24.0), (-35, 180, 0),
              {"Coffin": 1, "CoffinDoor": {"ref": "House/HouseYard/YardThings/CoffinLidBackyard"},
               "ValueCoffinCurrent": 100, "MaxDown": 0, "MaxUp": 100, "YValue": 0, "ZValue": 0, "SpeedCoffinChange": 120},
              ("door_open", "door_close")),
        place("CoffinHideAttic", "CoffinHide", (7.0, A, 6.1), (9.0, A + 1.8, 7.25), (8.0, A + 0.2, 7.6, 90), (8.0, A, 6.6), 180,
              (8.0, A + 0.3, 7.6), (-35, 180, 0),
              {"Coffin": 2, "CoffinDoor": {"ref": "House/HouseAttic/AtticFurniture/CoffinLidAttic"},
               "ValueCoffinCurrent": -100, "MaxDown": 0, "MaxUp": -100, "YValue": 0, "ZValue": 0, "SpeedCoffinChange": 120},
              ("door_open", "door_close")),
    ]
    # In the driver's seat the head feels the car's hits.
    car_camera = next(o for o in objs if o["name"] == "CarHide")["children"][2]["children"][0]
    car_camera["components"].append({"type": "Animation", "playAutomatically": False,
                                     "clips": ["car/HeadForward", "car/HeadBackward"]})
    # Walk-in places.
    O = {"ref": "OrvellaParent"}
    linen, _ = box_obj("LinenClosetHide", (11.2, U, 5.15), (12.95, U + 1.8, 6.05),
                       [{"type": "Hide", "PlayerStatus": PS, "RegularHide": True, "ClosetHiding": True, "Orvella": O},
                        {"type": "HideCloset", "PlayerStatus": PS, "Orvella": O,
                         "UnHidScript": {"ref": "Hiding/LinenClosetOut"}}])
    linen_out, _ = box_obj("LinenClosetOut", (9.5, U, 5.15), (10.3, U + 1.8, 6.15),
                           [{"type": "ClosetUnhid", "PlayerStatus": PS, "Orvella": O}])
    stair, _ = box_obj("UnderTowerStair", (32.45, Y, 4.7), (33.45, Y + 1.4, 5.6),
                       [{"type": "HideFix", "PlayerStatus": PS, "PosFixPlayerOn": {"ref": "Hiding/UnderTowerStair/Mouth"},
                         "Orvella": O}],
                       [{"name": "Mouth", "position": [31.7, Y, 5.15]}])
    objs += [linen, linen_out, stair]

    buttons = []
    for o in objs[:6]:
        name = o["name"]
        call = {"BedHide": "BedHide.AttemptBedButton", "CarHide": "CarHide.ButtonCarIn",
                "CoffinHide": "CoffinHide.CoffinButtonAttempt"}[o["components"][2]["type"]]
        buttons.append({"name": name + "Button", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-330, 190],
             "sizeDelta": [130, 130]},
            {"type": "Image", "sprite": "icon_hide", "color": [1, 1, 1, 0.85]},
            {"type": "Button", "onClick": [{"target": {"ref": "Hiding/" + name}, "call": call}]}]})
    controls = {"name": "HidingControls", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 11}],
        "children": buttons}
    return {"name": "Hiding", "layer": "Default", "position": [0, 0, 0], "children": objs + [controls]}
